/*
 * Plays whole matches from a stored set-up to the finish screen and checks how that screen and its
 * ranking are drawn, once per window case and number of humans. Preferences choose the match, taps
 * on the menu and set-up screens start it, and a headless driver steps the turns while the human
 * moves are made from inside its stop condition. Back in the window, frames are drawn again, the
 * ranking is opened, and checks wait until the coin counter has reached the payout. The second
 * suite also samples the board's pixels before the ranking opens, to compare them afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "../../scenes/FinishSteps.h"
#include "GameWindowFixture.h"
#include "SdlTestSupport.h"
#include "TextChecks.h"
#include "core/State.h"
#include "core/StateManager.h"
#include "core/localization/LocalizationManager.h"
#include "match/PlayerInfo.h"
#include "match/PlayerScorePanel.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "scenes/FinishCoins.h"
#include "scenes/FinishPayout.h"

namespace ZoneControl::Frontend::Sdl::Testing {
namespace {

// The int of the parameter is the number of humans among the two players: 1 against a bot, or 0
// for two bots.
class FinishRenderTest : public ::testing::TestWithParam<std::tuple<WindowCase, int>> {};

// Names must be unique and alphanumeric for GoogleTest, so the parts are joined without
// separators: 540 by 960 with language "en" and one human gives "540x960enHuman".
std::string FinishCaseName(const ::testing::TestParamInfo<std::tuple<WindowCase, int>>& info) {
    const WindowCase& c = std::get<0>(info.param);
    return std::to_string(c.width) + "x" + std::to_string(c.height) + c.language +
           (std::get<1>(info.param) > 0 ? "Human" : "BotsOnly");
}

// A match of a human and a bot (or of two bots) played to its end: the finish screen's board
// view and its ranking with the coins and the best score are drawn whole.
TEST_P(FinishRenderTest, TheRankingCoinsAndButtonsAreDrawnWhole) {
    const WindowCase& c = std::get<0>(GetParam());
    const int humans = std::get<1>(GetParam());
    Platform::CaptureLog log;  // a walled-in player reports it
    GameWindow window(c.width, c.height, 5, [&c, humans](Platform::PreferenceStore& store) {
        store.SetString("currentLang", c.language);
        store.SetInt("GDPR_Accepted", 1);
        store.SetInt("savedMapSize", 0);
        store.SetInt("savedTotal", 2);
        store.SetInt("savedSplit", humans);
        store.SetInt("HighScore", 99999);
    });
    ASSERT_TRUE(window.ok()) << window.error();
    window.Frame();
    ASSERT_TRUE(window.Tap("CustomGameButton"));
    ASSERT_TRUE(ScreenShown(window, "ConfigScreen"));
    ASSERT_TRUE(window.Tap("StartButton"));
    auto& game = window.game();
    // The turns without drawing them: only the finish is looked at.
    Platform::HeadlessDriver turns(window.scene(), 0.1f);
    // The condition also acts: it makes the human's move before each look at the state, because no
    // taps arrive while the driver runs. The limit turns a match that never ends into a failure
    // instead of a hang.
    ASSERT_TRUE(turns.StepUntil(
        [&] {
            FinishSteps::PlaceForTheHuman(game);
            return game.states->currentState &&
                   game.states->currentState->state == Orvel::Core::States::Finish;
        },
        20000));
    ASSERT_TRUE(ScreenShown(window, "FinishScreen"));
    Platform::GameObject* screen = window.scene().Find("FinishScreen");
    // The driver stepped the scene without drawing, so a frame is needed before the drawn texts
    // can be checked.
    window.Frame();
    ExpectTextsDrawnWhole(window, *screen);

    ASSERT_TRUE(window.Tap("RankingButton"));
    const auto* counter = window.scene().Find("FinishMoney")->GetComponent<Scenes::FinishCoins>();
    const auto* payout =
        window.scene().Find("CoreGameManager")->GetComponent<Scenes::FinishPayout>();
    // Compares two truths: with a human there must be coins, and with bots alone there must be
    // none. It also keeps the wait below from passing trivially on a payout of zero in the human
    // case.
    ASSERT_EQ(payout->outcome.coins > 0, humans > 0);
    // The shown number has to reach the payout first; checking earlier would measure the text of
    // some passing value.
    ASSERT_TRUE(window.FramesUntil([&] { return counter->shown() == payout->outcome.coins; }, 240));
    window.Frame();
    ExpectTextsDrawnWhole(window, *screen);
    for (const char* name : {"RestartButton", "SetupButton", "MenuButton"}) {
        EXPECT_NE(window.scene().Find(name), nullptr) << name;
    }
}

// Pairs each window case with one human and with none.
INSTANTIATE_TEST_SUITE_P(Windows, FinishRenderTest,
                         ::testing::Combine(WindowCases(), ::testing::Values(1, 0)),
                         FinishCaseName);

using Orvel::Core::LocalizationSystem::LocalizationManager;
using Orvel::Game::ZoneControl::PlayerInfo;

// A match of the stored set-up (`total` players) played to the finish
// screen's board view; false when it did not get there.
bool PlayToTheFinish(GameWindow& window, int total) {
    window.Frame();
    // The conditions stop at the first failure, so the start button is tapped only once the set-up
    // screen is shown.
    if (!window.Tap("CustomGameButton") || !ScreenShown(window, "ConfigScreen") ||
        !window.Tap("StartButton")) {
        return false;
    }
    auto& game = window.game();
    Platform::HeadlessDriver turns(window.scene(), 0.1f);
    const bool finished = turns.StepUntil(
        [&] {
            // Unlike the first test, this match may have two humans sharing the device, so the
            // hand-over is dealt with before the move on every check.
            FinishSteps::PassTheDevice(game);
            FinishSteps::PlaceForTheHuman(game);
            return game.states->currentState &&
                   game.states->currentState->state == Orvel::Core::States::Finish;
        },
        20000);
    // Counting the players proves that the stored total was really used; a finished match of
    // another size counts as a failure.
    return finished && ScreenShown(window, "FinishScreen") &&
           game.playerManager->CountPlayers() == total;
}

Platform::Rect ScreenRectOf(const Platform::GameObject* object) {
    return object->GetComponent<Platform::RectTransform>()->ScreenRect();
}

// The comparisons are strict, so boxes that merely touch do not overlap: one ending at x = 100 and
// another starting at 100 give false.
bool Overlap(const Platform::Rect& a, const Platform::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Allows half a pixel of rounding on each side: in a window 540 wide, a right edge at 540.5 passes
// and one at 541 fails.
bool OnScreen(const Platform::Rect& box, int width, int height) {
    return box.x >= -0.5f && box.y >= -0.5f &&
           box.x + box.width <= static_cast<float>(width) + 0.5f &&
           box.y + box.height <= static_cast<float>(height) + 0.5f;
}

// The board of the screen's camera, in screen pixels.
Platform::Rect BoardRect(Scenes::GameScene& game) {
    // One side length serves both axes, so the map is taken to be square, with cells one world
    // unit wide and its corner at the origin.
    const float side = static_cast<float>(game.map->mapSize.x);
    const Platform::Vec3 low = game.camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f});
    const Platform::Vec3 high = game.camera->WorldToScreenPoint({side, side, 0.0f});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// The shown texts of a row, and its largest text size in screen pixels.
std::vector<std::string> TextsOf(const Platform::GameObject& row, float& largest) {
    std::vector<std::string> texts;
    largest = 0.0f;
    for (const Platform::Text* text : row.GetComponentsInChildren<Platform::Text>()) {
        if (text->enabled() && !text->text.empty()) {
            texts.push_back(text->text);
            // The font size is in the text's own units; the resolved vertical scale turns it into
            // pixels, so size 40 at scale 0.5 counts as 20.
            const auto placement =
                text->rectTransform()->Resolve(Platform::RectTransform::Space::Screen);
            largest = std::max(largest, static_cast<float>(text->fontSize) * placement.scale.y);
        }
    }
    return texts;
}

// Matches a whole text, not a part of one: a label that merely contains the wanted words does not
// count.
bool Has(const std::vector<std::string>& texts, const std::string& wanted) {
    return std::find(texts.begin(), texts.end(), wanted) != texts.end();
}

// The window is a member rather than a local so that it still exists in TearDown after a failed
// assertion has left the test body.
class FinishRankingRenderTest : public ::testing::TestWithParam<std::tuple<WindowCase, int>> {
protected:
    // The picture is saved before the window that holds it is destroyed. The language is shared by
    // all tests in the process, so it is set back to English for the next one.
    void TearDown() override {
        if (HasFailure() && window && window->ok()) {
            SaveFailedPicture(window->target());
        }
        LocalizationManager::SetLanguage(Orvel::Core::LocalizationSystem::LanguageCode::English);
        window.reset();
    }
    std::unique_ptr<GameWindow> window;
};

std::string RankingCaseName(const ::testing::TestParamInfo<std::tuple<WindowCase, int>>& info) {
    const WindowCase& c = std::get<0>(info.param);
    return std::to_string(c.width) + "x" + std::to_string(c.height) + c.language +
           (std::get<1>(info.param) > 1 ? "HotSeat" : "AgainstBots");
}

// The ranking is a list of compact rows of one height; the human's row says "You", or in a
// hot-seat match every human's row carries that player's name and the human mark while the
// bots' rows stay plain. On a landscape screen the final board stays in sight beside it.
TEST_P(FinishRankingRenderTest, CompactEqualRowsMarkTheHumansAndLeaveTheBoardBesideInLandscape) {
    const WindowCase& c = std::get<0>(GetParam());
    const int humans = std::get<1>(GetParam());
    const int total = 3;
    Platform::CaptureLog log;  // a walled-in player reports it
    window = std::make_unique<GameWindow>(c.width, c.height, 5,
                                          [&c, humans, total](Platform::PreferenceStore& store) {
                                              store.SetString("currentLang", c.language);
                                              store.SetInt("GDPR_Accepted", 1);
                                              store.SetInt("savedMapSize", 0);
                                              store.SetInt("savedTotal", total);
                                              store.SetInt("savedSplit", humans);
                                          });
    ASSERT_TRUE(window->ok()) << window->error();
    // The language tables outlive a scene: the stored language is read by the first one only.
    LocalizationManager::SetLanguage(
        Orvel::Core::LocalizationSystem::ParseLanguageCode(c.language).value());
    ASSERT_TRUE(PlayToTheFinish(*window, total));
    auto& game = window->game();
    window->Frame();
    // The name function reads only the parameter, so the index 0 given here is a filler.
    SaveShot(*window, "finish-board-" + RankingCaseName({GetParam(), 0}));
    const Platform::Rect board = BoardRect(game);
    OffscreenTarget& picture = window->target();
    std::vector<OffscreenTarget::Pixel> boardBefore;
    // Samples every fifth pixel, two pixels inside the edges: a board from x = 0 to 540 gives
    // columns 2, 7, up to 537, which is 108 per row. The comparison at the end must walk the same
    // grid in the same order.
    for (int y = static_cast<int>(board.y) + 2; y < static_cast<int>(board.y + board.height) - 2;
         y += 5) {
        for (int x = static_cast<int>(board.x) + 2; x < static_cast<int>(board.x + board.width) - 2;
             x += 5) {
            boardBefore.push_back(picture.ScreenPixelAt(x, y));
        }
    }

    ASSERT_TRUE(window->Tap("RankingButton"));
    const auto* counter = window->scene().Find("FinishMoney")->GetComponent<Scenes::FinishCoins>();
    const auto* payout =
        window->scene().Find("CoreGameManager")->GetComponent<Scenes::FinishPayout>();
    ASSERT_TRUE(
        window->FramesUntil([&] { return counter->shown() == payout->outcome.coins; }, 240));
    window->Frame();
    SaveShot(*window, "finish-" + RankingCaseName({GetParam(), 0}));
    ExpectTextsDrawnWhole(*window, *window->scene().Find("FinishScreen"));

    const std::string you = LocalizationManager::Localize("Finish/You");
    int rows = 0;
    // Negative means no row has been measured yet; the first visible row sets the height the
    // others are held to.
    float rowHeight = -1.0f;
    for (std::size_t slot = 0; slot < game.finishScorePanel->playerScoreUIs.size(); ++slot) {
        const auto& entry = game.finishScorePanel->playerScoreUIs[slot];
        // Slots without an object, hidden or without a player are not rows of this match.
        if (!entry.main || !entry.main->activeInHierarchy() || !entry.playerInfo) {
            continue;
        }
        SCOPED_TRACE("slot " + std::to_string(slot + 1));
        ++rows;
        const Platform::Rect box = ScreenRectOf(entry.main);
        EXPECT_TRUE(OnScreen(box, c.width, c.height));
        if (rowHeight < 0.0f) {
            rowHeight = box.height;
        }
        EXPECT_NEAR(box.height, rowHeight, 1.0f) << "rows of unequal heights";
        float largest = 0.0f;
        const std::vector<std::string> texts = TextsOf(*entry.main, largest);
        // Compact: no taller than two lines of its largest text, half a line above and below.
        EXPECT_LE(box.height, 2.0f * largest + 1.0f) << "an oversized row";
        const bool human = entry.playerInfo->type == PlayerInfo::Type::Player;
        const std::string name =
            LocalizationManager::Localize("Finish/PlayerName", {std::to_string(slot + 1)});
        // Each check works both ways: a lone human's row must say "You" and no other row may,
        // while with two humans "You" appears nowhere and the numbered names take its place.
        EXPECT_EQ(Has(texts, you), human && humans == 1);
        EXPECT_EQ(Has(texts, name), human && humans > 1);
        // A bot's row passes whether the mark is missing or just inactive.
        const Platform::GameObject* mark = entry.main->FindChild("HumanMark");
        EXPECT_EQ(mark && mark->activeInHierarchy(), human) << "the human mark";
    }
    // Without this count, a ranking with no visible rows would pass the loop unchecked.
    EXPECT_EQ(rows, total);

    if (c.width > c.height) {
        const Platform::Rect ranking = ScreenRectOf(window->scene().Find("FinishScorePanel"));
        EXPECT_TRUE(OnScreen(board, c.width, c.height));
        EXPECT_TRUE(OnScreen(ranking, c.width, c.height));
        EXPECT_FALSE(Overlap(board, ranking));
        // Nothing of the ranking is drawn over the board.
        std::size_t i = 0;
        int changed = 0;
        for (int y = static_cast<int>(board.y) + 2;
             y < static_cast<int>(board.y + board.height) - 2; y += 5) {
            for (int x = static_cast<int>(board.x) + 2;
                 x < static_cast<int>(board.x + board.width) - 2; x += 5) {
                // The index moves on with every sample, so each pixel meets the one taken at the
                // same place before the ranking opened.
                changed += picture.ScreenPixelAt(x, y) == boardBefore[i++] ? 0 : 1;
            }
        }
        EXPECT_EQ(changed, 0) << "of " << boardBefore.size() << " board pixels";
    }
}

// Out of three players, one human leaves two bots and two humans leave one, so both kinds of row
// appear in every case.
INSTANTIATE_TEST_SUITE_P(Windows, FinishRankingRenderTest,
                         ::testing::Combine(WindowCases(), ::testing::Values(1, 2)),
                         RankingCaseName);

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl::Testing

/*
 * Plays the real game window in eight combinations of shape and language and judges what it draws.
 * The fixture opens a window with prepared preferences and switches the language; each test then
 * taps buttons or starts a match, and runs frames until the wanted state is reached. Texts are
 * measured against the boxes of the live objects, while visibility is judged by reading pixels
 * from the last drawn picture, so a frame has to run between a change and a pixel check. The
 * language is shared by the whole process, which is why teardown puts English back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "GameWindowFixture.h"
#include "SdlTestSupport.h"
#include "TextChecks.h"
#include "board/ActionHistory.h"
#include "board/MapManager.h"
#include "core/localization/LanguageCode.h"
#include "core/localization/LocalizationManager.h"
#include "frontend/sdl/FontLibrary.h"
#include "frontend/sdl/TextCache.h"
#include "match/PlayerManager.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/TileLayer.h"
#include "scenes/MatchFlow.h"

namespace ZoneControl::Frontend::Sdl::Testing {
namespace {

using Orvel::Core::LocalizationSystem::LanguageCode;
using Orvel::Core::LocalizationSystem::LocalizationManager;
using Phase = Orvel::Game::ZoneControl::PlayerManager::TurnPhase;

struct RenderCase {
    // Ends up in the test's own name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    int width;
    int height;
    LanguageCode language;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const RenderCase& c, std::ostream* out) {
    *out << c.name;
}

// Looks the key up in the language set at the moment of the call, so expected texts must be built
// after SetUp has chosen it.
std::string Text(std::string_view key, std::vector<std::string> values = {}) {
    return LocalizationManager::Localize(key, values);
}

// Translates in two layers: the player part with its values and the hint come first, then both
// fill "Match/Cue", which leaves their order and punctuation to each language.
std::string Cue(std::string_view who, std::vector<std::string> values, std::string_view hint) {
    return Text("Match/Cue", {Text(who, std::move(values)), Text(hint)});
}

// The match and finish screens as the window draws them, at the phone and desktop shapes the
// game meets, in each language: every text those screens can show fits its box at the size it
// is drawn, and what must be seen is seen.
class MatchScreenRenderTest : public ::testing::TestWithParam<RenderCase> {
protected:
    void SetUp() override {
        // Skipping returns from SetUp before the window exists. The test body does not run but
        // TearDown does, so it must cope with a null window.
        if (FontLibrary::FindFontFile(false).empty()) {
            GTEST_SKIP() << "DejaVu Sans is not installed (package fonts-dejavu-core)";
        }
        const RenderCase& c = GetParam();
        // With consent already stored, the privacy question does not lie over the menu buttons
        // that the tests tap.
        window = std::make_unique<GameWindow>(c.width, c.height, 7, [](auto& store) {
            store.SetInt("GDPR_Accepted", 1);
            store.SetInt("savedMapSize", 0);
        });
        ASSERT_TRUE(window->ok()) << window->error();
        LocalizationManager::SetLanguage(c.language);
    }

    void TearDown() override {
        // The picture has to be saved before the window that owns it is released below.
        if (HasFailure() && window && window->ok()) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            std::string name = std::string(info->test_suite_name()) + "." + info->name();
            // Names of parameterised tests contain slashes, which would be read as folders:
            // "Shapes/MatchScreenRenderTest" becomes "Shapes_MatchScreenRenderTest".
            for (char& ch : name) {
                ch = ch == '/' ? '_' : ch;
            }
            std::string error;
            const auto file = FailureFolder() / (name + ".png");
            if (window->target().SavePng(file, error)) {
                std::cout << "The failed picture is " << file.string() << "\n";
            }
        }
        LocalizationManager::SetLanguage(LanguageCode::English);
        window.reset();
    }

    // Whether `value` drawn as the object's text lies inside its box.
    ::testing::AssertionResult Fits(Platform::GameObject* object, const std::string& value) {
        return TextFits(window->renderer(), object, value);
    }

    Platform::GameObject* Label(const char* button) {
        Platform::GameObject* object = window->scene().Find(button);
        return object ? object->FindChild("Label") : nullptr;
    }

    // Light (text) pixels inside the named object's box.
    int LightPixels(const char* name) {
        // The object must be on screen already, since the lookup result is used directly; callers
        // wait for it first.
        const Platform::Rect box =
            window->scene().Find(name)->GetComponent<Platform::RectTransform>()->ScreenRect();
        int lit = 0;
        // Edges are cut to whole pixels and the far edge is left out: a box at x 10.6 with width
        // 20 covers columns 10 to 29.
        for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y) {
            for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
                const Pixel p = window->target().ScreenPixelAt(x, y);
                // The off-white (247, 245, 237) counts and the backdrop (41, 51, 69) does not;
                // dim, smoothed glyph edges are left out too.
                lit += p.r > 200 && p.g > 200 && p.b > 190 ? 1 : 0;
            }
        }
        return lit;
    }

    std::unique_ptr<GameWindow> window;
};

TEST_P(MatchScreenRenderTest, TheMatchScreenShowsItsCueAndEveryTextFits) {
    auto& game = window->game();
    auto& scene = window->scene();
    // Automatic rolling would hide the roll button, whose hint and label are checked below.
    game.playerManager->configAutoDices(false);
    window->Frame();
    ASSERT_TRUE(window->Tap("FastGameButton"));
    ASSERT_TRUE(window->FramesUntil(
        [&] {
            return game.playerManager->turnPhase() == Phase::WaitingForRoll &&
                   scene.Find("TurnCue") != nullptr;
        },
        120));
    window->Frame();

    // The cue is drawn, light on the dark backdrop.
    EXPECT_EQ(scene.Find("TurnCue")->GetComponent<Platform::Text>()->text,
              Cue("Match/YourTurn", {}, "Match/RollHint"));
    // A low count proves that glyphs were drawn without tying the test to one font size.
    EXPECT_GT(LightPixels("TurnCue"), 40);

    // Every cue a match of up to four players can show, the longest history lines and the
    // buttons' labels.
    const std::vector<std::string> cues{
        Cue("Match/PlayerTurn", {"4"}, "Match/DragCue"),
        Cue("Match/PlayerTurn", {"4"}, "Match/PlaceHint"),
        Cue("Match/PlayerTurn", {"4"}, "Match/RollHint"),
        Cue("Match/PlayerTurn", {"4"}, "Match/StopDiceHint"),
        Cue("Match/YourTurn", {}, "Match/DragCue"),
        Text("Match/BotTurn", {"4"}),
        Text("Match/PassDevice", {"4"}),
        Text("Match/NextTurn"),
    };
    // Each cue is only measured in the label's box, so the match need not be played to the state
    // that shows it.
    for (const std::string& cue : cues) {
        EXPECT_TRUE(Fits(scene.Find("TurnCue"), cue));
    }
    for (const char* key : {"Plotora/PlayerSkip", "Plotora/BotSkip"}) {
        EXPECT_TRUE(Fits(scene.Find("Status"), Text(key, {"4"})));
    }
    EXPECT_TRUE(Fits(scene.Find("Status"), Text("Plotora/BotRoll", {"4", "6", "6"})));
    for (const auto& [button, key] :
         std::vector<std::pair<const char*, const char*>>{{"RollButton", "Match/Roll"},
                                                          {"ConfirmButton", "Match/Confirm"},
                                                          {"HistoryButton", "Match/History"},
                                                          {"PauseButton", "Match/Pause"}}) {
        EXPECT_TRUE(Fits(Label(button), Text(key))) << button;
    }

    // The board is drawn where the camera frames it, not hidden by the panels: its middle
    // shows no panel and no backdrop.
    const float side = static_cast<float>(game.map->mapSize.x);
    // Both axes use the map's width, which takes the board as square; a side of 20 gives the point
    // (10.5, 10.5).
    const Platform::Vec3 middle =
        game.camera->WorldToScreenPoint({side * 0.5f + 0.5f, side * 0.5f + 0.5f, 0.0f});
    const Pixel board =
        window->target().ScreenPixelAt(static_cast<int>(middle.x), static_cast<int>(middle.y));
    EXPECT_FALSE(Near(board, Rgb(41, 51, 69), 12)) << "the backdrop, not the board";
    // Only the landscape shape gets here: at 1280x720 the board's middle must lie left of x = 640.
    if (GetParam().width > GetParam().height) {
        EXPECT_LT(middle.x, GetParam().width * 0.5f);
    }
}

TEST_P(MatchScreenRenderTest, TheFinishShowsTheWinnerOverTheFinalBoard) {
    auto& game = window->game();
    auto& scene = window->scene();
    Platform::CaptureLog log;  // a walled-in bot reports it
    // Two players with no humans among them: the match plays itself while frames run, with no
    // taps. Both values must be set before the match starts.
    game.playerManager->savedTotal(2);
    game.playerManager->savedSplit(0);
    window->Frame();
    game.flow->StartConfiguredMatch();
    // Enough turns are played for some cells to have an owner, which the search below depends on.
    ASSERT_TRUE(window->FramesUntil([&] { return game.history->entries().size() >= 6; }, 2000));
    // Ends the match early instead of playing until the board decides it.
    game.playerManager->Finish();
    ASSERT_TRUE(window->FramesUntil(
        [&] {
            return scene.Find("RankingButton") != nullptr && scene.Find("MatchScreen") == nullptr;
        },
        240));
    // The condition is never true, so this runs all 20 frames and its false result is deliberately
    // ignored.
    window->FramesUntil([] { return false; }, 20);  // the finish sound and screen settle

    // A cell someone owns shows its owner's colour through the finish screen.
    const auto* players = game.map->layer_players;
    // A negative x means "none found yet"; it also stops both loops at the first owned cell.
    Platform::CellPos owned{-1, -1, 0};
    for (int y = 0; y < game.map->mapSize.y && owned.x < 0; ++y) {
        for (int x = 0; x < game.map->mapSize.x && owned.x < 0; ++x) {
            if (players->GetTile({x, y, 0})) {
                owned = {x, y, 0};
            }
        }
    }
    ASSERT_GE(owned.x, 0);
    const GameWindow::Point at = window->CellPoint(owned);
    // Takes a window point, as taps do, with y counted from the top; ScreenPixelAt counts y from
    // the bottom.
    const Pixel cell = window->target().PixelAt(at.x, at.y);
    EXPECT_FALSE(Near(cell, Rgb(247, 245, 237), 12)) << "the finish screen covers the board";

    const std::string winner = scene.Find("Winner")->GetComponent<Platform::Text>()->text;
    // Either bot may win or they may tie, so the live text only has to exist; the possible
    // verdicts are measured one by one below.
    EXPECT_FALSE(winner.empty());
    for (const std::string& verdict : {Text("Finish/YouWon"), Text("Finish/Winner", {"4"}),
                                       Text("Finish/BotWinner", {"4"}), Text("Finish/Tie")}) {
        EXPECT_TRUE(Fits(scene.Find("Winner"), verdict));
    }
    // Searched under the banner because "Title" is also the name of an object in the menu.
    EXPECT_TRUE(Fits(scene.Find("Banner")->FindChild("Title"), Text("finish")));
    for (const auto& [button, key] :
         std::vector<std::pair<const char*, const char*>>{{"RankingButton", "Finish/Ranking"},
                                                          {"RestartButton", "Finish/Restart"},
                                                          {"MenuButton", "Finish/Menu"}}) {
        EXPECT_TRUE(Fits(Label(button), Text(key))) << button;
    }

    // The ranking covers the board on request, and the board comes back.
    ASSERT_TRUE(window->Tap("RankingButton"));
    ASSERT_NE(scene.Find("FinishScorePanel"), nullptr);
    // Measured while the ranking is open, as the next tap closes it.
    EXPECT_TRUE(Fits(Label("BoardButton"), Text("Finish/Board")));
    ASSERT_TRUE(window->Tap("BoardButton"));
    EXPECT_EQ(scene.Find("FinishScorePanel"), nullptr);
    // Redraws the picture without the ranking before the pixel is read again.
    window->Frame();
    // The same cell is compared with its colour from before the ranking opened, so the tolerance
    // is 2 rather than the 12 used to tell different colours apart.
    EXPECT_TRUE(Near(window->target().PixelAt(at.x, at.y), cell, 2));
}

// Three portrait shapes and one landscape, each in both languages; a new language or shape needs
// its own pair of entries here.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MatchScreenRenderTest,
    ::testing::Values(RenderCase{"English540x960", 540, 960, LanguageCode::English},
                      RenderCase{"Russian540x960", 540, 960, LanguageCode::Russian},
                      RenderCase{"English720x1280", 720, 1280, LanguageCode::English},
                      RenderCase{"Russian720x1280", 720, 1280, LanguageCode::Russian},
                      RenderCase{"English1080x2400", 1080, 2400, LanguageCode::English},
                      RenderCase{"Russian1080x2400", 1080, 2400, LanguageCode::Russian},
                      RenderCase{"English1280x720", 1280, 720, LanguageCode::English},
                      RenderCase{"Russian1280x720", 1280, 720, LanguageCode::Russian}),
    [](const ::testing::TestParamInfo<RenderCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl::Testing

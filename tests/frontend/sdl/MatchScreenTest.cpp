#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameWindowFixture.h"
#include "board/ActionHistory.h"
#include "board/MapManager.h"
#include "core/localization/LanguageCode.h"
#include "core/localization/LocalizationManager.h"
#include "match/PlayerInfo.h"
#include "match/PlayerManager.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"

namespace ZoneControl::Frontend::Sdl::Testing {
namespace {

using Orvel::Core::LocalizationSystem::LanguageCode;
using Orvel::Core::LocalizationSystem::LocalizationManager;
using Orvel::Game::ZoneControl::PlayerInfo;
using Phase = Orvel::Game::ZoneControl::PlayerManager::TurnPhase;
using Platform::CellPos;

// The language is process-wide: every test leaves it English.
struct Speaking {
    explicit Speaking(LanguageCode code) { LocalizationManager::SetLanguage(code); }
    ~Speaking() { LocalizationManager::SetLanguage(LanguageCode::English); }
};

void ConsentGiven(Platform::PreferenceStore& store) {
    store.SetInt("GDPR_Accepted", 1);
}

std::string TextOf(Platform::Scene& scene, const std::string& name) {
    Platform::GameObject* object = scene.Find(name);
    return object ? object->GetComponent<Platform::Text>()->text : std::string("<hidden>");
}

struct ShownRow {
    int number;
    Platform::Rect box;
};

// The history's shown rows, top first, after checking what every state of the list must
// hold: each row keeps its height, lies wholly inside the viewport and clear of the others.
std::vector<ShownRow> ShownRows(GameWindow& window, float rowPixels) {
    const Platform::Rect viewport = window.scene()
                                        .Find("HistoryPanel")
                                        ->FindChild("Content")
                                        ->GetComponent<Platform::RectTransform>()
                                        ->ScreenRect();
    std::vector<ShownRow> rows;
    for (const auto& entry : window.game().history->entries()) {
        Platform::GameObject* row = entry.entryRow.get();
        if (!row || !row->activeInHierarchy()) {
            continue;
        }
        const auto texts = row->GetComponentsInChildren<Platform::Text>(true);
        rows.push_back({std::stoi(texts[0]->text),
                        row->GetComponent<Platform::RectTransform>()->ScreenRect()});
    }
    std::sort(rows.begin(), rows.end(),
              [](const ShownRow& a, const ShownRow& b) { return a.box.y > b.box.y; });
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Platform::Rect& box = rows[i].box;
        EXPECT_NEAR(box.height, rowPixels, 1.0f) << "row " << rows[i].number;
        EXPECT_GE(box.y, viewport.y - 0.5f) << "row " << rows[i].number;
        EXPECT_LE(box.y + box.height, viewport.y + viewport.height + 0.5f)
            << "row " << rows[i].number;
        if (i > 0) {
            // The row above ends before this one starts, and the numbers run down by one.
            EXPECT_LE(box.y + box.height, rows[i - 1].box.y + 0.5f) << "row " << rows[i].number;
            EXPECT_EQ(rows[i].number, rows[i - 1].number - 1);
        }
    }
    return rows;
}

// A hundred entries keep their rows' height; the list shows what fits, the newest on top, and
// a wheel or a drag over it scrolls within the content; a new entry brings the newest back.
TEST(MatchScreenTest, TheHistoryScrollsByWheelAndDragWithRowsKeepingTheirHeight) {
    GameWindow window(540, 960, 3, ConsentGiven);
    ASSERT_TRUE(window.ok()) << window.error();
    ASSERT_TRUE(QuickMatchToTheRoll(window));
    auto& history = *window.game().history;
    const int logged = static_cast<int>(history.entries().size());
    for (int i = logged; i < 100; ++i) {
        history.Log("Plotora/BotRoll", std::vector<int>{2, 1 + i % 6, 1 + i % 5}, false);
    }
    ASSERT_TRUE(window.Tap("HistoryButton"));
    window.Frame();
    const float rowPixels = 70.0f * 0.5f;  // the layout's 70 units at half scale

    std::vector<ShownRow> rows = ShownRows(window, rowPixels);
    ASSERT_GE(rows.size(), 8u);
    ASSERT_LT(rows.size(), 30u);
    EXPECT_EQ(rows.front().number, 100);

    const GameWindow::Point middle = window.Middle("Content");
    window.Wheel(middle, -3);  // towards the player: older rows come up
    rows = ShownRows(window, rowPixels);
    ASSERT_FALSE(rows.empty());
    EXPECT_LT(rows.front().number, 100);
    window.Wheel(middle, 5);
    rows = ShownRows(window, rowPixels);
    EXPECT_EQ(rows.front().number, 100);  // no further than the newest

    // A drag upwards moves the rows with the finger.
    window.Press(middle);
    for (int step = 1; step <= 6; ++step) {
        window.Move({middle.x, middle.y - 30 * step});
    }
    window.Release({middle.x, middle.y - 180});
    rows = ShownRows(window, rowPixels);
    ASSERT_FALSE(rows.empty());
    EXPECT_LT(rows.front().number, 96);

    window.Wheel(middle, -200);
    rows = ShownRows(window, rowPixels);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().number, 1);  // the oldest at the bottom, and no further
    const int top = rows.front().number;
    window.Wheel(middle, -3);
    EXPECT_EQ(ShownRows(window, rowPixels).front().number, top);

    history.Log("Plotora/BotSkip", std::vector<int>{2}, false);
    window.Frame();
    rows = ShownRows(window, rowPixels);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().number, 101);
}

struct CueCase {
    const char* name;
    LanguageCode language;
    const char* roll;
    const char* rolling;
    const char* place;
    const char* drag;
};

void PrintTo(const CueCase& c, std::ostream* out) {
    *out << c.name;
}

class TurnCueTest : public ::testing::TestWithParam<CueCase> {};

// Through a human's turn with the mouse: the line under the board says whose turn it is and
// what to do at each step, in the player's language; a tap on the rolling dice shows their
// faces at once and the turn goes on with the one roll.
TEST_P(TurnCueTest, TheLineUnderTheBoardLeadsThroughTheTurn) {
    const CueCase& c = GetParam();
    GameWindow window(540, 960, 11, ConsentGiven);
    ASSERT_TRUE(window.ok()) << window.error();
    Speaking language(c.language);
    ASSERT_TRUE(QuickMatchToTheRoll(window));
    auto& game = window.game();
    auto& scene = window.scene();
    EXPECT_EQ(TextOf(scene, "TurnCue"), c.roll);
    // The dice stay blank until rolled.
    for (const char* die : {"Die 1", "Die 2"}) {
        EXPECT_FALSE(scene.Find(die)->GetComponent<Platform::Image>()->enabled()) << die;
    }

    // A roll at the pace of the settings, not the tests' quick one.
    game.playerManager->currentConfig.useFastDices = false;
    ASSERT_TRUE(window.Tap("RollButton"));
    ASSERT_EQ(game.playerManager->turnPhase(), Phase::Rolling);
    window.Frame();
    ASSERT_EQ(game.playerManager->turnPhase(), Phase::Rolling);
    EXPECT_EQ(TextOf(scene, "TurnCue"), c.rolling);
    ASSERT_TRUE(window.Tap("Dice"));
    EXPECT_EQ(game.playerManager->turnPhase(), Phase::Placing);
    EXPECT_TRUE(scene.Find("Die 1")->GetComponent<Platform::Image>()->enabled());
    int rolls = 0;
    for (const auto& entry : game.history->entries()) {
        rolls += entry.key == "Plotora/PlayerRoll" ? 1 : 0;
    }
    EXPECT_EQ(rolls, 1);
    window.Frame();
    EXPECT_EQ(TextOf(scene, "TurnCue"), c.place);
    // The status line under the cue still tells the roll.
    EXPECT_FALSE(TextOf(scene, "Status").empty());
    EXPECT_NE(TextOf(scene, "Status"), TextOf(scene, "TurnCue"));

    // Off the corner the rectangle cannot be placed, and the cue says where it must go.
    std::vector<CellPos> placed = game.map->GetSelection();
    ASSERT_FALSE(placed.empty());
    std::sort(placed.begin(), placed.end(),
              [](CellPos a, CellPos b) { return std::pair(a.y, a.x) < std::pair(b.y, b.x); });
    const CellPos grab = placed.front();
    const CellPos step{grab.x == 0 ? 1 : -1, 0, 0};
    window.Press(window.CellPoint(grab));
    window.Move(window.CellPoint(grab + step));
    window.Move(window.CellPoint(grab + step + step));
    window.Release(window.CellPoint(grab + step + step));
    window.Frame();
    ASSERT_FALSE(Interactable(scene, "ConfirmButton"));
    EXPECT_EQ(TextOf(scene, "TurnCue"), c.drag);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, TurnCueTest,
    ::testing::Values(CueCase{"English", LanguageCode::English, "Your turn. Tap “Roll the dice”",
                              "Your turn. Tap the dice to stop them",
                              "Your turn. Tap “Place” to claim the cells",
                              "Your turn. Drag the rectangle onto one of your markers"},
                      CueCase{"Russian", LanguageCode::Russian, "Ваш ход. Нажмите «Бросить кубики»",
                              "Ваш ход. Коснитесь кубиков, чтобы остановить их",
                              "Ваш ход. Нажмите «Поставить», чтобы занять клетки",
                              "Ваш ход. Перетащите прямоугольник на свою отметку"}),
    [](const ::testing::TestParamInfo<CueCase>& info) { return std::string(info.param.name); });

// Against a bot the cue says the bot is thinking while it plays.
TEST(MatchScreenTest, TheCueTellsABotTurn) {
    GameWindow window(540, 960, 11, ConsentGiven);
    ASSERT_TRUE(window.ok()) << window.error();
    ASSERT_TRUE(QuickMatchToTheRoll(window));
    auto& game = window.game();
    // The bot's roll at the settings' pace, so its turn lasts some frames.
    game.playerManager->currentConfig.useBotDices = true;
    ASSERT_TRUE(window.Tap("RollButton"));
    ASSERT_TRUE(
        window.FramesUntil([&] { return game.playerManager->turnPhase() == Phase::Placing; }, 600));
    ASSERT_TRUE(window.Tap("ConfirmButton"));
    ASSERT_TRUE(
        window.FramesUntil([&] { return game.playerManager->turnPhase() == Phase::BotTurn; }, 600));
    EXPECT_EQ(TextOf(window.scene(), "TurnCue"), "Bot (player 2) is thinking…");
}

// Two humans on one device: after the first one's turn the match waits behind a panel that
// asks to pass the device on, which nothing under it gets through, until the next player
// says they have it.
TEST(MatchScreenTest, TwoHumansHandTheDeviceOverBetweenTheirTurns) {
    GameWindow window(540, 960, 5, [](Platform::PreferenceStore& store) {
        ConsentGiven(store);
        store.SetInt("savedTotal", 2);
        store.SetInt("savedSplit", 2);
        store.SetInt("savedMapSize", 0);
    });
    ASSERT_TRUE(window.ok()) << window.error();
    auto& game = window.game();
    auto& scene = window.scene();
    ASSERT_TRUE(CustomMatchToTheRoll(window));
    ASSERT_EQ(game.playerManager->playerInfos[1]->type, PlayerInfo::Type::Player);
    EXPECT_EQ(scene.Find("HandOverPanel"), nullptr);  // the first turn needs no hand-over
    EXPECT_EQ(TextOf(scene, "TurnCue"), "Player 1, your turn. Tap “Roll the dice”");

    ASSERT_TRUE(window.Tap("RollButton"));
    ASSERT_TRUE(
        window.FramesUntil([&] { return game.playerManager->turnPhase() == Phase::Placing; }, 600));
    ASSERT_TRUE(window.Tap("ConfirmButton"));
    ASSERT_TRUE(window.FramesUntil(
        [&] { return game.playerManager->turnPhase() == Phase::HandOver; }, 600));
    window.Frame();
    ASSERT_NE(scene.Find("HandOverPanel"), nullptr);
    EXPECT_EQ(TextOf(scene, "Message"), "Pass the device to player 2");
    EXPECT_EQ(game.playerManager->currentID, 1);

    // The panel lies over the roll button: a tap there does not roll.
    const auto* roll = scene.Find("RollButton")->GetComponent<Platform::RectTransform>();
    const Platform::Rect box = roll->ScreenRect();
    const GameWindow::Point under{static_cast<int>(box.x + box.width * 0.5f),
                                  959 - static_cast<int>(box.y + box.height * 0.5f)};
    window.Press(under);
    window.Release(under);
    EXPECT_EQ(game.playerManager->turnPhase(), Phase::HandOver);

    ASSERT_TRUE(window.Tap("HandOverButton"));
    ASSERT_TRUE(window.FramesUntil(
        [&] { return game.playerManager->turnPhase() == Phase::WaitingForRoll; }, 60));
    window.Frame();
    EXPECT_EQ(scene.Find("HandOverPanel"), nullptr);
    EXPECT_EQ(TextOf(scene, "TurnCue"), "Player 2, your turn. Tap “Roll the dice”");
}

// A tap on a free cell away from the rectangle brings the rectangle there, and it can be
// dragged on from that press.
TEST(MatchScreenTest, ATapOnTheBoardBringsTheRectangleThere) {
    GameWindow window(540, 960, 11, ConsentGiven);
    ASSERT_TRUE(window.ok()) << window.error();
    ASSERT_TRUE(QuickMatchToTheRoll(window));
    auto& game = window.game();
    ASSERT_TRUE(window.Tap("RollButton"));
    ASSERT_TRUE(
        window.FramesUntil([&] { return game.playerManager->turnPhase() == Phase::Placing; }, 600));
    const std::size_t size = game.map->GetSelection().size();
    ASSERT_GT(size, 0u);
    const CellPos target{game.map->mapSize.x / 2, game.map->mapSize.y / 2, 0};
    const auto holds = [&](CellPos cell) {
        const auto cells = game.map->GetSelection();
        return std::find(cells.begin(), cells.end(), cell) != cells.end();
    };
    ASSERT_FALSE(holds(target));
    window.Press(window.CellPoint(target));
    EXPECT_TRUE(holds(target));
    EXPECT_EQ(game.map->GetSelection().size(), size);
    const CellPos next = target + CellPos{1, 0, 0};
    window.Move(window.CellPoint(next));
    window.Release(window.CellPoint(next));
    EXPECT_TRUE(holds(next));
    EXPECT_EQ(game.map->GetSelection().size(), size);
}

// The Place button tells the cells the rectangle would gain where it lies, while it may be
// placed there; away from the player's corner it reads plainly, in the player's language.
TEST(MatchScreenTest, PlaceTellsTheGainOfTheRectangle) {
    GameWindow window(540, 960, 11, ConsentGiven);
    ASSERT_TRUE(window.ok()) << window.error();
    ASSERT_TRUE(QuickMatchToTheRoll(window));
    auto& game = window.game();
    auto& scene = window.scene();
    const auto placeLabel = [&] {
        Platform::GameObject* label = scene.Find("ConfirmButton")->FindChild("Label");
        return label->GetComponent<Platform::Text>()->text;
    };
    EXPECT_EQ(placeLabel(), "Place");
    ASSERT_TRUE(window.Tap("RollButton"));
    ASSERT_TRUE(
        window.FramesUntil([&] { return game.playerManager->turnPhase() == Phase::Placing; }, 600));
    window.Frame();
    ASSERT_TRUE(Interactable(scene, "ConfirmButton"));
    EXPECT_EQ(placeLabel(), "Place +30");
    EXPECT_EQ(game.map->GetSelection().size(), 30u);  // the first rectangle takes only free cells
    {
        Speaking russian(LanguageCode::Russian);
        window.Frame();
        EXPECT_EQ(placeLabel(), "Поставить +30");
    }

    std::vector<CellPos> placed = game.map->GetSelection();
    std::sort(placed.begin(), placed.end(),
              [](CellPos a, CellPos b) { return std::pair(a.y, a.x) < std::pair(b.y, b.x); });
    const CellPos grab = placed.front();
    const CellPos step{grab.x == 0 ? 1 : -1, 0, 0};
    window.Press(window.CellPoint(grab));
    window.Move(window.CellPoint(grab + step));
    window.Move(window.CellPoint(grab + step + step));
    window.Release(window.CellPoint(grab + step + step));
    window.Frame();
    ASSERT_FALSE(Interactable(scene, "ConfirmButton"));
    EXPECT_EQ(placeLabel(), "Place");
}

// With automatic rolling the roll button is gone and Place stands in the middle; without it
// the two stand side by side.
TEST(MatchScreenTest, PlaceStandsInTheMiddleWhenTheRollButtonIsHidden) {
    GameWindow window(540, 960, 3, ConsentGiven);
    ASSERT_TRUE(window.ok()) << window.error();
    ASSERT_TRUE(QuickMatchToTheRoll(window));
    auto& game = window.game();
    const auto centreX = [&](const char* name) {
        const Platform::Rect box =
            window.scene().Find(name)->GetComponent<Platform::RectTransform>()->ScreenRect();
        return box.x + box.width * 0.5f;
    };
    EXPECT_LT(centreX("RollButton"), 270.0f);
    EXPECT_GT(centreX("ConfirmButton"), 270.0f);
    game.playerManager->configAutoDices(true);
    window.Frame();
    EXPECT_EQ(window.scene().Find("RollButton"), nullptr);
    EXPECT_NEAR(centreX("ConfirmButton"), 270.0f, 1.0f);
}

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl::Testing

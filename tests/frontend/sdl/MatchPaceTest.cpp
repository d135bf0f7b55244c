#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "GameWindowFixture.h"
#include "TextChecks.h"
#include "board/MapManager.h"
#include "core/State.h"
#include "core/StateManager.h"
#include "core/localization/LanguageCode.h"
#include "core/localization/LocalizationManager.h"
#include "match/PlayerInfo.h"
#include "match/PlayerManager.h"
#include "model/Board.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/TileLayer.h"
#include "platform/Time.h"

namespace ZoneControl::Frontend::Sdl::Testing {
namespace {

using Orvel::Core::States;
using Orvel::Core::LocalizationSystem::LanguageCode;
using Orvel::Core::LocalizationSystem::LocalizationManager;
using Orvel::Core::LocalizationSystem::ParseLanguageCode;
using Phase = Orvel::Game::ZoneControl::PlayerManager::TurnPhase;

bool Shown(GameWindow& window, const std::string& name) {
    const Platform::GameObject* object = window.scene().Find(name);
    return object && object->activeInHierarchy();
}

bool InState(GameWindow& window, States state) {
    const auto& states = *window.game().states;
    return states.currentState && states.currentState->state == state;
}

// A match of `total` players, `humans` of them human, on the board of size index `mapSize`,
// started from the set-up screen with the described pace of bot turns: a second between turns
// and rolls that flicker. Up to the first bot turn, or the first roll of a human.
std::unique_ptr<GameWindow> StartMatch(int total, int humans, int mapSize = 0,
                                       const WindowCase& shape = {540, 960, "English"}) {
    auto window = std::make_unique<GameWindow>(shape.width, shape.height, 5,
                                               [&](Platform::PreferenceStore& store) {
                                                   store.SetString("currentLang", shape.language);
                                                   store.SetInt("GDPR_Accepted", 1);
                                                   store.SetInt("tutorialFinished", 1);
                                                   store.SetInt("configAutoDices", 0);
                                                   store.SetInt("savedMapSize", mapSize);
                                                   store.SetInt("savedTotal", total);
                                                   store.SetInt("savedSplit", humans);
                                               });
    if (!window->ok()) {
        return window;
    }
    auto& players = *window->game().playerManager;
    players.stepDelay = 1.0f;
    window->Frame();
    EXPECT_TRUE(window->Tap("CustomGameButton"));
    EXPECT_TRUE(ScreenShown(*window, "ConfigScreen"));
    players.currentConfig.useBotDices = true;
    EXPECT_TRUE(window->Tap("StartButton"));
    EXPECT_TRUE(ScreenShown(*window, "MatchScreen"));
    EXPECT_TRUE(window->FramesUntil(
        [&] {
            return players.turnPhase() == Phase::BotTurn ||
                   players.turnPhase() == Phase::WaitingForRoll;
        },
        600));
    return window;
}

// The pace is offered while bots alone play, in the place of Roll and Place; with a human at
// the table the match screen is as it was.
TEST(MatchPaceTest, ThePaceIsOfferedOnlyWhileBotsAlonePlay) {
    struct Case {
        int humans;
        bool offered;
    };
    for (const Case c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.humans);
        std::unique_ptr<GameWindow> window = StartMatch(2, c.humans);
        ASSERT_TRUE(window->ok()) << window->error();
        window->Frame();
        EXPECT_EQ(Shown(*window, "PaceRow"), c.offered);
        EXPECT_EQ(Shown(*window, "RollButton"), !c.offered);
        EXPECT_EQ(Shown(*window, "ConfirmButton"), !c.offered);
    }
}

// The pace buttons take a finger and their labels are read whole, at every shape.
TEST(MatchPaceTest, ThePaceButtonsAreBigEnoughAndDrawnWhole) {
    for (const WindowCase& shape :
         {WindowCase{540, 960, "Russian"}, WindowCase{720, 1280, "English"},
          WindowCase{1080, 2400, "Russian"}, WindowCase{1280, 720, "Russian"}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        std::unique_ptr<GameWindow> window = StartMatch(2, 0, 0, shape);
        ASSERT_TRUE(window->ok()) << window->error();
        ASSERT_TRUE(window->FramesUntil([&] { return !Shown(*window, "ConfigScreen"); }, 120));
        // The tables are the process's: the stored language alone does not switch them.
        LocalizationManager::SetLanguage(ParseLanguageCode(shape.language).value());
        window->Frame();
        const Platform::GameObject* row = window->scene().Find("PaceRow");
        ASSERT_TRUE(row && row->activeInHierarchy());
        const float shorter = static_cast<float>(std::min(shape.width, shape.height));
        for (const auto* button : row->GetComponentsInChildren<Platform::Button>()) {
            const Platform::Rect box =
                button->GetComponent<Platform::RectTransform>()->ScreenRect();
            EXPECT_GE(std::min(box.width, box.height), 0.11f * shorter)
                << button->gameObject()->name();
        }
        for (const auto* label : row->GetComponentsInChildren<Platform::Text>()) {
            const float scale = std::fabs(
                label->rectTransform()->Resolve(Platform::RectTransform::Space::Screen).scale.y);
            EXPECT_GE(static_cast<float>(label->fontSize) * scale, 0.03f * shorter) << label->text;
        }
        ExpectTextsDrawnWhole(*window, *row);
        SaveShot(*window, "MatchPace_" + std::to_string(shape.width) + "x" +
                              std::to_string(shape.height) + shape.language);
    }
    LocalizationManager::SetLanguage(LanguageCode::English);
}

// Frames of a fixed step the next `turns` bot turns take at the chosen pace.
int FramesForTurns(const char* paceButton, int turns) {
    std::unique_ptr<GameWindow> window = StartMatch(2, 0);
    EXPECT_TRUE(window->ok()) << window->error();
    // Every roll lands at once: the turns then last the same game time whatever the pace.
    auto& players = *window->game().playerManager;
    players.currentConfig.useBotDices = false;
    EXPECT_TRUE(window->Tap(paceButton));
    window->Frame();
    const int first = players.currentStep;
    int frames = 0;
    while (players.currentStep < first + turns && frames < 10000) {
        window->Frame();
        ++frames;
    }
    return frames;
}

// Twice and four times the pace: a bot's turn takes a half and a quarter of the frames; the
// normal pace keeps a second between turns.
TEST(MatchPaceTest, FasterPacesShortenTheBotTurns) {
    constexpr int kTurns = 4;
    const int normal = FramesForTurns("PaceNormalButton", kTurns);
    EXPECT_GE(normal, kTurns * 60);
    struct Case {
        const char* button;
        int factor;
    };
    for (const Case c : {Case{"PaceDoubleButton", 2}, Case{"PaceQuadrupleButton", 4}}) {
        SCOPED_TRACE(c.button);
        const int frames = FramesForTurns(c.button, kTurns);
        // A turn's roll and hand-over take a frame or two whatever the pace.
        EXPECT_NEAR(frames, normal / c.factor, 2 * kTurns);
    }
}

// Four bots on the largest board, which take many minutes at the normal pace: "to the end"
// plays the match out in a few frames, onto a board the scores agree with, and the finish
// follows as usual.
TEST(MatchPaceTest, ToTheEndPlaysTheMatchOutAndShowsTheFinish) {
    Platform::CaptureLog log;  // a walled-in bot says so
    std::unique_ptr<GameWindow> window = StartMatch(4, 0, 3);
    ASSERT_TRUE(window->ok()) << window->error();
    auto& game = window->game();
    ASSERT_TRUE(window->Tap("PaceToTheEndButton"));
    ASSERT_TRUE(window->FramesUntil([&] { return InState(*window, States::Finish); }, 300));
    EXPECT_EQ(game.playerManager->turnPhase(), Phase::Finished);
    EXPECT_TRUE(ScreenShown(*window, "FinishScreen"));

    const Model::Board* board = game.map->ModelBoard();
    ASSERT_NE(board, nullptr);
    int owned = 0;
    for (std::size_t seat = 0; seat < game.playerManager->playerInfos.size(); ++seat) {
        const int cells = board->Count(static_cast<int>(seat));
        EXPECT_EQ(game.playerManager->playerInfos[seat]->Score(), cells) << seat;
        owned += cells;
    }
    EXPECT_EQ(owned + board->CountFree(), 30 * 30);
    EXPECT_GT(owned, 0);
    EXPECT_EQ(static_cast<int>(game.map->layer_players->usedCellCount()), owned);
    // The finish and the menu after it run at the game's own speed.
    EXPECT_EQ(Platform::Time::timeScale(), 1.0f);
    for (const std::string& line : log.Texts(Platform::LogLevel::Error)) {
        EXPECT_EQ(line, "markerPlaces.Count = 0");
    }
}

// The pause stops a fast match and its Resume brings the chosen pace back; the menu, and the
// next match, run at the game's own speed.
TEST(MatchPaceTest, ThePauseAndTheMenuKeepTheirOwnClock) {
    std::unique_ptr<GameWindow> window = StartMatch(2, 0);
    ASSERT_TRUE(window->ok()) << window->error();
    ASSERT_TRUE(window->Tap("PaceQuadrupleButton"));
    window->Frame();
    window->Frame();
    EXPECT_EQ(Platform::Time::timeScale(), 4.0f);

    ASSERT_TRUE(window->Tap("PauseButton"));
    ASSERT_TRUE(ScreenShown(*window, "PausePopup"));
    for (int i = 0; i < 3; ++i) {
        window->Frame();
        EXPECT_EQ(Platform::Time::timeScale(), 0.0f);
    }
    ASSERT_TRUE(window->Tap("ResumeButton"));
    ASSERT_TRUE(ScreenShown(*window, "MatchScreen"));
    ASSERT_TRUE(window->FramesUntil([&] { return Platform::Time::timeScale() == 4.0f; }, 60));

    ASSERT_TRUE(window->Tap("PauseButton"));
    ASSERT_TRUE(ScreenShown(*window, "PausePopup"));
    ASSERT_TRUE(window->Tap("PauseMenuButton"));
    ASSERT_TRUE(ScreenShown(*window, "LeaveMatchPopup"));
    ASSERT_TRUE(window->Tap("LeaveButton"));
    ASSERT_TRUE(ScreenShown(*window, "MenuScreen"));
    for (int i = 0; i < 3; ++i) {
        window->Frame();
        EXPECT_EQ(Platform::Time::timeScale(), 1.0f);
    }

    // A new match of bots alone starts at the normal pace.
    ASSERT_TRUE(window->Tap("CustomGameButton"));
    ASSERT_TRUE(ScreenShown(*window, "ConfigScreen"));
    ASSERT_TRUE(window->Tap("StartButton"));
    ASSERT_TRUE(window->FramesUntil([&] { return Shown(*window, "PaceRow"); }, 600));
    window->Frame();
    EXPECT_EQ(Platform::Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl::Testing

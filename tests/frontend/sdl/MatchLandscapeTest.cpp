/*
 * Drives a two-human match in a 1280x720 window through the first player's turn, then measures the
 * hand-over panel and, in the second player's turn, the history panel. Each tap relies on the turn
 * phase the previous one led to, so the steps cannot be reordered. ASSERT ends the test where
 * later steps need the result; EXPECT lets the remaining checks run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "GameWindowFixture.h"
#include "SizeRules.h"
#include "TextChecks.h"
#include "core/localization/LanguageCode.h"
#include "core/localization/LocalizationManager.h"
#include "match/PlayerManager.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Selectable.h"
#include "platform/Text.h"

namespace ZoneControl::Frontend::Sdl::Testing {
namespace {

using Orvel::Core::LocalizationSystem::LanguageCode;
using Orvel::Core::LocalizationSystem::LocalizationManager;
using Phase = Orvel::Game::ZoneControl::PlayerManager::TurnPhase;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Beside the board on a landscape window, the match's panels that the screen opens over its
// column: the hand-over between two humans and the history. Each grows to a finger's width and
// readable letters, and the history closes again from its own button.
TEST(MatchLandscapeTest, TheHandOverAndTheHistoryAreBigEnoughAndCloseAgain) {
    GameWindow window(kWidth, kHeight, 5, [](Platform::PreferenceStore& store) {
        store.SetString("currentLang", "Russian");
        store.SetInt("GDPR_Accepted", 1);
        store.SetInt("tutorialFinished", 1);
        store.SetInt("savedTotal", 2);
        // Humans among the savedTotal players: 2 of 2 leaves no bot, so the first turn ends in
        // HandOver, not BotTurn.
        store.SetInt("savedSplit", 2);
        store.SetInt("savedMapSize", 0);
    });
    ASSERT_TRUE(window.ok()) << window.error();
    // The language tables are process-wide and the stored currentLang alone does not switch them.
    LocalizationManager::SetLanguage(LanguageCode::Russian);
    auto& game = window.game();
    auto& scene = window.scene();
    ASSERT_TRUE(CustomMatchToTheRoll(window));
    ASSERT_TRUE(window.Tap("RollButton"));
    // 600 caps the frames waited, so a phase that never arrives fails the test instead of hanging
    // it.
    ASSERT_TRUE(
        window.FramesUntil([&] { return game.playerManager->turnPhase() == Phase::Placing; }, 600));
    ASSERT_TRUE(window.Tap("ConfirmButton"));
    ASSERT_TRUE(window.FramesUntil(
        [&] { return game.playerManager->turnPhase() == Phase::HandOver; }, 600));
    window.Frame();

    Platform::GameObject* handOver = scene.Find("HandOverPanel");
    ASSERT_NE(handOver, nullptr);
    // Comparing with an empty list makes a failure print each problem found.
    EXPECT_EQ(SizeProblems(*handOver, kWidth, kHeight), std::vector<std::string>{});
    ExpectTextsDrawnWhole(window, *handOver);
    SaveShot(window, "MatchHandOver_1280x720Russian");
    ASSERT_TRUE(window.Tap("HandOverButton"));
    ASSERT_TRUE(window.FramesUntil(
        [&] { return game.playerManager->turnPhase() == Phase::WaitingForRoll; }, 60));

    ASSERT_TRUE(window.Tap("HistoryButton"));
    // The predicate is never true, so this simply runs 10 frames and its result is ignored.
    window.FramesUntil([] { return false; }, 10);
    Platform::GameObject* history = scene.Find("HistoryPanel");
    ASSERT_TRUE(history && history->activeInHierarchy());
    EXPECT_EQ(SizeProblems(*history, kWidth, kHeight), std::vector<std::string>{});
    ExpectTextsDrawnWhole(window, *history);
    SaveShot(window, "MatchHistory_1280x720Russian");
    ASSERT_TRUE(window.Tap("HistoryButton"));
    window.Frame();
    EXPECT_FALSE(history->activeInHierarchy());
    // Other tests in this process compare English texts without setting the language.
    LocalizationManager::SetLanguage(LanguageCode::English);
}

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl::Testing

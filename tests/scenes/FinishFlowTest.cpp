/*
 * Plays whole matches through the drawn game scene and checks what follows the finish: the payout,
 * the scores, the records, and the ways on to another match. Prepare fills a memory store, a Scene
 * is built over it, and the helpers press buttons and step frames until a named screen shows or
 * the match ends. Results are read from the store, the player manager and the shown texts. The
 * tests of RecordsBook at the end need no scene, so they make their store the current one
 * themselves. Building a second Scene on the same store stands for a restart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FinishSteps.h"
#include "SceneSteps.h"
#include "core/State.h"
#include "core/StateManager.h"
#include "core/localization/LocalizationManager.h"
#include "match/GameConfigSelector.h"
#include "match/PlayerInfo.h"
#include "match/PlayerManager.h"
#include "match/PlayerTemplateSelector.h"
#include "platform/HeadlessDriver.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "scenes/BorrowedPreferenceStore.h"
#include "scenes/FinishReveal.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/MatchFlow.h"
#include "scenes/RecordsBook.h"

using namespace ZoneControl::Scenes;
using Orvel::Core::States;
using Orvel::Core::LocalizationSystem::LocalizationManager;
using Orvel::Game::ZoneControl::PlayerInfo;
using SceneSteps::Press;

namespace {

// Consent was given on an earlier start; the smallest board, so matches are short.
void Prepare(Platform::PreferenceStore& store, int total, int humans) {
    // These must be stored before the scene is built. Map size 0 is the 15 x 15 board that later
    // tests expect, and zero humans makes a match of bots only, which plays on without any placing
    // by the test.
    store.SetInt("GDPR_Accepted", 1);
    store.SetInt("savedMapSize", 0);
    store.SetInt("savedTotal", total);
    store.SetInt("savedSplit", humans);
}

// The drawn game scene on a memory store, quick turns, frames stepped by hand.
class Scene {
public:
    // The default seed is fixed, so a test draws the same random numbers whether it runs alone or
    // after others.
    explicit Scene(Platform::MemoryPreferenceStore& store, std::uint64_t seed = 7) {
        Platform::Time::Reset();
        Platform::Random::Seed(seed);
        GameSceneOptions options(store);
        options.fast = true;
        game = GameSceneBuilder::Build(scene, options);
        driver.Step(1);
    }

    // Gives none while no state has been entered, so a check made early fails plainly and does not
    // follow a null pointer.
    States state() const {
        return game.states->currentState ? game.states->currentState->state : States::none;
    }
    bool Shown(const std::string& screen) {
        return SceneSteps::StepUntilShown(driver, game, screen);
    }
    // A missing object gives a marker text in place of a crash, so a failed comparison names the
    // object that was not there.
    std::string TextOf(const std::string& name) {
        Platform::GameObject* object = scene.Find(name);
        return object ? object->GetComponent<Platform::Text>()->text : "<" + name + " not shown>";
    }
    // A failed ASSERT returns from this helper only; the calling test carries on with its next
    // line.
    void StartConfiguredMatch() {
        Press(scene, "CustomGameButton");
        ASSERT_TRUE(Shown("ConfigScreen"));
        Press(scene, "StartButton");
        ASSERT_TRUE(Shown("MatchScreen"));
    }
    // Plays to the finish screen, placing for the humans.
    void PlayToTheFinish() {
        // The condition also does the playing: whenever it is evaluated it places for the human,
        // if one is due, and then looks at the state. Without that call a match with a human would
        // wait for a move until the limit ran out.
        ASSERT_TRUE(driver.StepUntil(
            [&] {
                FinishSteps::PlaceForTheHuman(game);
                return state() == States::Finish;
            },
            20000));
        ASSERT_TRUE(Shown("FinishScreen"));
    }
    // Gives the score of the first human in player order, or -1 with no human at all, which cannot
    // be mistaken for a human who scored 0.
    int HumanScore() const {
        for (const auto& player : game.playerManager->playerInfos) {
            if (player->type == PlayerInfo::Type::Player) {
                return player->Score();
            }
        }
        return -1;
    }

    Platform::Scene scene;
    GameScene game;
    Platform::HeadlessDriver driver{scene, 0.1f};
};

// Builds the expected text through the same localization table as the screens, so a reworded
// translation does not break the tests.
std::string Line(const std::string& key, const std::vector<std::string>& values) {
    return LocalizationManager::Localize(key, values);
}

}  // namespace

// The human's score becomes money, the last score and (over a damaged stored best) the best
// score; the coins count up on the ranking; the records follow and outlive the scene.
TEST(FinishFlowTest, AMatchWithAHumanPaysItsScoreAndCountsInTheRecordsKeptOverARebuild) {
    // Declared ahead of the store and the scenes, so it is destroyed after them.
    SceneSteps::ForgetStore forget;
    Platform::CaptureLog log;  // walled-in players report it
    Platform::MemoryPreferenceStore store;
    Prepare(store, 2, 1);
    // Starting from 10 tells adding to the money from overwriting it: a score of 12 must leave 22.
    // The stored best of -4 counts as 0, so any positive score becomes the new best.
    store.SetInt("money", 10);
    store.SetInt("HighScore", -4);
    int score = 0;
    std::string verdict;
    {
        Scene run(store);
        run.StartConfiguredMatch();
        run.PlayToTheFinish();
        score = run.HumanScore();
        // A score of 0 would make the checks below empty: the money would stay at 10, and the
        // coins would read "+0" both before and after counting up.
        ASSERT_GT(score, 0);
        EXPECT_EQ(store.GetInt("money", 0), 10 + score);
        EXPECT_EQ(store.GetInt("LastScore", -1), score);
        EXPECT_EQ(store.GetInt("HighScore", -1), score);
        EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning,
                                 "GameManager: stored HighScore -4 is damaged; reading 0"));

        Press(run.scene, "RankingButton");
        // Read straight after the press, before another frame is stepped, so the count is caught
        // at its start; the wait that follows lets it climb to the full score.
        EXPECT_EQ(run.TextOf("CoinsEarned"), Line("Finish/Coins", {"+0"}));
        ASSERT_TRUE(run.driver.StepUntil(
            [&] {
                return run.TextOf("CoinsEarned") ==
                       Line("Finish/Coins", {"+" + std::to_string(score)});
            },
            30));
        EXPECT_EQ(run.TextOf("BestScore"), Line("Finish/NewBest", {std::to_string(score)}));
        // Leaving pays nothing more.
        Press(run.scene, "MenuButton");
        ASSERT_TRUE(run.Shown("MenuScreen"));
        EXPECT_EQ(store.GetInt("money", 0), 10 + score);

        // The pointers are borrowed from the manager and last only as long as this run, so the
        // verdict is kept as a key string that outlives the block.
        std::vector<const PlayerInfo*> players;
        for (const auto& player : run.game.playerManager->playerInfos) {
            players.push_back(player.get());
        }
        verdict = FinishReveal::Judge(players).key;
    }
    // Only an outright "Finish/YouWon" counts as a win; whatever other verdict comes back leaves
    // the won count at 0.
    const int won = verdict == "Finish/YouWon" ? 1 : 0;

    Scene again(store);
    EXPECT_EQ(again.TextOf("MoneyText"), std::to_string(10 + score));
    Press(again.scene, "RecordsButton");
    ASSERT_TRUE(again.Shown("RecordsScreen"));
    EXPECT_EQ(again.TextOf("BestScore"), Line("Records/Best", {std::to_string(score)}));
    EXPECT_EQ(again.TextOf("LastScore"), Line("Records/Last", {std::to_string(score)}));
    EXPECT_EQ(again.TextOf("Points"), Line("Records/Points", {std::to_string(score)}));
    EXPECT_EQ(again.TextOf("Matches"), Line("Records/Matches", {"1", std::to_string(won)}));
    // A cell is named by board size and player count, and reads won/played, so this match gives
    // "1/1" or "0/1". The neighbouring cell for three players must stay at "0/0".
    EXPECT_EQ(again.TextOf("Cell 15x2"), std::to_string(won) + "/1");
    EXPECT_EQ(again.TextOf("Cell 15x3"), "0/0");
    EXPECT_EQ(again.TextOf("LongestMatch"),
              Line("Records/Longest", {std::to_string(RecordsBook::Load().LongestMatch())}));
    // Without this the comparison above could pass with an empty record on both sides.
    EXPECT_GT(RecordsBook::Load().LongestMatch(), 1);
}

// The last score is set to 7 beforehand so that an untouched value differs from one overwritten
// with 0. For the best score and the records the test asks whether the key exists, since even a
// stored zero would count as a change.
TEST(FinishFlowTest, AMatchOfBotsOnlyPaysNothingAndLeavesScoresAndRecords) {
    SceneSteps::ForgetStore forget;
    Platform::CaptureLog log;
    Platform::MemoryPreferenceStore store;
    Prepare(store, 3, 0);
    store.SetInt("money", 10);
    store.SetInt("LastScore", 7);
    Scene run(store);
    run.StartConfiguredMatch();
    run.PlayToTheFinish();
    EXPECT_EQ(store.GetInt("money", 0), 10);
    EXPECT_EQ(store.GetInt("LastScore", 0), 7);
    EXPECT_FALSE(store.HasKey("HighScore"));
    EXPECT_FALSE(store.HasKey("matchRecords"));
    Press(run.scene, "RankingButton");
    EXPECT_EQ(run.TextOf("CoinsEarned"), LocalizationManager::Localize("Finish/NoCoins"));
    EXPECT_EQ(run.TextOf("BestScore"), "");
}

// Play again: the same board, counts, looks and corners.
TEST(FinishFlowTest, PlayAgainKeepsTheSetUp) {
    SceneSteps::ForgetStore forget;
    Platform::CaptureLog log;
    Platform::MemoryPreferenceStore store;
    Prepare(store, 3, 0);
    Scene run(store);
    run.StartConfiguredMatch();
    // The look is held as a bare address and compared by identity, so an equal copy of the
    // template would not pass; corner and type are compared by value.
    struct Slot {
        const void* look;
        Platform::CellPos corner;
        PlayerInfo::Type type;
        bool operator==(const Slot&) const = default;
    };
    // Reads the manager anew at each call, so the same lambda describes the match before and after
    // the restart.
    const auto slots = [&] {
        std::vector<Slot> seen;
        for (int i = 0; i < run.game.playerManager->CountPlayers(); ++i) {
            const PlayerInfo& player = *run.game.playerManager->playerInfos[i];
            seen.push_back({player.playerTemplate, player.spawnPoint.Position(), player.type});
        }
        return seen;
    };
    const std::vector<Slot> first = slots();
    ASSERT_EQ(first.size(), 3u);
    run.PlayToTheFinish();
    Press(run.scene, "RestartButton");
    ASSERT_TRUE(run.Shown("MatchScreen"));
    // Shows that a second match really began; otherwise the slots would match merely because they
    // still belong to the first one.
    EXPECT_EQ(run.game.flow->matchesStarted(), 2);
    EXPECT_EQ(run.game.map->mapSize, (Platform::IntPair{15, 15}));
    EXPECT_EQ(slots(), first);
}

// Change set-up: the configuration screen over the menu shows the quick match just played,
// not the stored custom one, and starts it as shown.
TEST(FinishFlowTest, ChangeSetUpOpensTheConfigurationWithTheMatchJustPlayed) {
    SceneSteps::ForgetStore forget;
    Platform::CaptureLog log;
    Platform::MemoryPreferenceStore store;
    // The stored set-up of four bots differs from the quick match of one human and one bot in both
    // sliders, so a screen that showed the stored values would be caught.
    Prepare(store, 4, 0);
    Scene run(store);
    Press(run.scene, "FastGameButton");
    ASSERT_TRUE(run.Shown("MatchScreen"));
    std::vector<const void*> looks;
    std::vector<Platform::CellPos> corners;
    for (int i = 0; i < run.game.playerManager->CountPlayers(); ++i) {
        const PlayerInfo& player = *run.game.playerManager->playerInfos[i];
        // Takes the address of the template's data, because that is what the selector's list is
        // compared with further down.
        looks.push_back(&player.playerTemplate->data);
        corners.push_back(player.spawnPoint.Position());
    }
    ASSERT_EQ(looks.size(), 2u);
    run.PlayToTheFinish();

    Press(run.scene, "SetupButton");
    // The configuration is a screen over the menu and not a state of its own, so the state reads
    // MainMenu while ConfigScreen is shown.
    EXPECT_EQ(run.state(), States::MainMenu);
    ASSERT_TRUE(run.Shown("ConfigScreen"));
    const auto slider = [&](const char* name) {
        return run.scene.Find(name)->GetComponent<Platform::Slider>()->value();
    };
    EXPECT_EQ(slider("PlayersSlider"), 2.0f);
    EXPECT_EQ(slider("HumansSlider"), 1.0f);
    EXPECT_EQ(slider("MapSizeSlider"), 0.0f);
    const auto shown = run.game.configSelector->playerTemplateSelector->GetPlayerTemplates();
    // The selector may list more templates than there are players, so only the first two are
    // compared.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(static_cast<const void*>(shown[0]), looks[0]);
    EXPECT_EQ(static_cast<const void*>(shown[1]), looks[1]);

    Press(run.scene, "StartButton");
    ASSERT_TRUE(run.Shown("MatchScreen"));
    EXPECT_EQ(run.game.playerManager->CountPlayers(), 2);
    for (int i = 0; i < 2; ++i) {
        const PlayerInfo& player = *run.game.playerManager->playerInfos[i];
        EXPECT_EQ(&player.playerTemplate->data, looks[i]) << i;
        EXPECT_EQ(player.spawnPoint.Position(), corners[i]) << i;
    }
}

// Restart asks first, as leaving does; "stay" goes back to the pause, "restart" plays afresh.
TEST(FinishFlowTest, RestartFromThePauseAsksThenStartsANewMatch) {
    SceneSteps::ForgetStore forget;
    Platform::CaptureLog log;
    Platform::MemoryPreferenceStore store;
    Prepare(store, 2, 0);
    Scene run(store);
    run.StartConfiguredMatch();
    // Lets the bots reach step 4 first, so that a step count below 4 after the restart tells a new
    // match from the old one resumed.
    run.driver.StepUntil([&] { return run.game.playerManager->currentStep >= 4; }, 2000);
    Press(run.scene, "PauseButton");
    ASSERT_TRUE(run.Shown("PausePopup"));
    Press(run.scene, "PauseRestartButton");
    ASSERT_TRUE(run.Shown("RestartMatchPopup"));
    Press(run.scene, "RestartNoButton");
    ASSERT_TRUE(run.Shown("PausePopup"));
    EXPECT_EQ(run.state(), States::Pause);
    EXPECT_EQ(run.game.flow->matchesStarted(), 1);

    Press(run.scene, "PauseRestartButton");
    ASSERT_TRUE(run.Shown("RestartMatchPopup"));
    Press(run.scene, "RestartYesButton");
    // Checked right after the press with no frame stepped between, so the restart has to leave the
    // pause and bring the time scale back to 1 at once.
    EXPECT_EQ(run.state(), States::Game);
    EXPECT_EQ(Platform::Time::timeScale(), 1.0f);
    EXPECT_EQ(run.game.flow->matchesStarted(), 2);
    EXPECT_LT(run.game.playerManager->currentStep, 4);
    ASSERT_TRUE(run.Shown("MatchScreen"));
}

// A damaged record reads as no records, with one warning, and the next match counts afresh.
TEST(FinishFlowTest, DamagedRecordsReadAsNoneWithOneWarning) {
    SceneSteps::ForgetStore forget;
    Platform::CaptureLog log;
    Platform::MemoryPreferenceStore store;
    Prepare(store, 2, 0);
    // Well-formed JSON whose count is negative: the value is what makes it damaged, not the
    // syntax.
    store.SetString("matchRecords", "[{\"key\":\"played.15.2\",\"value\":-3}]");
    Scene run(store);
    Press(run.scene, "RecordsButton");
    ASSERT_TRUE(run.Shown("RecordsScreen"));
    EXPECT_EQ(run.TextOf("Matches"), Line("Records/Matches", {"0", "0"}));
    EXPECT_EQ(run.TextOf("Cell 15x2"), "0/0");
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 1u);
    EXPECT_EQ(log.Texts(Platform::LogLevel::Warning).at(0),
              "RecordsBook: stored matchRecords '[{\"key\":\"played.15.2\",\"value\":-3}]' is "
              "damaged; the records start afresh");
}

// The records' stored form: counted per board size and player count, damaged forms refused.
struct StoredRecords {
    const char* text;
    int played15x2;
    bool warns;
};

// The parameter carries the stored text, the count expected for two players on the 15 board, and
// whether reading it should warn.
class RecordsBookTest : public ::testing::TestWithParam<StoredRecords> {};

TEST_P(RecordsBookTest, ReadsItsStoredForm) {
    SceneSteps::ForgetStore forget;
    Platform::CaptureLog log;
    Platform::MemoryPreferenceStore store;
    // With no scene to install the store, this must come before Load, which takes no store as an
    // argument.
    BorrowedPreferenceStore::MakeCurrent(store);
    store.SetString("matchRecords", GetParam().text);
    EXPECT_EQ(RecordsBook::Load().Played(15, 2), GetParam().played15x2);
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning), GetParam().warns ? 1u : 0u);
}

// A record of wins only and an empty list are sound and simply count 0 played. The other zeros are
// refused forms: not a list, a fraction, a missing value, no JSON at all. In the case ending in 7
// the stray element discards the good count of 2 before it, so the answer is 0 and not 2.
INSTANTIATE_TEST_SUITE_P(
    Forms, RecordsBookTest,
    ::testing::Values(StoredRecords{"[{\"key\":\"played.15.2\",\"value\":3}]", 3, false},
                      StoredRecords{"[{\"key\":\"won.15.2\",\"value\":3}]", 0, false},
                      StoredRecords{"[]", 0, false}, StoredRecords{"{}", 0, true},
                      StoredRecords{"[{\"key\":\"played.15.2\",\"value\":1.5}]", 0, true},
                      StoredRecords{"[{\"key\":\"played.15.2\"}]", 0, true},
                      StoredRecords{"[{\"key\":\"played.15.2\",\"value\":2},7]", 0, true},
                      StoredRecords{"played.15.2=3", 0, true}));

TEST(RecordsBookTest, AddCountsPlayedWonAndTheLongestMatch) {
    SceneSteps::ForgetStore forget;
    Platform::MemoryPreferenceStore store;
    BorrowedPreferenceStore::MakeCurrent(store);
    // The entries give board size, player count, won or not, and length; the number after them is
    // the score. Two matches fall on 20 x 3 with one win, and one on 15 x 2. The longest is the
    // greatest of 40, 25 and 9, not the latest.
    RecordsBook::Add({20, 3, true, 40}, 12);
    RecordsBook::Add({20, 3, false, 25}, 30);
    RecordsBook::Add({15, 2, false, 9}, 5);
    const RecordsBook book = RecordsBook::Load();
    EXPECT_EQ(book.Played(20, 3), 2);
    EXPECT_EQ(book.Won(20, 3), 1);
    EXPECT_EQ(book.Played(15, 2), 1);
    EXPECT_EQ(book.Won(15, 2), 0);
    EXPECT_EQ(book.TotalPlayed(), 3);
    EXPECT_EQ(book.TotalWon(), 1);
    EXPECT_EQ(book.LongestMatch(), 40);
    // The saved progress: the best score of the level and every point as experience.
    EXPECT_EQ(store.GetString("game-progress", "").rfind("GPv3:47:LP 30 1:", 0), 0u);
}

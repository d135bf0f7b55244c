/*
 * Runs the game scene headlessly over an in-memory store to check when the menu offers a saved
 * match. A bots-only match is started through the menu's own buttons and stepped until a record
 * appears in the store. That text, or a changed copy, is then put into a fresh store and a new
 * scene is built over it. The last test follows one match to its finish and watches the record
 * come and go.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "SceneSteps.h"
#include "match/PlayerManager.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "scenes/GameSceneBuilder.h"

namespace {

using nlohmann::json;
using ZoneControl::Scenes::GameScene;
using ZoneControl::Scenes::GameSceneBuilder;
using ZoneControl::Scenes::GameSceneOptions;
using Phase = Orvel::Game::ZoneControl::PlayerManager::TurnPhase;

// A split of 0 out of 2 leaves no human player, so once started the match advances on stepped
// frames alone.
void BotsOnly(Platform::PreferenceStore& store) {
    store.SetInt("savedMapSize", 0);
    store.SetInt("savedTotal", 2);
    store.SetInt("savedSplit", 0);
    store.SetInt("configDelays", 0);
    store.SetInt("configAnimations", 0);
    store.SetInt("GDPR_Accepted", 1);
}

// The drawn game scene on a memory store, its frames stepped by hand.
struct Game {
    // The clock and the random generator are shared by the whole process, so both are set before
    // the scene is built. The store has to outlive the game; callers declare it first.
    explicit Game(Platform::MemoryPreferenceStore& store) {
        Platform::Time::Reset();
        Platform::Random::Seed(3);
        game = GameSceneBuilder::Build(scene, GameSceneOptions(store));
        driver.Step(1);
    }
    // Whether the menu offers the saved match (an inactive button is not found).
    bool Offered() { return scene.Find("ContinueButton") != nullptr; }

    // The driver is constructed from the scene, so the scene must stay declared above it.
    Platform::Scene scene;
    GameScene game;
    Platform::HeadlessDriver driver{scene, 0.1f};
};

// The record a bots-only match leaves after its first roll.
std::string FirstRecord() {
    Platform::CaptureLog log;  // a bot without a growth cell says so
    Platform::MemoryPreferenceStore store;
    BotsOnly(store);
    Game run(store);
    SceneSteps::Press(run.scene, "CustomGameButton");
    EXPECT_TRUE(SceneSteps::StepUntilShown(run.driver, run.game, "ConfigScreen"));
    SceneSteps::Press(run.scene, "StartButton");
    // EXPECT is used because a fatal assertion cannot return from a function with a result. If no
    // record comes within 600 frames, the empty default is returned and the caller stops on it.
    EXPECT_TRUE(run.driver.StepUntil([&] { return store.HasKey("savedMatch"); }, 600));
    return store.GetString("savedMatch", "");
}

TEST(MatchRecordTest, OnlyARecordTheGameCanContinueIsOfferedTheRestIsSetAsideWithOneWarning) {
    SceneSteps::ForgetStore forget;
    const std::string good = FirstRecord();
    ASSERT_FALSE(good.empty());
    const json base = json::parse(good);
    // Works on a copy, so each case differs from the good record by its own change only.
    auto edit = [&base](const std::function<void(json&)>& change) {
        json copy = base;
        change(copy);
        return copy.dump(1);
    };
    struct Case {
        const char* name;
        std::string text;
        bool offered;
    };
    // Half of the good text is incomplete JSON and the array is valid JSON of the wrong shape. The
    // edited records still parse, so they can only be refused for their content.
    const std::vector<Case> cases = {
        {"a record of this game", good, true},
        {"damaged", good.substr(0, good.size() / 2), false},
        {"not a match", "[1, 2, 3]", false},
        {"an unknown version", edit([](json& j) { j["version"] = 9; }), false},
        {"a rule the game does not know", edit([](json& j) { j["rules"].push_back("gravity"); }),
         false},
        {"another board-size list", edit([](json& j) { j["game"]["boardSizes"][0] = "16x16"; }),
         false},
        {"another template catalogue", edit([](json& j) { j["game"]["templates"].erase(0); }),
         false},
        {"no lists of its game", edit([](json& j) { j.erase("game"); }), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::MemoryPreferenceStore store;
        BotsOnly(store);
        store.SetString("savedMatch", c.text);
        // Declared before the game so that warnings logged while the scene is being built are
        // counted too.
        Platform::CaptureLog log;
        Game run(store);
        EXPECT_EQ(run.Offered(), c.offered);
        EXPECT_EQ(store.HasKey("savedMatch"), c.offered);
        // A refused text must arrive under the other key unchanged; the default shows that an
        // accepted record wrote nothing there.
        EXPECT_EQ(store.GetString("savedMatchDamaged", "<none>"), c.offered ? "<none>" : c.text);
        EXPECT_EQ(log.Count(Platform::LogLevel::Warning), c.offered ? 0u : 1u);
        EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0u);
    }
}

// A finished match leaves no record, and nothing but a record makes an offer: a fresh store's
// menu is the menu as it always was.
TEST(MatchRecordTest, AFinishedMatchRemovesItsRecord) {
    SceneSteps::ForgetStore forget;
    Platform::CaptureLog log;  // a bot without a growth cell says so
    Platform::MemoryPreferenceStore store;
    BotsOnly(store);
    Game run(store);
    EXPECT_FALSE(run.Offered());
    SceneSteps::Press(run.scene, "CustomGameButton");
    ASSERT_TRUE(SceneSteps::StepUntilShown(run.driver, run.game, "ConfigScreen"));
    SceneSteps::Press(run.scene, "StartButton");
    // Seeing the record first gives the last check its meaning: a match that never saved would
    // also end without one.
    ASSERT_TRUE(run.driver.StepUntil([&] { return store.HasKey("savedMatch"); }, 600));
    ASSERT_TRUE(run.driver.StepUntil(
        [&] { return run.game.playerManager->turnPhase() == Phase::Finished; }, 40000));
    EXPECT_FALSE(store.HasKey("savedMatch"));
}

}  // namespace

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneSteps.h"
#include "core/localization/LocalizedText.h"
#include "match/PlayerManager.h"
#include "model/BotLevel.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Slider.h"
#include "platform/Time.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/MatchFlow.h"

using namespace ZoneControl::Scenes;
using SceneSteps::ForgetStore;
using SceneSteps::StepUntilShown;
using ZoneControl::Model::BotLevel;

namespace {

// The game scene over a store, built anew for each start of the game.
struct GameRun {
    // The clock and the random seed are shared by the whole process, so they are set before the
    // scene is built; otherwise a run would depend on the tests before it.
    explicit GameRun(Platform::MemoryPreferenceStore& store) {
        Platform::Time::Reset();
        Platform::Random::Seed(3);
        GameSceneOptions options(store);
        options.fast = true;
        game = GameSceneBuilder::Build(scene, options);
        driver.Step(1);
    }
    // Looks the child up under its parent because names such as "On" and "Label" occur under
    // several parents. A missing parent is reported as a failure and gives null; a missing child
    // gives null without a report.
    Platform::GameObject* Child(const std::string& parent, const std::string& name) {
        Platform::GameObject* object = scene.Find(parent);
        EXPECT_NE(object, nullptr) << parent;
        return object ? object->FindChild(name) : nullptr;
    }
    // Taps the shown side of an on/off switch, which flips it.
    void Flip(const std::string& toggle) {
        for (const char* side : {"On", "Off"}) {
            Platform::GameObject* button = Child(toggle, side);
            if (button && button->activeInHierarchy()) {
                button->GetComponent<Platform::Button>()->Press();
                return;
            }
        }
        ADD_FAILURE() << toggle << " shows neither side";
    }
    bool ShowsOn(const std::string& toggle) { return Child(toggle, "On")->activeInHierarchy(); }
    // The level under the slot.
    Platform::GameObject* Badge(int slot) {
        // Slots count from 0 and the objects' names from 1, so slot 2 is read from "Level 3".
        return Child("TemplateSlots", "Level " + std::to_string(slot + 1));
    }
    std::string LevelShown(int slot) {
        // Compares by localization key, not by the displayed words, so the checks hold in
        // whichever language is loaded.
        Platform::GameObject* level = Badge(slot);
        return level->FindChild("Label")
            ->GetComponent<Orvel::Core::LocalizationSystem::LocalizedText>()
            ->LocalizationKey;
    }
    // A match left unfinished by the last run is given up for the new one.
    void OpenConfig() {
        SceneSteps::Press(scene, "CustomGameButton");
        // Either screen can follow the press, so the wait ends on whichever comes first, and only
        // the popup needs an answer before the configuration screen can show.
        driver.StepUntil(
            [&] {
                const std::string top = SceneSteps::TopScreen(game);
                return top == "ConfigScreen" || top == "NewMatchPopup";
            },
            120);
        if (SceneSteps::TopScreen(game) == "NewMatchPopup") {
            SceneSteps::Press(scene, "NewMatchYesButton");
        }
        ASSERT_TRUE(StepUntilShown(driver, game, "ConfigScreen")) << SceneSteps::TopScreen(game);
    }

    // The driver holds on to the scene it steps, so the scene is declared first: it is built
    // before the driver and destroyed after it.
    Platform::Scene scene;
    GameScene game;
    Platform::HeadlessDriver driver{scene, 0.1f};
};

// Bot levels and rule variants chosen on the configuration screen reach the match when it
// starts, are stored with the configuration, come back on the next start of the game and are
// kept by Play again.
TEST(ConfigChoicesTest, LevelsAndRulesReachTheMatchAndSurviveARestart) {
    ForgetStore forget;
    Platform::CaptureLog log;
    Platform::MemoryPreferenceStore store;
    store.SetInt("GDPR_Accepted", 1);
    // Four players of whom one is human: slot 0 is the human's and slots 1 to 3 are bots.
    store.SetInt("savedTotal", 4);
    store.SetInt("savedSplit", 1);
    store.SetString("savedPlayerPlaces", "0:1:2:3");
    {
        GameRun run(store);
        run.OpenConfig();
        // The human's slot shows no level; each bot's shows Easy until stepped.
        EXPECT_FALSE(run.Badge(0)->activeSelf());
        for (int slot = 1; slot < 4; ++slot) {
            EXPECT_TRUE(run.Badge(slot)->activeSelf());
            EXPECT_EQ(run.LevelShown(slot), "Config/LevelEasy");
        }
        for (const char* toggle :
             {"CornerTouchSwitch", "LastStandingSwitch", "FullBoardEndsSwitch"}) {
            EXPECT_FALSE(run.ShowsOn(toggle)) << toggle;
        }
        // One press steps Easy to Normal and two step it to Hard, so slots 1 and 2 end on
        // different levels and slot 3 stays untouched as the control.
        run.Badge(1)->GetComponent<Platform::Button>()->Press();
        run.Badge(2)->GetComponent<Platform::Button>()->Press();
        run.Badge(2)->GetComponent<Platform::Button>()->Press();
        EXPECT_EQ(run.LevelShown(1), "Config/LevelNormal");
        EXPECT_EQ(run.LevelShown(2), "Config/LevelHard");
        run.Flip("CornerTouchSwitch");
        run.Flip("FullBoardEndsSwitch");
        // One human fewer: the first slot is a bot too, and shows its level.
        run.scene.Find("HumansSlider")->GetComponent<Platform::Slider>()->value(0);
        EXPECT_TRUE(run.Badge(0)->activeSelf());
        // Back to one human before starting, so the match has the split that was stored at first.
        run.scene.Find("HumansSlider")->GetComponent<Platform::Slider>()->value(1);
        SceneSteps::Press(run.scene, "StartButton");

        const auto& manager = *run.game.playerManager;
        // The list has an entry for the human's slot as well, which keeps it indexed by slot:
        // entry 0 is Easy though no bot plays there.
        EXPECT_EQ(manager.botLevels, (std::vector<BotLevel>{BotLevel::Easy, BotLevel::Normal,
                                                            BotLevel::Hard, BotLevel::Easy}));
        EXPECT_TRUE(manager.currentConfig.cornerTouch);
        EXPECT_FALSE(manager.currentConfig.lastStanding);
        EXPECT_TRUE(manager.currentConfig.fullBoardEnds);
        // Levels are stored by position, but rules are stored by name and only when switched on,
        // so lastStanding is simply absent from the second string.
        EXPECT_EQ(store.GetString("savedBotLevels", ""), "easy:normal:hard:easy");
        EXPECT_EQ(store.GetString("savedRules", ""), "cornerTouch:fullBoardEnds");

        // The manager reference taken above is read again after the restart, so these checks also
        // rely on the restart keeping the same manager object.
        run.game.flow->RestartMatch();
        run.driver.Step(1);
        EXPECT_EQ(manager.botLevels[2], BotLevel::Hard);
        EXPECT_TRUE(manager.currentConfig.cornerTouch);
        EXPECT_TRUE(manager.currentConfig.fullBoardEnds);
    }
    // The first run is destroyed at the end of its block, so what this one shows can only have
    // come through the store.
    GameRun again(store);
    again.OpenConfig();
    EXPECT_EQ(again.LevelShown(1), "Config/LevelNormal");
    EXPECT_EQ(again.LevelShown(2), "Config/LevelHard");
    EXPECT_TRUE(again.ShowsOn("CornerTouchSwitch"));
    EXPECT_FALSE(again.ShowsOn("LastStandingSwitch"));
    EXPECT_TRUE(again.ShowsOn("FullBoardEndsSwitch"));
    SceneSteps::Press(again.scene, "StartButton");
    EXPECT_EQ(again.game.playerManager->botLevels[1], BotLevel::Normal);
    EXPECT_TRUE(again.game.playerManager->currentConfig.cornerTouch);
    // A quick match afterwards is the described game: Easy bots, no variants.
    again.game.flow->StopMatch();
    again.game.flow->StartFastMatch();
    again.driver.Step(1);
    // An empty list stands for Easy bots here; the levels stored for the custom game must not leak
    // into it.
    EXPECT_TRUE(again.game.playerManager->botLevels.empty());
    EXPECT_EQ(again.game.playerManager->currentConfig.Rules(), ZoneControl::Model::MatchRules{});
    EXPECT_TRUE(log.Texts(Platform::LogLevel::Warning).empty())
        << testing::PrintToString(log.Texts(Platform::LogLevel::Warning));
}

// The corner chooser shows each player in the look of their template slot, the number kept
// over it, and an empty slot's player as a plain numbered disc; the look goes with its corner.
TEST(ConfigChoicesTest, TheCornersShowThePlayersLooks) {
    ForgetStore forget;
    Platform::MemoryPreferenceStore store;
    store.SetInt("GDPR_Accepted", 1);
    store.SetInt("savedTotal", 4);
    store.SetString("savedPlayerPlaces", "0:1:2:3");
    GameRun run(store);
    run.OpenConfig();
    // Player i's look beside the picture of their slot.
    const auto look = [&](int i) {
        Platform::GameObject* icon = nullptr;
        for (int spot = 0; spot < 4 && !icon; ++spot) {
            icon = run.Child("Spot " + std::to_string(spot), "Player " + std::to_string(i + 1));
        }
        Platform::GameObject* picture = icon ? icon->FindChild("Look") : nullptr;
        return picture ? picture->GetComponent<Platform::Image>() : nullptr;
    };
    const auto slotImage = [&](int i) {
        return run.Child("Slot " + std::to_string(i + 1), "Icon")->GetComponent<Platform::Image>();
    };
    const auto expectLooksFollowSlots = [&] {
        for (int i = 0; i < 4; ++i) {
            ASSERT_NE(look(i), nullptr) << "player " << i + 1;
            const bool shows = slotImage(i)->enabled();
            EXPECT_EQ(look(i)->enabled(), shows) << "player " << i + 1;
            if (shows) {
                EXPECT_EQ(look(i)->sprite, slotImage(i)->sprite) << "player " << i + 1;
            }
        }
    };
    // The second slot takes a template from the picker.
    SceneSteps::Press(run.scene, "Slot 2");
    run.driver.Step(1);
    Platform::GameObject* content = run.Child("TemplatePicker", "Content");
    ASSERT_NE(content, nullptr);
    Platform::GameObject* cell = nullptr;
    for (Platform::GameObject* child : content->children()) {
        const auto* icon = child->FindChild("Icon")->GetComponent<Platform::Image>();
        if (child->activeSelf() && icon->sprite) {
            cell = child;
            break;
        }
    }
    ASSERT_NE(cell, nullptr);
    cell->GetComponent<Platform::Button>()->Press();
    run.driver.Step(1);
    ASSERT_TRUE(slotImage(1)->enabled());
    ASSERT_NE(slotImage(1)->sprite, nullptr);
    expectLooksFollowSlots();
    SceneSteps::Press(run.scene, "TurnRightButton");
    run.driver.Step(1);
    ASSERT_NE(run.Child("Spot 2", "Player 2"), nullptr);
    expectLooksFollowSlots();
}

// A damaged stored level list or rule list shows and plays as the default, with one warning
// line each.
TEST(ConfigChoicesTest, DamagedStoredChoicesShowAsTheDefaults) {
    ForgetStore forget;
    Platform::CaptureLog log;
    Platform::MemoryPreferenceStore store;
    store.SetInt("GDPR_Accepted", 1);
    store.SetInt("savedTotal", 2);
    store.SetInt("savedSplit", 0);
    // One bad entry spoils the whole list: "hard" in slot 0 is a good level, yet that slot is
    // expected to read Easy.
    store.SetString("savedBotLevels", "hard:champion:easy:easy");
    store.SetString("savedRules", "lastStanding:replaceOther");
    GameRun run(store);
    // Counted before any screen is opened, so both lists have to be read, and complained about,
    // during the build or the first step.
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 2u)
        << testing::PrintToString(log.Texts(Platform::LogLevel::Warning));
    run.OpenConfig();
    EXPECT_EQ(run.LevelShown(0), "Config/LevelEasy");
    EXPECT_FALSE(run.ShowsOn("LastStandingSwitch"));
    SceneSteps::Press(run.scene, "StartButton");
    EXPECT_EQ(run.game.playerManager->botLevels[0], BotLevel::Easy);
    EXPECT_FALSE(run.game.playerManager->currentConfig.lastStanding);
    EXPECT_FALSE(run.game.playerManager->currentConfig.replaceOther);
}

// The two settings rows switch their stored settings, and show them again on the next start.
TEST(ConfigChoicesTest, TheHintAndUndoRowsSwitchTheirStoredSettings) {
    ForgetStore forget;
    Platform::MemoryPreferenceStore store;
    store.SetInt("GDPR_Accepted", 1);
    {
        GameRun run(store);
        SceneSteps::Press(run.scene, "SettingsButton");
        ASSERT_TRUE(StepUntilShown(run.driver, run.game, "SettingsScreen"));
        EXPECT_FALSE(run.ShowsOn("PlacementHintSwitch"));
        EXPECT_FALSE(run.ShowsOn("AllowUndoSwitch"));
        // The hint is flipped twice and the undo once, with the other setting checked in between,
        // so a row wired to the wrong setting shows up. They end with the hint off and the undo
        // on, which the next start must show.
        run.Flip("PlacementHintSwitch");
        EXPECT_TRUE(run.game.playerManager->configPlacementHint());
        EXPECT_FALSE(run.game.playerManager->configAllowUndo());
        run.Flip("AllowUndoSwitch");
        run.Flip("PlacementHintSwitch");
        EXPECT_FALSE(run.game.playerManager->configPlacementHint());
        EXPECT_TRUE(run.game.playerManager->configAllowUndo());
    }
    GameRun again(store);
    SceneSteps::Press(again.scene, "SettingsButton");
    ASSERT_TRUE(StepUntilShown(again.driver, again.game, "SettingsScreen"));
    EXPECT_FALSE(again.ShowsOn("PlacementHintSwitch"));
    EXPECT_TRUE(again.ShowsOn("AllowUndoSwitch"));
}

}  // namespace

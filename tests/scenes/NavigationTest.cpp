#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SceneSteps.h"
#include "core/State.h"
#include "core/StateManager.h"
#include "core/ads/PolicyChecker.h"
#include "match/PlayerManager.h"
#include "match/PlayerTemplateSelector.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/Input.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "scenes/GameSceneBuilder.h"

using namespace ZoneControl::Scenes;
using Orvel::Core::States;
using Platform::Input;
using SceneSteps::Press;
using SceneSteps::TopScreen;

namespace {

using Phase = Orvel::Game::ZoneControl::PlayerManager::TurnPhase;

// The drawn game on a memory store; consent was given earlier, and a configured match is two
// bots on the smallest board.
class Game {
public:
    explicit Game(bool consentGiven = true) {
        store.SetInt("savedMapSize", 0);
        store.SetInt("savedTotal", 2);
        store.SetInt("savedSplit", 0);
        // With false the key stays unwritten, so the game has no answer yet and asks its consent
        // question.
        if (consentGiven) {
            store.SetInt("GDPR_Accepted", 1);
        }
        // Some cases end while the match is paused, with the time scale at 0. The clock is static,
        // so without a reset the next game could start with its time standing still.
        Platform::Time::Reset();
        Platform::Input::Reset();
        // A fixed seed, set before the scene is built, gives the matches the same random numbers
        // on each run.
        Platform::Random::Seed(11);
        game = GameSceneBuilder::Build(scene, GameSceneOptions(store));
        driver.Step(1);
    }
    // A quit request would outlast this game and fail the next check that none was made; a key
    // still held down could act in the next game.
    ~Game() {
        Platform::Input::Reset();
        Platform::Application::ClearQuitRequest();
    }

    bool Shown(const std::string& screen) {
        return SceneSteps::StepUntilShown(driver, game, screen);
    }
    // The key for one frame, as the frontend hands it over.
    void Key(Input::Key key) {
        Input::PressKey(key);
        // The press only takes effect once a frame reads it, so a key without this step would do
        // nothing.
        driver.Step(1);
    }
    States state() const {
        // Before a first state is entered the pointer is null, which is reported as none.
        return game.states->currentState ? game.states->currentState->state : States::none;
    }

    // First in, last out: the scene is torn down while its store still exists, and the current
    // store is cleared at the very end.
    SceneSteps::ForgetStore forget;
    Platform::MemoryPreferenceStore store;
    Platform::Scene scene;
    GameScene game;
    Platform::HeadlessDriver driver{scene, 0.05f};
};

// How to reach a screen from the menu.
using Route = std::function<void(Game&)>;

// Expects the settled menu on top. A failed assertion in a route leaves only that function, so
// tests look at HasFatalFailure before they go on.
void ToMatch(Game& run) {
    Press(run.scene, "CustomGameButton");
    ASSERT_TRUE(run.Shown("ConfigScreen"));
    Press(run.scene, "StartButton");
    ASSERT_TRUE(run.Shown("MatchScreen"));
}

void ToPause(Game& run) {
    ToMatch(run);
    Press(run.scene, "PauseButton");
    ASSERT_TRUE(run.Shown("PausePopup"));
}

void ToLeaveQuestion(Game& run) {
    ToPause(run);
    Press(run.scene, "PauseMenuButton");
    ASSERT_TRUE(run.Shown("LeaveMatchPopup"));
}

struct BackCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    Route route;
    Input::Key key;
    // The screen that must be on top, settled, after the key.
    const char* shownAfter;
};

// GoogleTest finds this by its name and argument type and prints the case's name instead of its
// raw bytes.
[[maybe_unused]] void PrintTo(const BackCase& c, std::ostream* out) {
    *out << c.name;
}

class BackKeyTest : public ::testing::TestWithParam<BackCase> {};

}  // namespace

// Escape and the back button close what is on top as its own back button would; on the menu
// they ask whether to quit.
TEST_P(BackKeyTest, TheBackInputClosesTheTopmostScreen) {
    const BackCase& c = GetParam();
    Game run;
    // The routes press buttons of the menu, so it has to be settled before one starts.
    ASSERT_TRUE(run.Shown("MenuScreen"));
    c.route(run);
    if (HasFatalFailure()) {
        return;
    }
    run.Key(c.key);
    EXPECT_TRUE(run.Shown(c.shownAfter)) << "on top: " << TopScreen(run.game);
}

// The two questions are closed by the key as a "no": leaving returns to the pause, quitting to the
// menu. Both keys occur among the cases, as they are meant to do the same.
INSTANTIATE_TEST_SUITE_P(
    Screens, BackKeyTest,
    ::testing::Values(BackCase{"SettingsBackToMenu",
                               [](Game& run) {
                                   Press(run.scene, "SettingsButton");
                                   ASSERT_TRUE(run.Shown("SettingsScreen"));
                               },
                               Input::Key::Back, "MenuScreen"},
                      BackCase{"ConfigEscapeToMenu",
                               [](Game& run) {
                                   Press(run.scene, "CustomGameButton");
                                   ASSERT_TRUE(run.Shown("ConfigScreen"));
                               },
                               Input::Key::Escape, "MenuScreen"},
                      BackCase{"MatchPauses", ToMatch, Input::Key::Escape, "PausePopup"},
                      BackCase{"PauseResumes", ToPause, Input::Key::Back, "MatchScreen"},
                      BackCase{"LeaveQuestionStays", ToLeaveQuestion, Input::Key::Escape,
                               "PausePopup"},
                      BackCase{"MenuAsksToQuit", [](Game&) {}, Input::Key::Back, "QuitPopup"},
                      BackCase{"QuitQuestionStays",
                               [](Game& run) {
                                   // This first Escape opens the question and the key of the case
                                   // then closes it. Waiting in between keeps the second press
                                   // from falling into the transition.
                                   run.Key(Input::Key::Escape);
                                   ASSERT_TRUE(run.Shown("QuitPopup"));
                               },
                               Input::Key::Escape, "MenuScreen"}),
    [](const ::testing::TestParamInfo<BackCase>& info) { return std::string(info.param.name); });

// The menu from the pause no longer drops the match at once: it asks, "Stay" keeps the match
// paused as it was, and only "Leave" ends it.
TEST(NavigationTest, LeavingAPausedMatchAsksFirst) {
    Game run;
    ToPause(run);
    if (HasFatalFailure()) {
        return;
    }
    const Phase before = run.game.playerManager->turnPhase();
    // Shows that a match is really running; otherwise the later checks that it survives would
    // prove nothing.
    ASSERT_NE(before, Phase::None);

    Press(run.scene, "PauseMenuButton");
    ASSERT_TRUE(run.Shown("LeaveMatchPopup"));
    // The question lies over the pause without ending it: the state stays Pause and the clock
    // stands still.
    EXPECT_EQ(run.state(), States::Pause);
    EXPECT_EQ(Platform::Time::timeScale(), 0.0f);
    EXPECT_NE(run.game.playerManager->turnPhase(), Phase::None);

    Press(run.scene, "StayButton");
    ASSERT_TRUE(run.Shown("PausePopup"));
    EXPECT_EQ(run.state(), States::Pause);
    EXPECT_NE(run.game.playerManager->turnPhase(), Phase::None);

    Press(run.scene, "PauseMenuButton");
    ASSERT_TRUE(run.Shown("LeaveMatchPopup"));
    Press(run.scene, "LeaveButton");
    // State and time scale are read before any further frame, so leaving must change them within
    // the press. The menu itself needs frames to settle, hence Shown below.
    EXPECT_EQ(run.state(), States::MainMenu);
    EXPECT_EQ(Platform::Time::timeScale(), 1.0f);
    EXPECT_TRUE(run.Shown("MenuScreen"));
    EXPECT_EQ(run.game.playerManager->turnPhase(), Phase::None);
}

TEST(NavigationTest, QuitFromTheQuestionAsksTheApplicationToClose) {
    Game run;
    ASSERT_TRUE(run.Shown("MenuScreen"));
    run.Key(Input::Key::Escape);
    ASSERT_TRUE(run.Shown("QuitPopup"));
    // Asking alone must not request the quit; only the button in the popup does.
    EXPECT_FALSE(Platform::Application::quitRequested());
    Press(run.scene, "QuitButton");
    EXPECT_TRUE(Platform::Application::quitRequested());
}

// The consent question wants an answer: the back input neither closes it nor acts on the
// menu beneath it.
TEST(NavigationTest, TheBackInputWaitsForTheConsentAnswer) {
    Game run(false);
    run.driver.StepSeconds(1.0f);
    Platform::GameObject* consent = run.game.policy->policyPanel;
    ASSERT_TRUE(consent->activeSelf());
    run.Key(Input::Key::Back);
    // Gives a wrongly opened popup time to appear. Even one still in transition would be noticed,
    // since TopScreen is then empty and not "MenuScreen".
    run.driver.StepSeconds(0.5f);
    EXPECT_TRUE(consent->activeSelf());
    EXPECT_EQ(TopScreen(run.game), "MenuScreen");
    Press(run.scene, "AcceptButton");
    // The same key now reaches the menu, which proves that the open question had held it back and
    // that the key was not simply dead.
    run.Key(Input::Key::Back);
    EXPECT_TRUE(run.Shown("QuitPopup"));
}

// The open colour picker takes the back input for itself: it closes and leaves the set-up
// screen and the slots as they were; the next back input leaves the screen as before.
TEST(NavigationTest, TheBackInputClosesTheOpenPickerOnly) {
    Game run;
    Press(run.scene, "CustomGameButton");
    ASSERT_TRUE(run.Shown("ConfigScreen"));
    Platform::GameObject* picker = run.scene.Find("ConfigScreen")->FindChild("TemplatePicker");
    ASSERT_NE(picker, nullptr);
    const auto* slots = run.scene.Find("TemplateSlots")
                            ->GetComponent<Orvel::Game::ZoneControl::PlayerTemplateSelector>();
    const auto chosen = slots->GetPlayerTemplates();
    Press(run.scene, "Slot 1");
    run.driver.Step(1);
    ASSERT_TRUE(picker->activeInHierarchy());

    run.Key(Input::Key::Escape);
    run.driver.Step(5);
    EXPECT_FALSE(picker->activeInHierarchy());
    EXPECT_EQ(TopScreen(run.game), "ConfigScreen");
    EXPECT_EQ(slots->GetPlayerTemplates(), chosen);

    run.Key(Input::Key::Back);
    EXPECT_TRUE(run.Shown("MenuScreen"));
}

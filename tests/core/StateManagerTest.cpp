/*
 * Runs a StateManager and a ScreenManager together in a headless scene and checks which hooks run,
 * in which order, and which screen ends up visible. A test adds screens and states while the scene
 * build is open, usually picks a start state, then calls Start(), which closes the build. A change
 * moves the state pointers at once, while the screens follow as frames are stepped. The last tests
 * check AdsConfig alone, over ten departures per rule.
 */
#include "core/StateManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/AdsConfig.h"
#include "core/State.h"
#include "core/StateButton.h"
#include "core/StateComponent.h"
#include "core/screens/BaseScreen.h"
#include "core/screens/Popup.h"
#include "core/screens/ScreenManager.h"
#include "platform/HeadlessDriver.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace Orvel::Core {
namespace {

using ScreenSystem::BaseScreen;
using ScreenSystem::ScreenManager;
using Priority = ScreenManager::LayerPriority;
using Calls = std::vector<std::string>;

// A screen stack and a state machine over it; the hooks of every state record their calls.
class StateManagerTest : public ::testing::Test {
protected:
    // The clock is static and outlives a test, so it is reset before anything is built. Components
    // are added while the build is open, so tests can still fill in their fields.
    StateManagerTest() {
        Platform::Time::Reset();
        build.emplace(scene);
        Platform::GameObject* screensRoot = scene.CreateObject("Screens");
        screens = screensRoot->AddComponent<ScreenManager>();
        states = scene.CreateObject("States")->AddComponent<StateManager>();
    }

    template <class T = BaseScreen>
    T* AddScreen(const std::string& name, Priority priority = Priority::Normal) {
        Platform::GameObject* object = scene.CreateObject(name, screens->gameObject());
        scene.CreateObject(name + "Backdrop", object);
        scene.CreateObject(name + "Window", object);
        T* screen = object->AddComponent<T>();
        screen->layerPriority = priority;
        return screen;
    }

    // The recording hooks are added first, so a listener that a test adds later runs after the
    // call is recorded. The returned reference points into the component's own data, and tests
    // compare its address with currentState and previousState.
    State& AddState(States state, BaseScreen* panel = nullptr) {
        auto* component = scene.CreateObject(StatesName(state), states->gameObject())
                              ->AddComponent<StateComponent>();
        State& data = component->data;
        data.name = StatesName(state);
        data.state = state;
        data.panel = panel;
        data.onStart.AddAuthoredListener(
            [this, state] { calls.push_back("enter " + StatesName(state)); });
        data.onComplete.AddAuthoredListener(
            [this, state] { calls.push_back("leave " + StatesName(state)); });
        return data;
    }

    // Call it once, after the screens, states and startState are set; on return the start state's
    // enter hook has run.
    void Start() {
        states->UpdateStates();
        build.reset();
    }

    void Pass() { driver.StepSeconds(ScreenManager::kLoopSeconds); }
    States Current() const {
        return states->currentState ? states->currentState->state : States::none;
    }
    static bool Active(const BaseScreen* screen) { return screen->gameObject()->activeSelf(); }

    Platform::Scene scene;
    Platform::HeadlessDriver driver{scene, 0.02f};
    std::optional<Platform::SceneBuild> build;
    ScreenManager* screens = nullptr;
    StateManager* states = nullptr;
    Calls calls;
};

TEST_F(StateManagerTest, TheStartStateIsEnteredOnceWithItsScreen) {
    BaseScreen* menu = AddScreen("Menu");
    AddState(States::MainMenu, menu);
    states->startState = States::MainMenu;
    states->useDebugLogs = true;
    Platform::CaptureLog log;
    Start();

    EXPECT_EQ(calls, (Calls{"enter MainMenu"}));
    EXPECT_EQ(log.Texts(Platform::LogLevel::Info),
              (std::vector<std::string>{"State changed: none => MainMenu"}));
    EXPECT_EQ(states->previousState, nullptr);
    Pass();
    EXPECT_EQ(screens->Current, menu);
    EXPECT_EQ(StateManager::instance(), states);
}

// Shop has no record here. The leaving steps still run: MainMenu's hook is called and its screen
// hidden, yet currentState stays on MainMenu and previousState now points at it too.
TEST_F(StateManagerTest, AStateWithoutARecordLeavesTheCurrentOneAfterItsLeavingSteps) {
    BaseScreen* menu = AddScreen("Menu");
    State& mainMenu = AddState(States::MainMenu, menu);
    screens->defaultScreen = menu;
    states->startState = States::MainMenu;
    Start();

    states->ChangeState(States::Shop);
    EXPECT_EQ(calls, (Calls{"enter MainMenu", "leave MainMenu"}));
    EXPECT_EQ(states->currentState, &mainMenu);
    EXPECT_EQ(states->previousState, &mainMenu);
    Pass();
    EXPECT_EQ(screens->Current, nullptr);
    EXPECT_FALSE(Active(menu));
}

// ChangeStateNow moves currentState without running hooks, and previousState is still null after
// it. The next ChangeState leaves whatever is current, so "leave Game" is recorded with no "leave
// MainMenu" or "enter Game" before it.
TEST_F(StateManagerTest, ASilentChangeDecidesWhichStateIsLeftNext) {
    AddState(States::MainMenu);
    State& game = AddState(States::Game);
    AddState(States::Pause);
    states->startState = States::MainMenu;
    Start();

    states->ChangeStateNow(States::Game);
    EXPECT_EQ(states->currentState, &game);
    EXPECT_EQ(states->previousState, nullptr);
    states->ChangeState(States::Pause);
    EXPECT_EQ(calls, (Calls{"enter MainMenu", "leave Game", "enter Pause"}));
    EXPECT_EQ(states->previousState, &game);
}

TEST_F(StateManagerTest, ReenteringTheCurrentStateLeavesAndEntersItAgain) {
    State& menu = AddState(States::MainMenu);
    menu.adsConfig.showAdsByCount = true;
    int adverts = 0;
    states->onAdsRequest.AddListener([&adverts] { ++adverts; });
    states->startState = States::MainMenu;
    Start();
    // Drops the enter call made by Start, so ten changes of two calls each give exactly 20.
    calls.clear();

    for (int departure = 1; departure <= 10; ++departure) {
        states->ChangeState(States::MainMenu);
    }
    EXPECT_EQ(calls.size(), 20u);
    EXPECT_EQ(calls[0], "leave MainMenu");
    EXPECT_EQ(calls[1], "enter MainMenu");
    // Each change counts as one departure; with the step left at its default, ten of them give two
    // requests.
    EXPECT_EQ(adverts, 2);
    EXPECT_EQ(states->previousState, &menu);
}

// The nested change runs to its end inside NewGame's start hook: "enter NewGame" is recorded, then
// the listener leaves NewGame and enters Game. When the outer change resumes, it must not put
// NewGame back as the current state.
TEST_F(StateManagerTest, AChangeInsideAHookCompletesFirst) {
    AddState(States::MainMenu);
    State& newGame = AddState(States::NewGame);
    AddState(States::Game);
    newGame.onStart.AddListener([this] { states->ChangeState(States::Game); });
    states->startState = States::MainMenu;
    Start();

    states->ChangeState(States::NewGame);
    EXPECT_EQ(calls, (Calls{"enter MainMenu", "leave MainMenu", "enter NewGame", "leave NewGame",
                            "enter Game"}));
    EXPECT_EQ(Current(), States::Game);
    EXPECT_EQ(states->previousState, &newGame);
}

TEST_F(StateManagerTest, TheEnteredScreenShowsOnlyWhenTheLeftStateHidNone) {
    BaseScreen* menu = AddScreen("Menu");
    BaseScreen* hud = AddScreen("Hud");
    AddState(States::MainMenu, menu);
    AddState(States::NewGame);
    AddState(States::Game, hud);
    screens->defaultScreen = menu;
    states->startState = States::MainMenu;
    Start();

    // The hide of the menu is pending, so the show of the game's screen is dropped.
    states->ChangeState(States::Game);
    // Two passes show that the request is gone, not merely late.
    Pass();
    Pass();
    EXPECT_EQ(screens->Current, nullptr);
    EXPECT_FALSE(Active(menu));
    EXPECT_FALSE(Active(hud));

    // NewGame has no panel, so leaving it hides nothing and the show of the hud goes through. The
    // pass in between lets the work of the change to NewGame finish first.
    states->ChangeState(States::NewGame);
    Pass();
    states->ChangeState(States::Game);
    Pass();
    EXPECT_EQ(screens->Current, hud);
}

// Set makes Shop current without running hooks, while Activate makes a full change and so leaves
// Shop first. No startState is set, which is why no enter call comes before that.
TEST_F(StateManagerTest, StateButtonsAskTheLiveManager) {
    AddState(States::MainMenu);
    State& shop = AddState(States::Shop);
    Platform::GameObject* object = scene.CreateObject("ShopButton");
    auto* button = object->AddComponent<StateButton>();
    button->state = States::Shop;
    Start();

    button->Set();
    EXPECT_EQ(states->currentState, &shop);
    EXPECT_TRUE(calls.empty());
    button->state = States::MainMenu;
    button->Activate();
    EXPECT_EQ(calls, (Calls{"leave Shop", "enter MainMenu"}));

    scene.Destroy(states->gameObject());
    scene.FlushDestroyed();
    button->Activate();  // no manager: nothing happens
    EXPECT_EQ(StateManager::instance(), nullptr);
}

// The game scene's wiring: full-screen states bring their screen through HideAllAndShow and
// carry no panel; the pause popup is the pause state's panel, over the game's screen.
TEST_F(StateManagerTest, AWholeRunMovesThroughItsScreens) {
    BaseScreen* menu = AddScreen("Menu");
    BaseScreen* hud = AddScreen("Hud");
    auto* pause = AddScreen<ScreenSystem::Popup>("PausePopup", Priority::Popup);
    BaseScreen* finish = AddScreen("Finish");
    auto showAll = [this](State& state, BaseScreen* screen) {
        state.onStart.AddAuthoredListener([this, screen] { screens->HideAllAndShow(screen); });
    };
    showAll(AddState(States::MainMenu), menu);
    // NewGame moves on from its own start hook, so the step that requests it ends in Game.
    AddState(States::NewGame).onStart.AddAuthoredListener([this] {
        states->ChangeState(States::Game);
    });
    showAll(AddState(States::Game), hud);
    AddState(States::Pause, pause).onStart.AddAuthoredListener([] {
        Platform::Time::timeScale(0.0f);
    });
    // Game is set silently: a full change would run its start hook, and with it HideAllAndShow,
    // for a screen that already lies under the popup.
    AddState(States::Resume).onStart.AddAuthoredListener([this] {
        Platform::Time::timeScale(1.0f);
        states->ChangeStateNow(States::Game);
    });
    showAll(AddState(States::Finish), finish);
    states->startState = States::MainMenu;
    Start();
    Pass();
    ASSERT_EQ(screens->Current, menu);

    struct Step {
        States request;
        BaseScreen* screen;
        States state;
        BaseScreen* visibleBelow;
    };
    // The order matters: each row starts from where the one before ended, so Resume needs Pause,
    // and Pause needs Game.
    const std::vector<Step> run = {
        {States::NewGame, hud, States::Game, nullptr},
        {States::Pause, pause, States::Pause, hud},
        {States::Resume, hud, States::Game, nullptr},
        {States::Finish, finish, States::Finish, nullptr},
        {States::MainMenu, menu, States::MainMenu, nullptr},
    };
    for (const Step& step : run) {
        SCOPED_TRACE(StatesName(step.request));
        states->ChangeState(step.request);
        // Long enough for the popup's animations, on real time while the game clock stands.
        driver.StepSeconds(1.0f);
        EXPECT_EQ(Current(), step.state);
        EXPECT_EQ(screens->Current, step.screen);
        EXPECT_FALSE(step.screen->Transition());
        // With visibleBelow null the second comparison matches no screen, so only the top one may
        // be active; in the Pause step both the popup and the hud must be. The cast gives the list
        // a single element type.
        for (BaseScreen* screen : {menu, hud, static_cast<BaseScreen*>(pause), finish}) {
            EXPECT_EQ(Active(screen), screen == step.screen || screen == step.visibleBelow)
                << screen->name();
        }
    }
}

struct AdsCase {
    std::string name;
    bool onComplete;
    bool countFirst;
    bool byCount;
    int step;
    std::vector<int> requestsPerDeparture;  // departures 1 to 10
    int counterAfter;
};

class AdsConfigTest : public ::testing::TestWithParam<AdsCase> {};

// One config serves all ten calls, since the count is carried in showAdsByCountStepCurrent from
// one Apply to the next.
TEST_P(AdsConfigTest, CountsDepartures) {
    const AdsCase& c = GetParam();
    AdsConfig config;
    config.showAdsOnComplete = c.onComplete;
    config.showAdsOnCompleteCount = c.countFirst;
    config.showAdsByCount = c.byCount;
    config.showAdsByCountStep = c.step;
    std::vector<int> requests;
    for (int departure = 1; departure <= 10; ++departure) {
        requests.push_back(config.Apply());
    }
    EXPECT_EQ(requests, c.requestsPerDeparture);
    EXPECT_EQ(config.showAdsByCountStepCurrent, c.counterAfter);
}

// CountedFirst asks at departures 4 and 9, one earlier than the 5 and 10 of EveryFifth, though its
// counter also ends at 10. BothRules adds one request per departure to the counted ones, giving 2
// at departures 5 and 10. Without showAdsByCount the counter stays at 0; with a step of 0 it still
// runs to 10 but never matches.
INSTANTIATE_TEST_SUITE_P(
    Rules, AdsConfigTest,
    ::testing::Values(
        AdsCase{"EveryFifth", false, false, true, 5, {0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 10},
        AdsCase{"CountedFirst", false, true, true, 5, {0, 0, 0, 1, 0, 0, 0, 0, 1, 0}, 10},
        AdsCase{"BothRules", true, false, true, 5, {1, 1, 1, 1, 2, 1, 1, 1, 1, 2}, 10},
        AdsCase{"CountedFirstWithoutCounting", false, true, false, 5, std::vector<int>(10, 0), 0},
        AdsCase{"StepZeroNeverMatches", false, false, true, 0, std::vector<int>(10, 0), 10}),
    [](const ::testing::TestParamInfo<AdsCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Orvel::Core

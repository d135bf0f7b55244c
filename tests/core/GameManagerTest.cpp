/*
 * Follows requests through the game manager to its controller, the state machine, the UI panels
 * and the stored scores. The main fixture wires a small scene by hand, and both the controller and
 * the state listeners append to one calls list, so a test can check the order of requests and
 * state entries together. Time and the current preference store are global, which is why the
 * fixtures install and reset them around each test. The last part needs no scene: it runs the
 * static data functions against a table of texts, using a fresh store for each case.
 */
#include "core/GameManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/GameManagerAccess.h"
#include "core/MyGameExample.h"
#include "core/PanelFinish.h"
#include "core/PlayerData.h"
#include "core/ScoreText.h"
#include "core/State.h"
#include "core/StateComponent.h"
#include "core/StateManager.h"
#include "core/UIPanelBase.h"
#include "platform/HeadlessDriver.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/Time.h"

namespace Orvel::Core {
namespace {

using Calls = std::vector<std::string>;
using Platform::CaptureLog;
using Platform::LogLevel;
using Type = GameManager::GameDataType;

// A controller that records the requests it receives and keeps the default reactions.
class RecordingGame : public Game {
public:
    Calls* calls = nullptr;

    // These overrides only record, so the request enters no state by itself. Win and Loose are not
    // overridden, which lets the tests below see the real state changes of Game.
    void StartGame(bool newGame) override { Record(newGame ? "StartGame new" : "StartGame"); }
    void RestartGame() override { Record("RestartGame"); }
    void ContinueGame() override { Record("ContinueGame"); }
    void StopGame() override { Record("StopGame"); }
    // Recording comes before the call to the base, so the request stands ahead of "enter Pause" in
    // the list.
    void Pause(bool showPopup) override {
        Record(showPopup ? "Pause popup" : "Pause");
        Game::Pause(showPopup);
    }
    void UnPause() override { Record("UnPause"); }
    void ResumeGame() override { Record("ResumeGame"); }

private:
    void Record(const std::string& call) const {
        if (calls) {
            calls->push_back(call);
        }
    }
};

// A core game manager with a recording controller, a state machine with the states the
// controller enters, and the finish panel on the win panel.
class GameManagerTest : public ::testing::Test {
protected:
    GameManagerTest() {
        Platform::Time::Reset();
        auto store = std::make_unique<Platform::MemoryPreferenceStore>();
        // Taken before the move, because the unique_ptr is null afterwards; the store belongs to
        // PreferenceStore from then on.
        prefs = store.get();
        Platform::PreferenceStore::SetCurrent(std::move(store));

        states = scene.CreateObject("States")->AddComponent<StateManager>();
        for (States state : {States::NewGame, States::Game, States::Pause, States::Finish}) {
            auto* record = scene.CreateObject(StatesName(state), states->gameObject())
                               ->AddComponent<StateComponent>();
            record->data.state = state;
            // The state is captured by value, as the listener outlives this pass of the loop.
            record->data.onStart.AddAuthoredListener(
                [this, state] { calls.push_back("enter " + StatesName(state)); });
        }
        // Called once all four children exist and carry their state. Finish is created last, and
        // later tests reach it through states.back().
        states->UpdateStates();

        Platform::GameObject* root = scene.CreateObject("GameManager");
        manager = root->AddComponent<GameManager>();
        controller = root->AddComponent<RecordingGame>();
        controller->calls = &calls;
        manager->gameController = controller;
        manager->scoreText = AddText("Score");
        manager->resumeLabel = AddText("Resume");

        Platform::GameObject* winObject = scene.CreateObject("PanelWin");
        // The panel starts hidden and its fields are filled while it is inactive. Localization is
        // switched off so that titles can be compared with fixed English text.
        winObject->SetActive(false);
        manager->panelWin = winObject->AddComponent<UIPanelBase>();
        finish = winObject->AddComponent<PanelFinish>();
        finish->useLocalization = false;
        finish->textTitle = AddText("Title");
        finish->countCurrent = AddText("Current");
        finish->countTotal = AddText("Total");
    }
    // Pausing tests leave the clock stopped, and the store is shared by the whole process, so both
    // are put back for the next test.
    ~GameManagerTest() override {
        Platform::Time::Reset();
        Platform::PreferenceStore::SetCurrent(nullptr);
    }

    Platform::Text* AddText(const std::string& name) {
        return scene.CreateObject(name)->AddComponent<Platform::Text>();
    }
    States Current() const {
        return states->currentState ? states->currentState->state : States::none;
    }

    Platform::Scene scene;
    Platform::HeadlessDriver driver{scene, 0.05f};
    Platform::MemoryPreferenceStore* prefs = nullptr;
    StateManager* states = nullptr;
    GameManager* manager = nullptr;
    RecordingGame* controller = nullptr;
    PanelFinish* finish = nullptr;
    Calls calls;
};

// The argument 10 has no effect on the amount: 4 becomes 5, and the label follows at once.
TEST_F(GameManagerTest, AddScoreRaisesByOnePointWhateverItIsGiven) {
    manager->SetScore(4);
    manager->AddScore(10);
    EXPECT_EQ(manager->score, 5);
    EXPECT_EQ(manager->scoreText->text, "5");
    EXPECT_EQ(GameManager::instance(), manager);
}

TEST_F(GameManagerTest, RequestsAreLoggedByNameAndForwarded) {
    manager->useDebugLogs = true;
    CaptureLog log;
    manager->StartGame(true);
    manager->RestartGame();
    manager->ContinueGame();
    manager->StopGame();
    manager->UnPause();
    EXPECT_EQ(log.Texts(LogLevel::Info),
              (Calls{"StartGame", "RestartGame", "ContinueGame", "StopGame", "UnPause"}));
    EXPECT_EQ(calls,
              (Calls{"StartGame new", "RestartGame", "ContinueGame", "StopGame", "UnPause"}));

    // Without a controller the requests are still logged and then end quietly. Texts is read
    // without a level here, so a warning or an error would also break the comparison.
    manager->gameController = nullptr;
    log.Clear();
    manager->Win();
    manager->Pause(true);
    EXPECT_EQ(log.Texts(), (Calls{"Win", "Pause"}));
}

// With a popup wanted and a panel present, the manager stops the clock, shows the panel and raises
// its ads check once, and the controller hears nothing.
TEST_F(GameManagerTest, APausePopupPanelTakesThePauseFromTheController) {
    Platform::GameObject* pauseObject = scene.CreateObject("PanelPause");
    pauseObject->SetActive(false);
    manager->panelPause = pauseObject->AddComponent<UIPanelBase>();
    int adsChecks = 0;
    manager->panelPause->onAdsCheck.AddAuthoredListener([&adsChecks] { ++adsChecks; });

    manager->Pause(true);
    EXPECT_EQ(Platform::Time::timeScale(), 0.0f);
    EXPECT_TRUE(manager->panelPause->activeSelf());
    EXPECT_EQ(adsChecks, 1);
    EXPECT_TRUE(calls.empty());

    // Without a popup the request does go to the controller. The list holds no "enter Pause", so
    // the base reaction changes no state in this case.
    manager->Pause(false);
    EXPECT_EQ(calls, (Calls{"Pause"}));
}

TEST_F(GameManagerTest, WithoutAPausePanelTheControllerPausesWithTheFinishPanel) {
    // Seeded with another value so that the change to Pause can be seen.
    finish->state = PanelFinish::State::Loose;
    manager->Pause(true);
    EXPECT_EQ(calls, (Calls{"Pause popup", "enter Pause"}));
    EXPECT_EQ(Current(), States::Pause);
    EXPECT_EQ(finish->state, PanelFinish::State::Pause);
    EXPECT_EQ(finish->textTitle->text, "Level failed!");
}

// The listener copies the label at the moment Finish is entered, which proves the order: "42" is
// already there. As 42 beats the stored 30, the high score and the total both become 42.
TEST_F(GameManagerTest, AWinShowsAndStoresTheScoreBeforeEnteringFinish) {
    PlayerData::SetInt("HighScore", 30);
    manager->SetScore(42);
    std::string shownOnEntry;
    states->states.back()->data.onStart.AddListener(
        [this, &shownOnEntry] { shownOnEntry = finish->countCurrent->text; });

    manager->Win();
    EXPECT_EQ(Current(), States::Finish);
    EXPECT_EQ(shownOnEntry, "42");
    EXPECT_EQ(finish->state, PanelFinish::State::Win);
    EXPECT_EQ(PlayerData::GetInt("LastScore", -1), 42);
    EXPECT_EQ(PlayerData::GetInt("HighScore", -1), 42);
    EXPECT_EQ(finish->countTotal->text, "42");
}

// The order is the reverse of a win: the label is still empty on entry and filled afterwards. A
// score of 12 leaves the stored 30 alone, and the total shows that 30.
TEST_F(GameManagerTest, ALossEntersFinishBeforeTheFinishPanelIsSet) {
    PlayerData::SetInt("HighScore", 30);
    manager->SetScore(12);
    // A start value other than the empty string tells a listener that never ran from one that read
    // an empty label.
    std::string shownOnEntry = "unset";
    states->states.back()->data.onStart.AddListener(
        [this, &shownOnEntry] { shownOnEntry = finish->countCurrent->text; });

    manager->Loose();
    EXPECT_EQ(shownOnEntry, "");
    EXPECT_EQ(finish->state, PanelFinish::State::Loose);
    EXPECT_EQ(finish->countCurrent->text, "12");
    EXPECT_EQ(finish->countTotal->text, "30");
    EXPECT_EQ(PlayerData::GetInt("HighScore", -1), 30);
}

// Each digit lasts half a second and the clock stands still until the last one ends, so a
// countdown on scaled time would never move. After 1.5 seconds the clock restarts and the panel
// hides.
TEST_F(GameManagerTest, TheResumeCountdownRunsOnRealTimeWithTheClockStopped) {
    Platform::GameObject* resumeObject = scene.CreateObject("PanelResume");
    manager->panelResume = resumeObject->AddComponent<UIPanelBase>();
    manager->Pause(false);
    // Drops the "Pause" entry so that the list shows only what the resume causes.
    calls.clear();

    manager->ResumeGame();
    EXPECT_EQ(manager->resumeLabel->text, "3");
    EXPECT_EQ(Platform::Time::timeScale(), 0.0f);
    driver.StepSeconds(0.5f);
    EXPECT_EQ(manager->resumeLabel->text, "2");
    driver.StepSeconds(0.5f);
    EXPECT_EQ(manager->resumeLabel->text, "1");
    EXPECT_EQ(Platform::Time::timeScale(), 0.0f);
    EXPECT_TRUE(resumeObject->activeSelf());

    driver.StepSeconds(0.5f);
    EXPECT_EQ(Platform::Time::timeScale(), 1.0f);
    EXPECT_FALSE(resumeObject->activeSelf());
    // The controller is told one step after the clock restarts, not in the same step. The label is
    // not cleared and keeps its last digit.
    EXPECT_TRUE(calls.empty());
    driver.Step();
    EXPECT_EQ(calls, (Calls{"ResumeGame"}));
    EXPECT_EQ(manager->resumeLabel->text, "1");
}

// No driver step lies between the call and the check, so the clock is restarted inside ResumeGame
// itself, with no waiting.
TEST_F(GameManagerTest, WithoutALabelTheCountdownRestartsTheClockAtOnce) {
    manager->resumeLabel = nullptr;
    manager->Pause(false);
    manager->ResumeGame();
    EXPECT_EQ(Platform::Time::timeScale(), 1.0f);
}

// The access component is given no reference to the manager, yet its calls reach it. Unlike
// ResumeGame on the manager, this route has the clock back at 1 while the label still shows "3".
TEST_F(GameManagerTest, UnpausingThroughTheAccessLetsGameTimeRunDuringTheCountdown) {
    auto* access = scene.CreateObject("Access")->AddComponent<GameManagerAccess>();
    access->Pause();
    EXPECT_EQ(Platform::Time::timeScale(), 0.0f);
    access->UnPause();
    EXPECT_EQ(manager->resumeLabel->text, "3");
    EXPECT_EQ(Platform::Time::timeScale(), 1.0f);
}

// A negative score counts as damaged: -7 reads as 0 and one warning is logged. A valid 9 is stored
// and read back unchanged.
TEST_F(GameManagerTest, ADamagedStoredScoreReadsAsZeroWithOneWarning) {
    PlayerData::SetInt("HighScore", -7);
    CaptureLog log;
    EXPECT_EQ(manager->GetHighScore(), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    manager->SetLastScore(9);
    EXPECT_EQ(manager->GetLastScore(), 9);
}

TEST_F(GameManagerTest, ScoreTextFillsItsFormatsWhenShown) {
    PlayerData::SetInt("HighScore", 90);
    PlayerData::SetInt("LastScore", 35);
    manager->SetScore(40);
    Platform::GameObject* object = scene.CreateObject("ScoreText");
    // Kept inactive while the fields are set, because the texts are filled on activation.
    object->SetActive(false);
    auto* texts = object->AddComponent<UIControls::ScoreText>();
    texts->singleText = AddText("Single");
    texts->lastText = AddText("Last");
    texts->lastFormat = "Last: {0}";

    object->SetActive(true);
    // The single text joins the current score and the high score. The characters between them are
    // a slash and the letter n, not a line break.
    EXPECT_EQ(texts->singleText->text, "40/n90");
    EXPECT_EQ(texts->lastText->text, "Last: 35");
}

TEST_F(GameManagerTest, TheTemplateRestartsItsObjectsAndClearsANewGamesScore) {
    auto* example = scene.CreateObject("Example")->AddComponent<MyGameExample>();
    Platform::GameObject* started = scene.CreateObject("Started");
    Platform::GameObject* off = scene.CreateObject("Off");
    off->SetActive(false);
    // The null entry sits in the middle on purpose: it has to be skipped, and the object after it
    // must still be switched on.
    example->objectsToStart = {started, nullptr, off};
    manager->gameController = example;
    manager->SetScore(8);

    // Starting without the new-game flag keeps the score at 8, while the restart below sets it to
    // 0.
    manager->StartGame(false);
    EXPECT_TRUE(off->activeSelf());
    EXPECT_EQ(manager->score, 8);
    manager->RestartGame();
    EXPECT_EQ(manager->score, 0);
    EXPECT_EQ(MyGameExample::instance(), example);

    // The ads action is allowed in the Game state and refused again as soon as Pause is entered.
    EXPECT_FALSE(example->useAdsAction());
    states->ChangeState(States::NewGame);
    states->ChangeState(States::Game);
    EXPECT_TRUE(example->useAdsAction());
    states->ChangeState(States::Pause);
    EXPECT_FALSE(example->useAdsAction());
}

struct DataCase {
    std::string name;
    Type type;
    std::string written;  // text given to SetGameData
    bool stored;
    std::string read;  // GetGameData afterwards
};

// Each case writes the same key "k", so every test needs its own empty store; a value left by an
// earlier case would make a refused write look stored.
class GameDataTest : public ::testing::TestWithParam<DataCase> {
protected:
    void SetUp() override {
        Platform::PreferenceStore::SetCurrent(std::make_unique<Platform::MemoryPreferenceStore>());
    }
    void TearDown() override { Platform::PreferenceStore::SetCurrent(nullptr); }
};

// A refused text must leave no key behind, return false and log one warning. Reading the missing
// key then gives the default of the kind: "0", "False" or an empty string.
TEST_P(GameDataTest, TextIsStoredAsTheTagsKindOrNotAtAll) {
    const DataCase& c = GetParam();
    CaptureLog log;
    EXPECT_EQ(GameManager::SetGameData(c.type, "k", c.written), c.stored);
    EXPECT_EQ(Platform::PreferenceStore::Current().HasKey("k"), c.stored);
    EXPECT_EQ(log.Count(LogLevel::Warning), c.stored ? 0u : 1u);
    EXPECT_EQ(GameManager::GetGameData(c.type, "k"), c.read);
}

// Numbers may have blanks and a plus sign around them, but the whole text must parse: "12a" is
// refused, and 3000000000 exceeds the int limit of 2147483647. Reading gives a normal form, so
// "tRuE" comes back as "True", while strings keep their blanks.
INSTANTIATE_TEST_SUITE_P(
    Table, GameDataTest,
    ::testing::Values(DataCase{"IntWithBlanksAndPlus", Type::Int, " +12 ", true, "12"},
                      DataCase{"IntNegative", Type::Int, "-3", true, "-3"},
                      DataCase{"IntNotANumber", Type::Int, "abc", false, "0"},
                      DataCase{"IntTrailingText", Type::Int, "12a", false, "0"},
                      DataCase{"IntOutOfRange", Type::Int, "3000000000", false, "0"},
                      DataCase{"FloatShortest", Type::Float, "0.5", true, "0.5"},
                      DataCase{"FloatNotFinite", Type::Float, "nan", false, "0"},
                      DataCase{"BoolAnyCase", Type::Bool, "tRuE", true, "True"},
                      DataCase{"BoolFalse", Type::Bool, "False", true, "False"},
                      DataCase{"BoolDigit", Type::Bool, "1", false, "False"},
                      DataCase{"StringAsIs", Type::String, " any text ", true, " any text "},
                      DataCase{"UnknownTag", static_cast<Type>(9), "1", false, ""}),
    [](const ::testing::TestParamInfo<DataCase>& info) { return info.param.name; });

// A bool is read from an integer under the same key and has to equal 1, so 2 gives "False"
// although it is not zero.
TEST_F(GameDataTest, ABoolReadsTrueOnlyForOne) {
    PlayerData::SetInt("k", 2);
    EXPECT_EQ(GameManager::GetGameData(Type::Bool, "k"), "False");
    EXPECT_EQ(GameManager::GetGameData(Type::Int, "k"), "2");
    PlayerData::SetInt("k", 1);
    EXPECT_EQ(GameManager::GetGameData(Type::Bool, "k"), "True");
}

}  // namespace
}  // namespace Orvel::Core

/*
 * Runs one parameterised test over the product of window cases and screen names. For a named
 * screen, the fixture fills the preference store, builds a GameWindow, switches the language and
 * lets the matching entry of a table drive the game to that screen by taps and keys. The object
 * that entry returns is the root handed to the size and text checks, whose findings come back as
 * lines of text. Loading goes its own way, with a scene drawn directly by the window's renderer. A
 * step that fails on the way yields a null root, which is reported as a problem too, so the test
 * has a single expectation on an empty list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "../../scenes/FinishSteps.h"
#include "GameWindowFixture.h"
#include "SdlTestSupport.h"
#include "SizeRules.h"
#include "TextChecks.h"
#include "core/State.h"
#include "core/StateManager.h"
#include "core/ads/AdsController.h"
#include "core/ads/DummyAd.h"
#include "core/ads/PolicyChecker.h"
#include "core/localization/LanguageCode.h"
#include "core/localization/LocalizationManager.h"
#include "frontend/sdl/FontLibrary.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Selectable.h"
#include "platform/Text.h"
#include "scenes/ShellLoading.h"
#include "scenes/TutorialCoach.h"

namespace ZoneControl::Frontend::Sdl::Testing {
namespace {

using Orvel::Core::LocalizationSystem::LocalizationManager;

// What a screen's opening needs: the window, and the store it starts from.
struct Opening {
    // Runs on the store after currentLang has been written and before any input is sent.
    std::function<void(Platform::PreferenceStore&)> prepare;
    // Brings the screen up through the game's own input; the object to measure, or null.
    std::function<Platform::GameObject*(GameWindow&)> open;
};

// The base most openings start from. The Consent opening leaves out GDPR_Accepted and the
// TutorialCard opening leaves out tutorialFinished, because those are the very things they need to
// see come up.
void Consented(Platform::PreferenceStore& store) {
    store.SetInt("GDPR_Accepted", 1);
    store.SetInt("tutorialFinished", 1);
    store.SetInt("savedMapSize", 0);
}

// Turns the yes or no of ScreenShown into the object itself, so that openings can be chained on
// null. The scene keeps ownership of what is returned.
Platform::GameObject* Shown(GameWindow& window, const std::string& screen) {
    return ScreenShown(window, screen) ? window.scene().Find(screen) : nullptr;
}

// A failed tap gives null at once, without looking for the screen; a tap that worked but led
// elsewhere gives null through Shown().
Platform::GameObject* Tapped(GameWindow& window, const std::string& button,
                             const std::string& screen) {
    return window.Tap(button) ? Shown(window, screen) : nullptr;
}

// Needs a store with no match to continue: there FastGameButton leads straight to MatchScreen,
// whereas after a match was left it leads to NewMatchPopup.
Platform::GameObject* Paused(GameWindow& window) {
    if (!Tapped(window, "FastGameButton", "MatchScreen")) {
        return nullptr;
    }
    return Tapped(window, "PauseButton", "PausePopup");
}

// A match left for the menu: the menu then offers to continue it.
Platform::GameObject* MenuWithMatchToContinue(GameWindow& window) {
    // The order is the path through the game, and || stops at the first step that fails, so a
    // later button is not tapped on the wrong screen.
    if (!Paused(window) || !Tapped(window, "PauseMenuButton", "LeaveMatchPopup") ||
        !Tapped(window, "LeaveButton", "MenuScreen")) {
        return nullptr;
    }
    // The button only proves that the offer is there; the root to measure is the whole menu.
    Platform::GameObject* resume = window.scene().Find("ContinueButton");
    return resume ? window.scene().Find("MenuScreen") : nullptr;
}

// Plays a custom match to its end, then opens the ranking. It returns null if the match can't be
// started, doesn't reach Finish within the 20000 allowed to StepUntil, or the ranking button can't
// be tapped.
Platform::GameObject* FinishRanking(GameWindow& window) {
    Platform::CaptureLog log;  // a walled-in player reports it
    if (!Tapped(window, "CustomGameButton", "ConfigScreen") || !window.Tap("StartButton")) {
        return nullptr;
    }
    auto& game = window.game();
    Platform::HeadlessDriver turns(window.scene(), 0.1f);
    const bool finished = turns.StepUntil(
        [&] {
            // The condition does work as well as testing: without this call nobody would place for
            // the human while the turns are stepped.
            FinishSteps::PlaceForTheHuman(game);
            return game.states->currentState &&
                   game.states->currentState->state == Orvel::Core::States::Finish;
        },
        20000);
    if (!finished || !Shown(window, "FinishScreen") || !window.Tap("RankingButton")) {
        return nullptr;
    }
    // A condition that is never true makes this a plain wait of 90 frames, here for the ranking to
    // settle after the tap. The other openings use the same idiom with their own counts.
    window.FramesUntil([] { return false; }, 90);
    return window.scene().Find("FinishScreen");
}

// Keeps the table's order for the test list, and its names are the keys that Problems() looks up.
// Being a function-local static, it is built on first use, and references into it stay valid for
// the whole run.
const std::vector<std::pair<std::string, Opening>>& Openings() {
    static const std::vector<std::pair<std::string, Opening>> openings{
        {"Menu", {Consented, [](GameWindow& w) { return Shown(w, "MenuScreen"); }}},
        {"ContinueOffer", {Consented, MenuWithMatchToContinue}},
        {"NewMatchPopup",
         {Consented,
          [](GameWindow& w) {
              // The popup needs a match waiting to be continued, so the fast game button is tapped
              // only after one has been left.
              return MenuWithMatchToContinue(w) ? Tapped(w, "FastGameButton", "NewMatchPopup")
                                                : nullptr;
          }}},
        {"QuitPopup",
         {Consented,
          [](GameWindow& w) {
              if (!Shown(w, "MenuScreen")) {
                  // The cast gives both returns the same type; a bare nullptr would make the
                  // lambda's deduced return types differ.
                  return static_cast<Platform::GameObject*>(nullptr);
              }
              Platform::Input::PressKey(Platform::Input::Key::Escape);
              return Shown(w, "QuitPopup");
          }}},
        {"Config",
         {Consented, [](GameWindow& w) { return Tapped(w, "CustomGameButton", "ConfigScreen"); }}},
        {"Settings",
         {Consented, [](GameWindow& w) { return Tapped(w, "SettingsButton", "SettingsScreen"); }}},
        {"Records",
         {Consented, [](GameWindow& w) { return Tapped(w, "RecordsButton", "RecordsScreen"); }}},
        {"Shop", {Consented, [](GameWindow& w) { return Tapped(w, "ShopButton", "ShopScreen"); }}},
        {"Advert",
         {Consented,
          [](GameWindow& w) -> Platform::GameObject* {
              if (!Tapped(w, "ShopButton", "ShopScreen") || !w.Tap("WatchCoinsButton")) {
                  return nullptr;
              }
              // The advert has no screen name to wait for, so it gets 30 frames and is then
              // checked directly: no controller, no banner or an inactive banner all count as not
              // opened.
              w.FramesUntil([] { return false; }, 30);
              auto* ads = Orvel::Core::AdsSystem::AdsController::instance();
              auto* advert = ads ? ads->fullbanner.get() : nullptr;
              return advert && advert->gameObject()->activeInHierarchy() ? advert->gameObject()
                                                                         : nullptr;
          }}},
        {"Consent",
         {[](Platform::PreferenceStore& store) { store.SetInt("tutorialFinished", 1); },
          [](GameWindow& w) -> Platform::GameObject* {
              auto& game = w.game();
              // The policy pointer is tested first because the condition may run before it is set.
              const bool up = w.FramesUntil(
                  [&] { return game.policy && game.policy->policyPanel->activeInHierarchy(); },
                  120);
              // Runs 60 more frames after the panel becomes active, so it is not measured in its
              // first moment.
              w.FramesUntil([] { return false; }, 60);
              return up ? game.policy->policyPanel : nullptr;
          }}},
        {"TutorialCard",
         {[](Platform::PreferenceStore& store) { store.SetInt("GDPR_Accepted", 1); },
          [](GameWindow& w) -> Platform::GameObject* {
              // The coach is fetched before the tap, since the wait below asks it which step it
              // shows.
              auto* coach = w.scene().FindFirst<Scenes::TutorialCoach>();
              if (!coach || !w.Tap("FastGameButton")) {
                  return nullptr;
              }
              // The card counts as open only at the Roll step, which has up to 240 frames to
              // arrive.
              const bool up =
                  w.FramesUntil([&] { return coach->shown() == Scenes::TutorialCoach::Roll; }, 240);
              w.FramesUntil([] { return false; }, 30);
              return up ? coach->card : nullptr;
          }}},
        {"Match",
         {Consented, [](GameWindow& w) { return Tapped(w, "FastGameButton", "MatchScreen"); }}},
        {"Pause", {Consented, Paused}},
        {"LeaveMatchPopup",
         {Consented,
          [](GameWindow& w) {
              return Paused(w) ? Tapped(w, "PauseMenuButton", "LeaveMatchPopup") : nullptr;
          }}},
        {"RestartMatchPopup",
         {Consented,
          [](GameWindow& w) {
              return Paused(w) ? Tapped(w, "PauseRestartButton", "RestartMatchPopup") : nullptr;
          }}},
        {"FinishRanking",
         {[](Platform::PreferenceStore& store) {
              Consented(store);
              store.SetInt("savedTotal", 2);
              store.SetInt("savedSplit", 1);
          },
          FinishRanking}},
    };
    return openings;
}

using SizeCase = std::tuple<WindowCase, std::string>;

// The four supported shapes, and a phone of 390 x 844 CSS px at three pixels to the CSS pixel
// held either way: much longer than 16:9.
std::vector<WindowCase> SizeWindows() {
    // Width comes first. The phone is 390 x 3 = 1170 by 844 x 3 = 2532, a ratio of about 2.16
    // against 1.78 for 16:9. Six shapes in two languages make 12 window cases.
    constexpr std::pair<int, int> kShapes[] = {{540, 960},  {720, 1280},  {1080, 2400},
                                               {1280, 720}, {1170, 2532}, {2532, 1170}};
    std::vector<WindowCase> windows;
    for (const char* language : {"English", "Russian"}) {
        for (const auto& [width, height] : kShapes) {
            windows.push_back({width, height, language});
        }
    }
    return windows;
}

// Gives names such as Menu_540x960English. The language has to be part of it, as the same screen
// and shape occur once per language and test names must be unique.
std::string SizeCaseName(const ::testing::TestParamInfo<SizeCase>& info) {
    const WindowCase& c = std::get<0>(info.param);
    return std::get<1>(info.param) + "_" + std::to_string(c.width) + "x" +
           std::to_string(c.height) + c.language;
}

std::vector<std::string> ScreenNames() {
    std::vector<std::string> names;
    for (const auto& [name, opening] : Openings()) {
        names.push_back(name);
    }
    // Loading has no entry in Openings(), so it is added by hand; Problems() must catch this name
    // before its lookup.
    names.push_back("Loading");
    return names;
}

// Every screen and popup of the game at every window shape, in both languages: every control
// that takes a tap and every text is big enough for the window, and every text is drawn whole.
class ScreenSizeRulesTest : public ::testing::TestWithParam<SizeCase> {
protected:
    // Without the font the case is skipped rather than failed. TearDown() still runs then, with no
    // window made.
    void SetUp() override {
        if (FontLibrary::FindFontFile(false).empty()) {
            GTEST_SKIP() << "DejaVu Sans is not installed (package fonts-dejavu-core)";
        }
    }
    // The picture has to be saved before the window is released. Full screen and language are
    // process-wide settings, so both are put back for the tests that follow.
    void TearDown() override {
        if (HasFailure() && window && window->ok()) {
            SaveFailedPicture(window->target());
        }
        window.reset();
        Platform::Screen::SetFullScreenAvailable(false);
        LocalizationManager::SetLanguage(Orvel::Core::LocalizationSystem::LanguageCode::English);
    }

    // The problems of the screen as the game opens it; one line that says so when it does not.
    std::vector<std::string> Problems(const WindowCase& c, const std::string& screen) {
        if (screen == "Loading") {
            return LoadingProblems(c);
        }
        // The result is used without a check against end(), so any name passed in must be a key of
        // Openings().
        const auto found = std::find_if(Openings().begin(), Openings().end(),
                                        [&](const auto& entry) { return entry.first == screen; });
        const Opening& opening = found->second;
        // As on the desktop and in most browsers: the settings offer full screen, their
        // longest list.
        Platform::Screen::SetFullScreenAvailable(true);
        window = std::make_unique<GameWindow>(c.width, c.height, 5,
                                              [&](Platform::PreferenceStore& store) {
                                                  store.SetString("currentLang", c.language);
                                                  opening.prepare(store);
                                              });
        // The error is returned as a problem, so the case fails with its text instead of going on
        // with an unusable window.
        if (!window->ok()) {
            return {window->error()};
        }
        // The stored language is read by the first scene of a process only; every case speaks
        // its own, whichever ran before it.
        Orvel::Core::LocalizationSystem::LocalizationManager::SetLanguage(
            Orvel::Core::LocalizationSystem::ParseLanguageCode(c.language).value());
        window->Frame();
        const Platform::GameObject* root = opening.open(*window);
        if (!root) {
            return {screen + " did not open"};
        }
        // One more frame after the opening, so that the shot and the checks see the screen as last
        // drawn.
        window->Frame();
        SaveShot(*window, screen + "_" + std::to_string(c.width) + "x" + std::to_string(c.height) +
                              c.language);
        // Both checks walk the same root, and their findings are joined so that one run reports
        // size and drawing problems together.
        std::vector<std::string> problems = SizeProblems(*root, c.width, c.height);
        for (std::string& problem : TextProblems(window->renderer(), *root)) {
            problems.push_back(std::move(problem));
        }
        return problems;
    }

    // The loading screen is a scene of its own, before the game's; its texts are read once the
    // tables are.
    std::vector<std::string> LoadingProblems(const WindowCase& c) {
        // Built beside the game's scene, the loading screen leaves the game's scene without its
        // screen manager when it goes, which says so; the program builds it alone.
        quiet = std::make_unique<Platform::CaptureLog>();
        window = std::make_unique<GameWindow>(c.width, c.height, 5, [&](auto& store) {
            store.SetString("currentLang", c.language);
            Consented(store);
        });
        if (!window->ok()) {
            return {window->error()};
        }
        Platform::Scene loading;
        // Its first step reads the tables; the frame after it draws their words.
        Scenes::ShellLoading* shell = Scenes::ShellLoading::Build(loading, 0);
        // The step is run by hand, as nothing here advances this scene; the Render() call below is
        // its only drawing.
        shell->steps.front().run();
        window->renderer().Render(loading);
        const Platform::GameObject* root = loading.Find("LoadingScreen");
        std::vector<std::string> problems = SizeProblems(*root, c.width, c.height);
        for (std::string& problem : TextProblems(window->renderer(), *root)) {
            problems.push_back(std::move(problem));
        }
        const std::string title = root->FindChild("Title")->GetComponent<Platform::Text>()->text;
        // Compares with the table's entry rather than a fixed word, so the same check serves both
        // languages.
        if (title != LocalizationManager::Localize("Menu/Title")) {
            problems.push_back("the loading title \"" + title + "\" is not the menu's title");
        }
        return problems;
    }

    std::unique_ptr<Platform::CaptureLog> quiet;  // outlives the window
    // A member rather than a local of Problems(), so that TearDown() can still save its picture
    // after the expectation has failed.
    std::unique_ptr<GameWindow> window;
};

// Gathers all problems into one message, each on its own line after the screen's name, so a
// failure shows the full list and not just the first.
TEST_P(ScreenSizeRulesTest, ControlsAndTextsAreBigEnoughAndDrawnWhole) {
    const auto& [c, screen] = GetParam();
    const std::vector<std::string> problems = Problems(c, screen);
    std::ostringstream report;
    for (const std::string& problem : problems) {
        report << "\n  " << screen << ": " << problem;
    }
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << report.str();
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenSizeRulesTest,
                         ::testing::Combine(::testing::ValuesIn(SizeWindows()),
                                            ::testing::ValuesIn(ScreenNames())),
                         SizeCaseName);

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl::Testing

/*
 * Drives a screen manager through its requests and checks the stack, the current screen,
 * visibility, touches and the order of events. Show and Hide only record a request or change the
 * stack; a later pass of the manager's loop makes the top screen current, so most tests issue a
 * request, call Pass() and then look. Screens are added before Start(), which ends the scene build
 * and shows the default screen if there is one.
 */
#include "core/screens/ScreenManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "core/screens/BaseScreen.h"
#include "core/screens/CancelTrigger.h"
#include "platform/Button.h"

namespace Orvel::ScreenSystem::Testing {
namespace {

using Stack = std::vector<BaseScreen*>;

class ScreenManagerTest : public ScreenFixture {};

TEST_F(ScreenManagerTest, TheDefaultScreenIsShownAsTheManagerStarts) {
    BaseScreen* menu = Add("Menu");
    BaseScreen* other = Add("Other");
    manager->defaultScreen = menu;
    Start();

    EXPECT_EQ(manager->Current, menu);
    EXPECT_TRUE(Active(menu));
    EXPECT_TRUE(menu->isInit);
    EXPECT_FALSE(Active(other));
    // The default screen is already current when Start() returns, with no pass needed and no
    // request left over.
    EXPECT_FALSE(manager->pending());
    EXPECT_EQ(events, (std::vector<std::string>{"show Menu"}));
    // Touches are checked one step later than visibility.
    driver.Step(1);
    EXPECT_TRUE(CatchesTouches(menu));
    EXPECT_EQ(ScreenManager::instance(), manager);
}

TEST_F(ScreenManagerTest, ASecondShowWhileOneIsPendingIsDroppedUnlessForced) {
    BaseScreen* a = Add("A");
    BaseScreen* b = Add("B");
    Start();

    manager->Show(a);
    // A is still waiting for its pass, so this request is dropped and B never reaches the stack.
    manager->Show(b);
    EXPECT_EQ(manager->stack(), (Stack{a}));
    Pass();
    EXPECT_EQ(manager->Current, a);

    manager->Hide();
    // The pending Hide() would block a plain Show; the force flag gets B in. A stays on the stack
    // until the pass, which then removes it and shows B together.
    manager->ShowScreen(b, true);
    EXPECT_EQ(manager->stack(), (Stack{a, b}));
    Pass();
    EXPECT_EQ(manager->Current, b);
    EXPECT_EQ(manager->stack(), (Stack{b}));
    EXPECT_FALSE(Active(a));
}

TEST_F(ScreenManagerTest, TheStackIsOrderedByPriorityNewestLastAmongEquals) {
    BaseScreen* alert = Add("Alert", Priority::Alert);
    BaseScreen* low = Add("Low", Priority::Low);
    BaseScreen* popup = Add("Popup", Priority::Popup);
    BaseScreen* first = Add("First");
    BaseScreen* second = Add("Second");
    Start();

    // Forcing lets five requests follow each other without a pass between. The stack grows as
    // first; first, alert; first, popup, alert; low, first, popup, alert; and second then goes in
    // right after first, its equal.
    for (BaseScreen* screen : {first, alert, popup, low, second}) {
        manager->ShowScreen(screen, true);
    }
    EXPECT_EQ(manager->stack(), (Stack{low, first, second, popup, alert}));
}

TEST_F(ScreenManagerTest, ALowerScreenWaitsBelowThePopupUntilThePopupGoes) {
    BaseScreen* popup = Add("Popup", Priority::Popup);
    BaseScreen* c = Add("C");
    manager->defaultScreen = popup;
    Start();

    // C goes in below the popup. The top does not change, so nothing becomes pending and the pass
    // leaves C inactive.
    manager->Show(c);
    EXPECT_EQ(manager->stack(), (Stack{c, popup}));
    EXPECT_FALSE(manager->pending());
    Pass();
    EXPECT_EQ(manager->Current, popup);
    EXPECT_FALSE(Active(c));

    manager->Hide();
    Pass();
    EXPECT_EQ(manager->Current, c);
    EXPECT_TRUE(Active(c));
    EXPECT_FALSE(Active(popup));
    // The popup's hide event comes before C's show event, and C raises none while it waits below.
    EXPECT_EQ(events, (std::vector<std::string>{"show Popup", "hide Popup", "show C"}));
}

TEST_F(ScreenManagerTest, HideCurrentDecidesWhetherThePreviousScreenStaysVisible) {
    BaseScreen* base = Add("Base");
    BaseScreen* over = Add("Over", Priority::Normal, false);
    BaseScreen* covering = Add("Covering", Priority::Normal, true);
    manager->defaultScreen = base;
    Start();
    driver.Step(1);

    struct Case {
        BaseScreen* shown;
        bool previousStaysActive;
    };
    // Each round ends with Base alone on the stack again, so the second case does not depend on
    // the first.
    for (const Case& c : {Case{over, true}, Case{covering, false}}) {
        SCOPED_TRACE(c.shown->name());
        manager->Show(c.shown);
        Pass();
        ASSERT_EQ(manager->Current, c.shown);
        EXPECT_EQ(Active(base), c.previousStaysActive);
        // The covered screen loses its touches even when it stays visible.
        EXPECT_FALSE(CatchesTouches(base));

        // Removing the screen on top gives the screen below its touches back.
        manager->Hide();
        Pass();
        ASSERT_EQ(manager->Current, base);
        EXPECT_TRUE(Active(base));
        EXPECT_TRUE(CatchesTouches(base));
    }
}

TEST_F(ScreenManagerTest, HideAllAndShowEndsWithOnlyTheNewScreen) {
    BaseScreen* a = Add("A");
    BaseScreen* b = Add("B");
    BaseScreen* x = Add("X");
    manager->defaultScreen = a;
    Start();
    manager->Show(b);
    Pass();
    ASSERT_EQ(manager->Current, b);

    // A and B are both on the stack here. One pass clears them and shows X, with no separate
    // Hide() for each.
    manager->HideAllAndShow("X");
    Pass();
    EXPECT_EQ(manager->Current, x);
    EXPECT_EQ(manager->stack(), (Stack{x}));
    EXPECT_FALSE(Active(a));
    EXPECT_FALSE(Active(b));
    EXPECT_TRUE(Active(x));
}

TEST_F(ScreenManagerTest, AScreenShownAgainFromBelowIsNotStackedTwice) {
    BaseScreen* game = Add("Game");
    BaseScreen* popup = Add("Popup", Priority::Popup);
    manager->defaultScreen = game;
    Start();
    manager->Show(popup);
    Pass();

    // Game is already on the stack below the popup, so it keeps its single place. A second entry
    // would make Game current again after the last Hide(), and the stack would not end empty.
    manager->Show(game);
    EXPECT_EQ(manager->stack(), (Stack{game, popup}));
    manager->Hide();
    Pass();
    EXPECT_EQ(manager->Current, game);
    manager->Hide();
    Pass();
    Pass();
    EXPECT_EQ(manager->Current, nullptr);
    EXPECT_TRUE(manager->stack().empty());
    EXPECT_FALSE(Active(game));
}

TEST_F(ScreenManagerTest, MissingScreensRaiseTheirMessages) {
    Start();
    // The cast selects the pointer version of Show, and the other calls go by screen name. The
    // calls are wrapped in functions so that one loop can check both the exception type and its
    // exact text.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[this] { manager->Show(static_cast<BaseScreen*>(nullptr)); },
         "ScreenManager: Show(BaseScreen) failed, screen is Null."},
        {[this] { manager->Show("Nowhere"); },
         "ScreenManager: Show failed. Screen with name 'Nowhere' does not exist."},
        {[this] { manager->HideAllAndShow("Nowhere"); },
         "ScreenManager: HideAllAndShow failed. Screen with name 'Nowhere' does not exist."},
    };
    for (const auto& [call, message] : cases) {
        try {
            call();
            // Records a failure without leaving the test, so the remaining calls are still tried.
            ADD_FAILURE() << "no error for: " << message;
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
    // A failed request must leave the stack as it was.
    EXPECT_TRUE(manager->stack().empty());
}

TEST_F(ScreenManagerTest, ACancelOnAnElementPressesTheScreensCancelButton) {
    BaseScreen* dialog = Add("Dialog");
    Platform::GameObject* back = scene.CreateObject("Back", dialog->gameObject());
    auto* button = back->AddComponent<Platform::Button>();
    auto* trigger = back->AddComponent<CancelTrigger>();
    dialog->cancelSelection = button;
    manager->defaultScreen = dialog;
    manager->touchMode = true;
    int presses = 0;
    button->onClick.AddListener([&presses] { ++presses; });
    Start();
    driver.Step(1);

    // The trigger sits on the Back element, but the button pressed is the one the dialog names in
    // cancelSelection. With disableCancelHandler set, the same call does nothing and the count
    // stays at 1.
    trigger->OnCancel();
    EXPECT_EQ(presses, 1);
    trigger->disableCancelHandler = true;
    trigger->OnCancel();
    EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace Orvel::ScreenSystem::Testing

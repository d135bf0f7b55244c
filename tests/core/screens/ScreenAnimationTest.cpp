/*
 * Runs the kinds of animated screen through one show and one hide, checking that the manager waits
 * for each animation, that touches are off meanwhile and that the final size or opacity is right.
 * A case supplies a factory, the two durations and a way to measure the result, so the test body
 * is the same for each kind. Separate tests cover the elements of a tweened screen and the message
 * of a popup.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ScreenFixture.h"
#include "core/screens/AnimatorScreen.h"
#include "core/screens/Popup.h"
#include "core/screens/ScreenAnimator.h"
#include "core/screens/SimpleTweenScreen.h"
#include "core/screens/TweenedScreen.h"
#include "platform/CanvasGroup.h"
#include "platform/Text.h"

namespace Orvel::ScreenSystem::Testing {
namespace {

// The factory receives the running fixture, because the screen has to be created in that fixture's
// scene before Start().
struct KindCase {
    std::string name;
    std::function<BaseScreen*(ScreenFixture&)> make;
    float showSeconds;
    float hideSeconds;
    // What the animation moves: 1 when shown, 0 when hidden.
    std::function<float(const BaseScreen*)> size;
};

// Child 0 is the backdrop and child 1 the window, in the order the fixture creates them.
float WindowScale(const BaseScreen* screen) {
    return screen->gameObject()->GetChild(1)->localScale.x;
}
float OwnScale(const BaseScreen* screen) {
    return screen->gameObject()->localScale.x;
}
float Opacity(const BaseScreen* screen) {
    return screen->GetComponent<Platform::CanvasGroup>()->alpha;
}

class ScreenAnimationTest : public ScreenFixture, public ::testing::WithParamInterface<KindCase> {
public:
    // The fixture's Add is protected and the factories are lambdas outside the class, so they need
    // this public way in.
    template <class T>
    T* AddKind(const std::string& name) {
        return Add<T>(name);
    }
};

TEST_P(ScreenAnimationTest, ShowsAndHidesOnRealTimeAndWaitsForTheAnimation) {
    const KindCase& kind = GetParam();
    BaseScreen* screen = kind.make(*this);
    int hidden = 0;
    screen->onHide.AddListener([&hidden](BaseScreen*) { ++hidden; });
    manager->defaultScreen = screen;
    Start();
    // The game clock stands, as in a pause: screens animate all the same.
    Platform::Time::timeScale(0.0f);

    // The steps land just before and just after the end of the animation. With 0.5 s to show, the
    // checks fall at 0.1, 0.4 and 0.6 s.
    driver.StepSeconds(0.1f);
    EXPECT_TRUE(screen->Transition());
    EXPECT_FALSE(CatchesTouches(screen));
    manager->Hide();  // dropped: the screen is still animating in
    driver.StepSeconds(kind.showSeconds - 0.2f);
    EXPECT_TRUE(screen->Transition());
    EXPECT_EQ(manager->Current, screen);

    driver.StepSeconds(0.2f);
    EXPECT_FALSE(screen->Transition());
    EXPECT_TRUE(CatchesTouches(screen));
    EXPECT_EQ(manager->Current, screen);
    // The Hide() made during the animation was not queued either: the screen is still on the stack
    // after it has finished.
    EXPECT_EQ(manager->stack().size(), 1u);
    // A kind with nothing to measure leaves this empty, and calling an empty std::function throws.
    if (kind.size) {
        EXPECT_FLOAT_EQ(kind.size(screen), 1.0f);
    }

    manager->Hide();
    // The request is taken up by a later pass of the manager, so the hide duration is measured
    // from the moment Current changes. From then on the screen is no longer current but stays
    // active until its animation ends.
    ASSERT_TRUE(driver.StepUntil([&] { return manager->Current != screen; }, 10));
    EXPECT_TRUE(Active(screen));
    EXPECT_TRUE(screen->Transition());
    EXPECT_FALSE(CatchesTouches(screen));
    // With 0.3 s to hide, the checks fall at about 0.2 and 0.4 s; onHide must fire once, and only
    // by the second.
    driver.StepSeconds(kind.hideSeconds - 0.1f);
    EXPECT_TRUE(Active(screen));
    EXPECT_EQ(hidden, 0);

    driver.StepSeconds(0.2f);
    EXPECT_FALSE(Active(screen));
    EXPECT_FALSE(screen->Transition());
    EXPECT_EQ(hidden, 1);
    if (kind.size) {
        EXPECT_FLOAT_EQ(kind.size(screen), 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ScreenAnimationTest,
    ::testing::Values(
        KindCase{"SimpleTweenScreen",
                 [](ScreenFixture& f) {
                     // The downcast holds because this suite passes its own fixture to the
                     // factory.
                     return static_cast<ScreenAnimationTest&>(f).AddKind<SimpleTweenScreen>("S");
                 },
                 0.5f, 0.3f, OwnScale},
        KindCase{"Popup",
                 [](ScreenFixture& f) {
                     return static_cast<ScreenAnimationTest&>(f).AddKind<Popup>("P");
                 },
                 0.5f, 0.3f, WindowScale},
        KindCase{"TweenedScreen",
                 [](ScreenFixture& f) {
                     return static_cast<ScreenAnimationTest&>(f).AddKind<TweenedScreen>("T");
                 },
                 0.5f, 0.5f, Opacity},
        KindCase{"AnimatorScreen",
                 [](ScreenFixture& f) {
                     auto* screen =
                         static_cast<ScreenAnimationTest&>(f).AddKind<AnimatorScreen>("A");
                     auto* animator = screen->gameObject()->AddComponent<ScreenAnimator>();
                     // These lengths must equal the two durations given with the case below, and
                     // the names must match animationIn and animationOut.
                     animator->states = {{"In", 0.4f}, {"Out", 0.25f}};
                     screen->animator = animator;
                     screen->animationIn = "In";
                     screen->animationOut = "Out";
                     return screen;
                 },
                 0.4f, 0.25f, nullptr}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return info.param.name; });

class TweenedScreenTest : public ScreenFixture {};

TEST_F(TweenedScreenTest, EveryElementPopsInFromNothing) {
    auto* screen = Add<TweenedScreen>("T");
    // Nested sits inside the backdrop, so the test also covers elements deeper than the screen's
    // direct children.
    Platform::GameObject* nested = scene.CreateObject("Nested", screen->gameObject()->GetChild(0));
    manager->defaultScreen = screen;
    Start();

    // Elements are at zero as soon as the screen is shown, while the screen object itself keeps
    // its full scale.
    EXPECT_FLOAT_EQ(nested->localScale.x, 0.0f);
    EXPECT_FLOAT_EQ(screen->gameObject()->localScale.x, 1.0f);
    // The longest delay and duration: 0.6 s and 0.7 s.
    driver.StepSeconds(1.4f);
    // Even the slowest possible element is done after 0.6 + 0.7 = 1.3 s, within the 1.4 s stepped.
    for (Platform::GameObject* element :
         {screen->gameObject()->GetChild(0), screen->gameObject()->GetChild(1), nested}) {
        EXPECT_FLOAT_EQ(element->localScale.x, 1.0f) << element->name();
    }
}

class PopupTest : public ScreenFixture {};

TEST_F(PopupTest, ShowingPutsTheMessageIntoItsText) {
    auto* popup = Add<Popup>("Ask", Priority::Popup);
    // The label is placed in the window, two levels below the popup, and is not assigned to it;
    // the popup has to find it.
    auto* text = scene.CreateObject("Label", popup->gameObject()->GetChild(1))
                     ->AddComponent<Platform::Text>();
    popup->Message = "Quit?";
    int actions = 0;
    popup->onShowAction.AddListener([&actions] { ++actions; });
    Start();

    manager->Show(popup);
    Pass();
    EXPECT_EQ(text->text, "Quit?");
    // Showing the popup does not raise onShowAction by itself.
    EXPECT_EQ(actions, 0);
}

}  // namespace
}  // namespace Orvel::ScreenSystem::Testing

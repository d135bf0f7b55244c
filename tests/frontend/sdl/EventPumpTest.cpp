#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FixtureScene.h"
#include "board/EventSystemEx.h"
#include "frontend/sdl/EventPump.h"
#include "frontend/sdl/SdlRuntime.h"
#include "platform/EventSystem.h"
#include "platform/HeadlessDriver.h"
#include "platform/Input.h"
#include "platform/Screen.h"
#include "platform/Time.h"

namespace ZoneControl::Frontend::Sdl::Testing {
namespace {

using Platform::Input;
using Platform::Vec2;

// Drags the board as the board does: a press that is not over the interface starts a drag,
// which follows the pointer until the button is released.
class DragProbe : public Platform::Component {
public:
    bool dragging = false;
    int drags = 0;
    Vec2 from;
    Vec2 to;

protected:
    void Update() override {
        auto* events = Platform::EventSystem::current();
        if (Input::GetMouseButtonDown(0) && !(events && events->IsPointerOverGameObject())) {
            dragging = true;
            ++drags;
            from = to = Input::mousePosition();
        } else if (dragging && Input::GetMouseButton(0)) {
            to = Input::mousePosition();
        }
        if (Input::GetMouseButtonUp(0)) {
            dragging = false;
        }
    }
};

// Mouse events as SDL delivers them, through SDL's queue and the pump. The window is 100 x 200
// in window coordinates and 200 x 400 pixels, as on a high-density screen.
class EventPumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        SdlRuntime::UseHeadlessDrivers();
        runtime = std::make_unique<SdlRuntime>(0);
        ASSERT_TRUE(runtime->ok()) << runtime->error();
        Platform::Time::Reset();
        Input::Reset();
        Platform::Screen::SetSize(200, 400);
        pump.viewport({100, 200, 200, 400});
    }
    void TearDown() override {
        scene.reset();
        Input::Reset();
        runtime.reset();
    }

    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
    static void Button(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        event.button.which = which;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        Push(event);
    }
    static void Motion(int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        Push(event);
    }
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 0) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = device;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        Push(event);
    }

    // One frame as the window's loop runs it: events, the scene, then the next frame's edges.
    void Frame() {
        ASSERT_TRUE(pump.Poll());
        driver.StepFrame(1.0f / 60.0f);
    }

    std::unique_ptr<SdlRuntime> runtime;
    EventPump pump;
    std::unique_ptr<Platform::Scene> scene = std::make_unique<Platform::Scene>();
    Platform::HeadlessDriver driver{*scene};
};

TEST_F(EventPumpTest, MouseButtonIsDownThenHeldThenReleasedAtScreenPixels) {
    Button(SDL_MOUSEBUTTONDOWN, 10, 20);
    ASSERT_TRUE(pump.Poll());
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // Window (10, 20) from the top is pixel (20, 40) from the top: row 399 - 40 from the bottom.
    EXPECT_EQ(Input::mousePosition(), (Vec2{20.0f, 359.0f}));
    Input::BeginFrame();

    Motion(50, 100);
    ASSERT_TRUE(pump.Poll());
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{100.0f, 199.0f}));
    Input::BeginFrame();

    Button(SDL_MOUSEBUTTONUP, 500, -5);  // outside the window: kept at its edge
    ASSERT_TRUE(pump.Poll());
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{199.0f, 399.0f}));
}

TEST_F(EventPumpTest, TouchesGetSmallFingerIdsThatAreReusedWhenFree) {
    Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.5f);
    Finger(SDL_FINGERDOWN, 42, 0.75f, 0.5f);
    ASSERT_TRUE(pump.Poll());
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{50.0f, 199.0f}));
    Input::BeginFrame();

    Finger(SDL_FINGERUP, 9001, 0.25f, 0.5f);
    ASSERT_TRUE(pump.Poll());
    Input::BeginFrame();
    Finger(SDL_FINGERDOWN, 7, 0.5f, 0.0f);
    ASSERT_TRUE(pump.Poll());
    std::vector<int> ids;
    for (const Platform::Touch& touch : Input::touches()) {
        ids.push_back(touch.fingerId);
    }
    EXPECT_EQ(ids, (std::vector<int>{1, 0}));
}

TEST_F(EventPumpTest, CopiesOfTouchesAndOfTheMouseAndUnknownButtonsAreIgnored) {
    Button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    SDL_Event x1{};
    x1.type = SDL_MOUSEBUTTONDOWN;
    x1.button.button = SDL_BUTTON_X1;
    Push(x1);
    ASSERT_TRUE(pump.Poll());
    for (int button = 0; button < Input::kButtonCount; ++button) {
        EXPECT_FALSE(Input::GetMouseButton(button)) << button;
    }
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(EventPumpTest, LosingTheFocusLetsGoOfHeldButtonsAndTouches) {
    Button(SDL_MOUSEBUTTONDOWN, 10, 10);
    Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    ASSERT_TRUE(pump.Poll());
    Input::BeginFrame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focus);
    ASSERT_TRUE(pump.Poll());
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    ASSERT_EQ(Input::touchCount(), 2);  // the held left button and the finger
    EXPECT_EQ(Input::GetTouch(0).phase, Platform::TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, Platform::TouchPhase::Ended);
}

// The wheel as SDL reports it, normal and flipped ("natural" scrolling), summed over the frame
// and forgotten by the next; Escape and AC Back become keys, their key repeats do not.
TEST_F(EventPumpTest, WheelStepsAndBackKeysLastOneFrame) {
    auto wheel = [](int x, int y, Uint32 direction, Uint32 which = 0) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.which = which;
        event.wheel.x = x;
        event.wheel.y = y;
        event.wheel.direction = direction;
        Push(event);
    };
    auto key = [](SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.repeat = repeat;
        event.key.keysym.sym = sym;
        Push(event);
    };
    wheel(0, 2, SDL_MOUSEWHEEL_NORMAL);
    wheel(1, 1, SDL_MOUSEWHEEL_FLIPPED);
    wheel(0, 5, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID);  // a copy made from a touch
    key(SDLK_AC_BACK);
    ASSERT_TRUE(pump.Poll());
    EXPECT_EQ(Input::mouseScrollDelta(), (Vec2{-1.0f, 1.0f}));
    EXPECT_TRUE(Input::GetKeyDown(Input::Key::Back));
    EXPECT_FALSE(Input::GetKeyDown(Input::Key::Escape));

    Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), (Vec2{0.0f, 0.0f}));
    EXPECT_FALSE(Input::GetKeyDown(Input::Key::Back));

    key(SDLK_ESCAPE, 1);  // held: a repeat, not a new press
    key(SDLK_a);
    ASSERT_TRUE(pump.Poll());
    EXPECT_FALSE(Input::GetKeyDown(Input::Key::Escape));
    key(SDLK_ESCAPE);
    ASSERT_TRUE(pump.Poll());
    EXPECT_TRUE(Input::GetKeyDown(Input::Key::Escape));
    EXPECT_FALSE(Input::GetKeyDown(static_cast<Input::Key>(7)));
}

TEST_F(EventPumpTest, QuitEventEndsTheLoop) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(pump.Poll());
    EXPECT_TRUE(pump.quitRequested());
}

// A button at the top of the screen and the board below it: a tap on the button clicks it and
// never drags the board; a press on the board drags it with the pointer.
TEST_F(EventPumpTest, TapsOnTheInterfaceGoToButtonsAndDragsOnTheBoardMoveIt) {
    scene->CreateObject("EventSystem")->AddComponent<Platform::EventSystem>();
    auto* probe = scene->CreateObject("Board")->AddComponent<DragProbe>();
    InterfaceFixture ui(*scene);
    int clicks = 0;
    // Pixels 0..200 x 300..400 are window coordinates 0..100 x 0..50.
    ui.MakeButton("Roll", {0, 300, 200, 100}, {1, 1, 1, 1}, &clicks);

    Button(SDL_MOUSEBUTTONDOWN, 50, 25);
    Frame();
    // The held left button counts as a touch, so the board's own test sees the button too.
    EXPECT_TRUE(Orvel::MultiMap::EventSystemEx::IsPointerOverInterface());
    Motion(60, 30);
    Frame();
    Button(SDL_MOUSEBUTTONUP, 60, 30);
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(probe->drags, 0);

    Button(SDL_MOUSEBUTTONDOWN, 20, 150);
    Frame();
    EXPECT_FALSE(Orvel::MultiMap::EventSystemEx::IsPointerOverInterface());
    EXPECT_TRUE(probe->dragging);
    Motion(40, 160);
    Frame();
    Motion(80, 170);
    Frame();
    Button(SDL_MOUSEBUTTONUP, 80, 170);
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(probe->drags, 1);
    EXPECT_FALSE(probe->dragging);
    EXPECT_EQ(probe->from, (Vec2{40.0f, 99.0f}));
    EXPECT_EQ(probe->to, (Vec2{160.0f, 59.0f}));
}

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl::Testing

/*
 * Runs pointer input through EventSystem and checks which objects hear of it. A test places boxes
 * on a canvas, feeds touches or mouse state into the global Input, and steps the driver so that
 * the event system turns the changes into hover, press, click and drag events. Results are read
 * from click counters, from values heard by widgets, or from a journal that Recorder components
 * share, which also fixes the order across objects. Raycast queries and IsPointerOverGameObject
 * answer at once, without a step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/EventSystem.h"
#include "platform/HeadlessDriver.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PointerHandlers.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Toggle.h"
#include "platform/Tweens.h"

using namespace Platform;

namespace {

// Writes "<object>.<event>" for every pointer event it hears.
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
public:
    explicit Recorder(std::vector<std::string>* journal) : journal(journal) {}

    void OnPointerEnter(const PointerEventData& data) override {
        Note("Enter");
        // Kept so that a test can see whether a drag was already known when the pointer came in.
        draggedOnEnter = data.pointerDrag;
    }
    void OnPointerExit(const PointerEventData&) override { Note("Exit"); }
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(const PointerEventData&) override { Note("Up"); }
    void OnPointerClick(const PointerEventData&) override { Note("Click"); }
    void OnBeginDrag(const PointerEventData&) override {
        Note("BeginDrag");
        // As a dragged list item does: let the pointer reach what lies beneath.
        if (CanvasGroup* group = GetComponent<CanvasGroup>()) {
            group->blocksRaycasts = false;
        }
    }
    void OnDrag(const PointerEventData& data) override {
        Note("Drag");
        lastDragPosition = data.position;
    }
    void OnEndDrag(const PointerEventData&) override { Note("EndDrag"); }
    void OnDrop(const PointerEventData& data) override {
        Note("Drop");
        dropped = data.pointerDrag;
    }

    // Not owned. Several recorders write to the same list, and it has to outlive them.
    std::vector<std::string>* journal;
    GameObject* draggedOnEnter = nullptr;
    GameObject* dropped = nullptr;
    Vec2 lastDragPosition;

private:
    void Note(const char* event) { journal->push_back(name() + "." + event); }
};

class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clock, input and screen size are global. Setting the size here also undoes the change a
        // resizing test leaves behind.
        Time::Reset();
        Input::Reset();
        Screen::SetSize(1080, 1920);
        events = scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
        canvas = MakeCanvas("canvas", 0);
    }
    void TearDown() override { Input::Reset(); }

    Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
        GameObject* object = scene.CreateObject(name);
        object->AddComponent<RectTransform>();
        Canvas* made = object->AddComponent<Canvas>();
        made->sortingOrder = sortingOrder;
        return made;
    }

    // An image covering `box` in screen pixels (the canvas scale is 1).
    GameObject* Box(const std::string& name, Rect box, GameObject* parent = nullptr) {
        GameObject* object = scene.CreateObject(name, parent ? parent : canvas->gameObject());
        RectTransform* area = object->AddComponent<RectTransform>();
        // With anchors and pivot all at the origin corner, sizeDelta is the size itself and
        // anchoredPosition the offset of that corner from the parent's.
        area->anchorMin = area->anchorMax = area->pivot = {0, 0};
        area->sizeDelta = {box.width, box.height};
        object->AddComponent<Image>();
        // Children of a box are placed relative to the box's corner.
        Rect parentBox{};
        if (parent) {
            parentBox = parent->GetComponent<RectTransform>()->ScreenRect();
        }
        // Turns screen coordinates into an offset within the parent: a child meant for x 250 in a
        // parent starting at x 200 gets 50.
        area->anchoredPosition({box.x - parentBox.x, box.y - parentBox.y});
        return object;
    }

    Button* MakeButton(const std::string& name, Rect box, int* clicks) {
        Button* button = Box(name, box)->AddComponent<Button>();
        // The counter belongs to the test body and is captured as a pointer, so the button must
        // not be clicked after that body has ended.
        button->onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }

    // Press and release fall into separate frames, so the handlers have run for both by the time
    // this returns.
    void Tap(int finger, Vec2 at) {
        Input::BeginTouch(finger, at);
        driver.Step(1);
        Input::EndTouch(finger);
        driver.Step(1);
    }

    // Declared first: handlers may still write to it while the scene goes away.
    std::vector<std::string> journal;
    // The driver keeps a reference to the scene and so has to be declared after it.
    Scene scene;
    HeadlessDriver driver{scene, 0.1f};
    EventSystem* events = nullptr;
    Canvas* canvas = nullptr;
};

// ---- Hit testing --------------------------------------------------------------------------

enum class Setup { None, GroupLetsHitsThrough, CanvasInactive, CanvasDisabled, NotATarget };

// The touch is made with finger 3 in every row; askedFinger is the one the question is about, and
// over is the answer expected for it.
struct OverCase {
    const char* label;
    Setup setup;
    Vec2 touch;
    int askedFinger;
    bool over;
};

// Names the case in test listings instead of dumping its bytes.
[[maybe_unused]] void PrintTo(const OverCase& c, std::ostream* os) {
    *os << c.label;
}

class PointerOverTest : public EventSystemTest, public ::testing::WithParamInterface<OverCase> {};

TEST_P(PointerOverTest, AnswersForTheTouchWithThatFingerId) {
    const OverCase& c = GetParam();
    GameObject* panel = Box("panel", {100, 100, 400, 400});
    int clicks = 0;
    Button* button = MakeButton("button", {200, 200, 100, 100}, &clicks);
    button->gameObject()->SetParent(panel);
    switch (c.setup) {
        case Setup::None:
            break;
        case Setup::GroupLetsHitsThrough:
            // The group sits on the panel but also covers the button inside it, so neither is hit.
            panel->AddComponent<CanvasGroup>()->blocksRaycasts = false;
            break;
        case Setup::CanvasInactive:
            canvas->gameObject()->SetActive(false);
            break;
        case Setup::CanvasDisabled:
            canvas->enabled(false);
            break;
        case Setup::NotATarget:
            // Both images have to be switched off: the panel lies beneath the button and would be
            // hit in its place.
            panel->GetComponent<Image>()->raycastTarget = false;
            button->GetComponent<Image>()->raycastTarget = false;
            break;
    }
    // No frame is stepped after this, so the answer has to come from the current input rather than
    // from what the last update found.
    Input::BeginTouch(3, c.touch);

    EXPECT_EQ(events->IsPointerOverGameObject(c.askedFinger), c.over);
    EXPECT_FALSE(events->IsPointerOverGameObject(c.askedFinger + 1));  // no such finger
}

INSTANTIATE_TEST_SUITE_P(
    Table, PointerOverTest,
    ::testing::Values(
        OverCase{"over_the_button", Setup::None, {250, 250}, 3, true},
        OverCase{"over_the_panel_only", Setup::None, {150, 150}, 3, true},
        OverCase{"beside_everything", Setup::None, {50, 50}, 3, false},
        OverCase{"other_finger", Setup::None, {250, 250}, 4, false},
        OverCase{"group_lets_hits_through", Setup::GroupLetsHitsThrough, {250, 250}, 3, false},
        OverCase{"canvas_inactive", Setup::CanvasInactive, {250, 250}, 3, false},
        OverCase{"canvas_disabled", Setup::CanvasDisabled, {250, 250}, 3, false},
        OverCase{"not_a_raycast_target", Setup::NotATarget, {250, 250}, 3, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(EventSystemTest, MouseOverIsAnsweredFromTheMousePosition) {
    Box("panel", {0, 0, 100, 100});
    Input::SetMousePosition({50, 50});
    EXPECT_TRUE(events->IsPointerOverGameObject());
    Input::SetMousePosition({150, 50});
    EXPECT_FALSE(events->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, LaterSiblingsChildrenAndHigherCanvasesAreOnTop) {
    GameObject* back = Box("back", {0, 0, 200, 200});
    GameObject* front = Box("front", {0, 0, 200, 200});
    GameObject* child = Box("child", {0, 0, 50, 50}, back);
    EXPECT_EQ(events->RaycastTop({100, 100}), front);
    // The order is that of drawing, topmost first. A later sibling covers an earlier one together
    // with its children, so front comes before child although child lies deeper in the hierarchy.
    EXPECT_EQ(events->RaycastAll({25, 25}), (std::vector<GameObject*>{front, child, back}));

    // A canvas made later but sorted lower stays beneath.
    Canvas* lower = MakeCanvas("lower", -1);
    GameObject* under = scene.CreateObject("under", lower->gameObject());
    RectTransform* area = under->AddComponent<RectTransform>();
    // Anchors at opposite corners and no extra size stretch the image over the whole canvas, so it
    // is hit at (500, 500), where no box lies.
    area->anchorMin = {0, 0};
    area->anchorMax = {1, 1};
    area->sizeDelta = {0, 0};
    under->AddComponent<Image>();
    EXPECT_EQ(events->RaycastTop({100, 100}), front);
    EXPECT_EQ(events->RaycastTop({500, 500}), under);

    // The new order counts from the next query on, and it outranks the order in which the canvases
    // were made.
    lower->sortingOrder = 1;
    EXPECT_EQ(events->RaycastTop({100, 100}), under);
}

TEST_F(EventSystemTest, CurrentIsTheEnabledEventSystem) {
    EXPECT_EQ(EventSystem::current(), events);
    // The lookup has to drop a disabled system and find it again later, so nothing may hold on to
    // the first answer.
    events->enabled(false);
    EXPECT_EQ(EventSystem::current(), nullptr);
    events->enabled(true);
    EXPECT_EQ(EventSystem::current(), events);
}

// ---- Taps ---------------------------------------------------------------------------------

TEST_F(EventSystemTest, ATapOnAButtonRunsItsOnClickOnce) {
    int clicks = 0;
    MakeButton("button", {100, 100, 200, 100}, &clicks);

    Input::BeginTouch(0, {150, 150});
    driver.Step(1);
    EXPECT_EQ(clicks, 0);  // not on the press
    // The pointer shifts by 10 pixels each way but stays on the button, which must not spoil the
    // tap.
    Input::MoveTouch(0, {160, 140});
    driver.Step(1);
    Input::EndTouch(0);
    // More frames than the release needs, so a click repeated in later frames would show in the
    // count.
    driver.Step(3);

    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, OnlyAPressAndReleaseOverTheSameButtonIsATap) {
    int clicksA = 0;
    int clicksB = 0;
    MakeButton("a", {0, 0, 100, 100}, &clicksA);
    MakeButton("b", {200, 0, 100, 100}, &clicksB);

    Input::BeginTouch(0, {50, 50});
    driver.Step(1);
    Input::MoveTouch(0, {250, 50});
    driver.Step(1);
    Input::EndTouch(0);
    driver.Step(1);
    EXPECT_EQ(clicksA + clicksB, 0);

    // The second half is the reverse case: the release is over a button, but the press was not, so
    // nothing was armed.
    Input::BeginTouch(0, {500, 50});  // on nothing
    driver.Step(1);
    Input::MoveTouch(0, {50, 50});
    driver.Step(1);
    Input::EndTouch(0);
    driver.Step(1);
    EXPECT_EQ(clicksA + clicksB, 0);
}

TEST_F(EventSystemTest, TapsOnAnUnusableButtonAreIgnored) {
    int clicks = 0;
    Button* button = MakeButton("button", {0, 0, 100, 100}, &clicks);
    // The group sits on the canvas, an ancestor of the button, so its interactable flag has to be
    // looked up through the parents.
    CanvasGroup* group = canvas->gameObject()->AddComponent<CanvasGroup>();

    button->interactable = false;
    Tap(0, {50, 50});
    // Each obstacle is lifted before the next is set, so each tap is refused for one reason alone.
    // The last tap, with none left, shows that position and wiring were right all along.
    button->interactable = true;
    group->interactable = false;
    Tap(0, {50, 50});
    group->interactable = true;
    button->enabled(false);
    Tap(0, {50, 50});
    EXPECT_EQ(clicks, 0);

    button->enabled(true);
    Tap(0, {50, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AHitOnAButtonsLabelGoesToTheButton) {
    int clicks = 0;
    Button* button = MakeButton("button", {0, 0, 200, 100}, &clicks);
    GameObject* label = Box("label", {50, 25, 100, 50}, button->gameObject());
    label->AddComponent<Text>()->text = "Go";

    Tap(0, {100, 50});

    // The label is what the pointer hits, yet it has no click handler, so the click goes up to its
    // parent.
    EXPECT_EQ(events->RaycastTop({100, 50}), label);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, MouseClicksAndOneFrameTapsAreTapsToo) {
    int clicks = 0;
    MakeButton("button", {0, 0, 100, 100}, &clicks);

    Input::SetMousePosition({50, 50});
    Input::PressMouseButton(0);
    driver.Step(1);
    Input::ReleaseMouseButton(0);
    driver.Step(1);
    EXPECT_EQ(clicks, 1);

    // Both edges fall between two frames, so the button is already up when the event system looks.
    // The click must come from the recorded press and release, not from the held state.
    Input::PressMouseButton(0);
    Input::ReleaseMouseButton(0);
    driver.Step(1);
    EXPECT_EQ(clicks, 2);

    Input::BeginTouch(5, {50, 50});
    Input::EndTouch(5);
    driver.Step(1);
    EXPECT_EQ(clicks, 3);
}

TEST_F(EventSystemTest, TwoFingersTapTwoButtonsAtOnce) {
    int clicksA = 0;
    int clicksB = 0;
    MakeButton("a", {0, 0, 100, 100}, &clicksA);
    MakeButton("b", {200, 0, 100, 100}, &clicksB);

    Input::BeginTouch(0, {50, 50});
    Input::BeginTouch(1, {250, 50});
    driver.Step(1);
    // Finger 0 is still down. Each finger keeps its own pressed object, so this release clicks b
    // and leaves the press on a pending.
    Input::EndTouch(1);
    driver.Step(1);
    EXPECT_EQ(clicksB, 1);
    EXPECT_EQ(clicksA, 0);
    Input::EndTouch(0);
    driver.Step(1);
    EXPECT_EQ(clicksA, 1);
}

TEST_F(EventSystemTest, ATapFlipsAToggleAndSelectsIt) {
    Toggle* toggle = Box("toggle", {0, 0, 100, 100})->AddComponent<Toggle>();
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });

    Tap(0, {50, 50});
    EXPECT_EQ(events->currentSelectedGameObject(), toggle->gameObject());
    // The second tap turns the toggle off again, so the listener hears true and then false, once
    // per tap.
    Tap(0, {50, 50});
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));

    // A plain image has nothing to select; tapping it clears the selection instead of keeping the
    // toggle.
    Box("background", {400, 0, 100, 100});
    Tap(0, {450, 50});
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, AThrowingHandlerIsLoggedAndTheTapStillReachesOthers) {
    class Throws : public Component, public IPointerDownHandler {
    public:
        void OnPointerDown(PointerEventData&) override { throw std::runtime_error("broken"); }
    };
    int clicks = 0;
    Button* button = MakeButton("button", {0, 0, 100, 100}, &clicks);
    // The throwing handler shares its object with the button and hears the same press, so the
    // exception has to be caught for each handler on its own if the button is to arm.
    button->gameObject()->AddComponent<Throws>();
    CaptureLog capture;

    Tap(0, {50, 50});

    EXPECT_TRUE(capture.Contains(LogLevel::Exception, "broken"));
    EXPECT_EQ(clicks, 1);
}

// ---- Hover and drag -----------------------------------------------------------------------

TEST_F(EventSystemTest, MouseHoverEntersAndExitsTheObjectsUnderIt) {
    GameObject* outer = Box("outer", {0, 0, 300, 300});
    GameObject* inner = Box("inner", {0, 0, 100, 100}, outer);
    outer->AddComponent<Recorder>(&journal);
    inner->AddComponent<Recorder>(&journal);

    // At (200, 200) outer is entered; at (50, 50) inner is, and outer is not left, because a
    // pointer over a child is still over its parents. The move to (60, 60) changes nothing, the
    // return to (200, 200) leaves inner, and (500, 500) leaves outer.
    for (Vec2 at : {Vec2{200, 200}, Vec2{50, 50}, Vec2{60, 60}, Vec2{200, 200}, Vec2{500, 500}}) {
        Input::SetMousePosition(at);
        driver.Step(1);
    }

    EXPECT_EQ(journal,
              (std::vector<std::string>{"outer.Enter", "inner.Enter", "inner.Exit", "outer.Exit"}));
}

// A mouse at rest is not looked under again while the scene stays still; whatever way an
// object comes under it, the object is entered in the frame after.
enum class Arrival { SwitchedOn, Tweened, MovedWithTheClock, ScreenResized };

// Changes nothing until its time has come and then sets the position in every frame. While it
// waits the scene looks still, and the clock is the only sign that something may happen.
class ClockMover : public Component {
public:
    Vec2 to;
    float at = 0.0f;

protected:
    void Update() override {
        if (Time::time() >= at) {
            GetComponent<RectTransform>()->anchoredPosition(to);
        }
    }
};

class RestingPointerTest : public EventSystemTest, public ::testing::WithParamInterface<Arrival> {};

TEST_P(RestingPointerTest, EntersWhatComesUnderIt) {
    GameObject* box = Box("box", {700, 700, 100, 100});
    box->AddComponent<Recorder>(&journal);
    RectTransform* area = box->GetComponent<RectTransform>();
    // Prepares the box so that it is not yet under the mouse; the second switch then brings it
    // there.
    switch (GetParam()) {
        case Arrival::SwitchedOn:
            area->anchoredPosition({0, 0});
            box->SetActive(false);
            break;
        case Arrival::Tweened:
        case Arrival::MovedWithTheClock:
            break;
        case Arrival::ScreenResized:
            // Kept 200 pixels in from the right edge: a narrower screen brings it leftwards.
            area->anchorMin = area->anchorMax = {1, 0};
            // On a screen 1080 wide the box begins at x 880. After the resize to 250 it begins at
            // 50, exactly the mouse's x, so the left edge has to count as inside.
            area->anchoredPosition({-200, 0});
            break;
    }
    Input::SetMousePosition({50, 50});
    // Lets the pointer come to rest over nothing. Without these frames the first look under the
    // mouse could find the box, and the test would not show that a resting pointer looks again.
    driver.Step(5);
    ASSERT_TRUE(journal.empty());

    switch (GetParam()) {
        case Arrival::SwitchedOn:
            box->SetActive(true);
            break;
        case Arrival::Tweened:
            // The box slides from 700 to 0 along both axes in 0.3 s. It covers the mouse at (50,
            // 50) once x has fallen to 50 or below.
            Tweens::Value(box, 700, 0, 0.3f).OnUpdate([area](float x) {
                area->anchoredPosition({x, x});
            });
            break;
        case Arrival::MovedWithTheClock: {
            auto* mover = box->AddComponent<ClockMover>();
            // Due 0.3 s from now, about as long as the three waiting steps; the assertion after
            // them makes sure that nothing has been entered yet.
            mover->at = static_cast<float>(Time::time()) + 0.3f;
            driver.Step(3);  // the mover starts and waits, reading the clock
            ASSERT_TRUE(journal.empty());
            break;
        }
        case Arrival::ScreenResized:
            Screen::SetSize(250, 1920);
            break;
    }
    // 0.6 s, twice what the tween needs. The frames to spare would also reveal a second Enter.
    driver.Step(6);

    EXPECT_EQ(journal, (std::vector<std::string>{"box.Enter"}));
}

std::string ArrivalName(const ::testing::TestParamInfo<Arrival>& info) {
    // Indexed by the value of Arrival, so the order must match the enum: Tweened is 1 and takes
    // the second name. A new value needs its name at the same place, or the lookup reads past the
    // array.
    constexpr const char* kNames[] = {"SwitchedOn", "Tweened", "MovedWithTheClock",
                                      "ScreenResized"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Arrivals, RestingPointerTest,
                         ::testing::Values(Arrival::SwitchedOn, Arrival::Tweened,
                                           Arrival::MovedWithTheClock, Arrival::ScreenResized),
                         ArrivalName);

TEST_F(EventSystemTest, DraggingAnItemOntoAnAreaDropsItThere) {
    GameObject* item = Box("item", {0, 0, 100, 100});
    // The recorder looks for this group when the drag begins and makes the item let hits through,
    // so the pointer can find the area beneath.
    item->AddComponent<CanvasGroup>();
    Recorder* itemEvents = item->AddComponent<Recorder>(&journal);
    GameObject* area = Box("area", {500, 0, 200, 200});
    Recorder* areaEvents = area->AddComponent<Recorder>(&journal);
    // The area lies beneath the item's path: the item is drawn on top of it.
    item->SetParent(nullptr);
    // Taking the item out and putting it back makes it the last child of the canvas, and later
    // siblings are on top.
    item->SetParent(canvas->gameObject());

    Input::BeginTouch(0, {50, 50});
    driver.Step(1);
    Input::MoveTouch(0, {55, 50});  // within the drag threshold
    driver.Step(1);
    // A shift of 5 pixels stays below the threshold: no drag begins, and a move alone is not
    // reported.
    EXPECT_EQ(journal, (std::vector<std::string>{"item.Enter", "item.Down"}));

    Input::MoveTouch(0, {600, 100});
    driver.Step(1);
    Input::MoveTouch(0, {610, 100});
    driver.Step(1);
    Input::EndTouch(0);
    driver.Step(1);

    // The jump to (600, 100) first changes what is hovered and then begins the drag, all in one
    // frame. On release the item hears Up, the area gets the drop, and only then does the drag
    // end, so the drop handler can still read the dragged object. The area is left last, as the
    // touch is gone.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"item.Enter", "item.Down", "item.Exit", "area.Enter",
                                        "item.BeginDrag", "item.Drag", "item.Drag", "item.Up",
                                        "area.Drop", "item.EndDrag", "area.Exit"}));
    // The area is entered before BeginDrag is sent, so pointerDrag must already be set at that
    // point.
    EXPECT_EQ(areaEvents->draggedOnEnter, item);
    EXPECT_EQ(areaEvents->dropped, item);
    EXPECT_EQ(itemEvents->lastDragPosition, (Vec2{610, 100}));
}

TEST_F(EventSystemTest, AButtonDraggedPastTheThresholdByAParentIsNotClicked) {
    GameObject* row = Box("row", {0, 0, 400, 100});
    row->AddComponent<Recorder>(&journal);
    int clicks = 0;
    Button* button = MakeButton("button", {0, 0, 100, 100}, &clicks);
    button->gameObject()->SetParent(row);

    Input::BeginTouch(0, {50, 50});
    driver.Step(1);
    // 40 pixels exceed the threshold, although the pointer is still over the button. Without the
    // drag this release would count as a click.
    Input::MoveTouch(0, {90, 50});
    driver.Step(1);
    Input::EndTouch(0);
    driver.Step(1);

    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->pressed());
    // The button takes the press, so the row hears neither Down nor Up. It has the drag handlers
    // the button lacks, which makes it the dragged object, and with no group to let hits through
    // it also receives its own drop.
    EXPECT_EQ(journal, (std::vector<std::string>{"row.Enter", "row.BeginDrag", "row.Drag",
                                                 "row.Drop", "row.EndDrag", "row.Exit"}));
}

TEST_F(EventSystemTest, ASliderFollowsThePressAndTheDrag) {
    Slider* slider = Box("slider", {100, 0, 400, 50})->AddComponent<Slider>();
    slider->maxValue(10);
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float value) { heard.push_back(value); });

    Input::BeginTouch(0, {200, 25});
    driver.Step(1);
    Input::MoveTouch(0, {402, 25});  // a drag starts with the first move
    driver.Step(1);
    Input::MoveTouch(0, {900, 25});
    driver.Step(1);
    Input::EndTouch(0);
    driver.Step(1);

    // The slider spans x 100 to 500 and its range ends at 10. The press at 200 gives 100 / 400 *
    // 10 = 2.5, the move to 402 gives 302 / 400 * 10 = 7.55, and 900 lies beyond the right end and
    // is held at 10.
    EXPECT_EQ(heard, (std::vector<float>{2.5f, 7.55f, 10}));
}

TEST_F(EventSystemTest, ALostTouchEndsItsDragWithoutADrop) {
    GameObject* item = Box("item", {100, 100, 100, 100});
    item->AddComponent<Recorder>(&journal);
    Input::BeginTouch(0, {150, 150});
    driver.Step(1);
    // Past the threshold but still over the item, so a normal release here would have dropped the
    // item on itself.
    Input::MoveTouch(0, {180, 180});
    driver.Step(1);

    Input::Reset();  // the frontend dropped every touch
    driver.Step(1);

    // EndDrag comes before Up, the reverse of a normal release, and neither Drop nor Click
    // appears. The item still hears all three closing events, so no handler is left believing that
    // it is pressed, dragged or hovered.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"item.Enter", "item.Down", "item.BeginDrag", "item.Drag",
                                        "item.EndDrag", "item.Up", "item.Exit"}));
}

}  // namespace

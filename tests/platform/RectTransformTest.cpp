/*
 * Builds small canvas hierarchies and compares the rectangles they resolve to with figures worked
 * out by hand. RectTransformTest owns the scene and fixes the screen at 1080 x 1920; its helpers
 * add a canvas and elements below it, and the tests then read ScreenRect, WorldRect or rect. A
 * rectangle starts at its lower-left corner and y grows upwards. AnchorTest runs one check over a
 * table of anchors, while LayoutTest puts a vertical group under the canvas and has to call Layout
 * before it reads the arranged positions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/HorizontalLayoutGroup.h"
#include "platform/LayoutElement.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/VerticalLayoutGroup.h"

using namespace Platform;

namespace {

// Compares field by field, so a failure names the coordinate that is off. The tolerance is
// absolute, in whatever unit the two rectangles share (pixels or world units), and absorbs float
// rounding.
void ExpectRectNear(const Rect& actual, const Rect& expected) {
    constexpr float kTolerance = 1e-3f;
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.width, expected.width, kTolerance);
    EXPECT_NEAR(actual.height, expected.height, kTolerance);
}

// GoogleTest constructs a new fixture for each test, so the scene starts empty every time. The
// helpers hand out plain pointers into that scene, which the tests use but do not delete.
class RectTransformTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(1080, 1920); }
    // The size is set through a static call and would outlive a test that changes it, as the
    // scaler test does.
    void TearDown() override { Screen::SetSize(1080, 1920); }

    // The render mode keeps its default; tests of camera and world canvases change it afterwards.
    // A factor of 2 turns the 1080 x 1920 screen into 540 x 960 canvas units.
    Canvas* MakeCanvas(float scaleFactor) {
        GameObject* object = scene.CreateObject("canvas");
        object->AddComponent<RectTransform>();
        Canvas* canvas = object->AddComponent<Canvas>();
        canvas->scaleFactor(scaleFactor);
        return canvas;
    }

    // Anchors are fractions of the parent's rectangle, and position moves the pivot away from
    // them. Where the two anchors coincide, size is the element's own size. Where they lie apart,
    // size is added to the span between them, so 0 fills the span and a negative value insets it.
    RectTransform* MakeElement(GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                               Vec2 position, Vec2 size) {
        RectTransform* element =
            scene.CreateObject("element", parent)->AddComponent<RectTransform>();
        element->anchorMin = anchorMin;
        element->anchorMax = anchorMax;
        element->pivot = pivot;
        element->anchoredPosition(position);
        element->sizeDelta = size;
        return element;
    }

    // Lower-left anchored, lower-left pivot: position and size read as a rectangle.
    RectTransform* MakeBox(GameObject* parent, Rect box) {
        return MakeElement(parent, {0, 0}, {0, 0}, {0, 0}, {box.x, box.y}, {box.width, box.height});
    }

    Scene scene;
};

// The table fills these fields by position, so their order must match the order of the braces
// there.
struct AnchorCase {
    const char* label;
    Vec2 anchorMin;
    Vec2 anchorMax;
    Vec2 pivot;
    Vec2 position;
    Vec2 size;
    Rect screen;  // expected, with scale factor 2 on 1080 x 1920 (canvas 540 x 960 units)
};

// Names the case in test listings instead of dumping its bytes.
[[maybe_unused]] void PrintTo(const AnchorCase& c, std::ostream* os) {
    *os << c.label;
}

class AnchorTest : public RectTransformTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorTest, ResolvesAgainstTheScaledRootCanvas) {
    const AnchorCase& c = GetParam();
    Canvas* canvas = MakeCanvas(2.0f);
    RectTransform* element =
        MakeElement(canvas->gameObject(), c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
    ExpectRectNear(element->ScreenRect(), c.screen);
    // The overlay's world is the screen.
    ExpectRectNear(element->WorldRect(), c.screen);
    // rect() is in canvas units, so at factor 2 it is half as wide as the screen rectangle.
    EXPECT_NEAR(element->rect().width, c.screen.width / 2, 1e-3f);
}

// Each expected rectangle is worked out in canvas units and then doubled. For the upper right
// corner the anchor is (540, 960) and the pivot lands on (530, 950). The pivot is the element's
// own upper right corner, so its lower left is (430, 850), which gives 860, 1700 on screen.
INSTANTIATE_TEST_SUITE_P(
    Table, AnchorTest,
    ::testing::Values(
        AnchorCase{"stretched with insets",
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {0, 0},
                   {-20, -40},
                   {20, 40, 1040, 1840}},
        AnchorCase{
            "lower left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {20, 40, 200, 100}},
        AnchorCase{"upper right corner",
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-10, -10},
                   {100, 100},
                   {860, 1700, 200, 200}},
        AnchorCase{"centred",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {100, 100},
                   {440, 860, 200, 200}},
        AnchorCase{
            "bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 60}, {0, 60, 1080, 120}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here and needs unique names.
        // Just spaces are replaced, so a label with other punctuation would be rejected.
        std::string name = info.param.label;
        for (char& ch : name) {
            if (ch == ' ') {
                ch = '_';
            }
        }
        return name;
    });

TEST_F(RectTransformTest, ChildrenResolveInTheirParentAndItsScale) {
    Canvas* canvas = MakeCanvas(1.0f);
    RectTransform* parent = MakeElement(canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                        {0.5f, 0.5f}, {0, 0}, {400, 400});
    // The lower-right quarter of the parent.
    RectTransform* child =
        MakeElement(parent->gameObject(), {0.5f, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // 400 units centred on (540, 960) span x 340 to 740 and y 760 to 1160. The child's anchors
    // take the right half of the first range and the lower half of the second.
    ExpectRectNear(parent->ScreenRect(), {340, 760, 400, 400});
    ExpectRectNear(child->ScreenRect(), {540, 760, 200, 200});

    // Scaled about the parent's pivot (the screen centre).
    parent->gameObject()->localScale = {0.5f, 0.5f, 1};
    // Distances from (540, 960) halve: the left edge lies on the centre line and stays at 540,
    // while the bottom edge moves from 200 below the centre to 100 below it, at 860.
    ExpectRectNear(child->ScreenRect(), {540, 860, 100, 100});
    EXPECT_NEAR(child->rect().width, 200, 1e-3f);  // its own units are unscaled
}

TEST_F(RectTransformTest, ScreenPositionRoundTripsThroughScaledParents) {
    Canvas* canvas = MakeCanvas(2.0f);
    RectTransform* parent = MakeBox(canvas->gameObject(), {50, 100, 200, 200});
    parent->gameObject()->localScale = {1.5f, 1.5f, 1};
    RectTransform* child =
        MakeElement(parent->gameObject(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {10, 10});

    // The setter has to undo the canvas factor, the parent's scale and the anchor offset to find
    // the matching anchored position; reading it back goes through the same steps forwards.
    child->SetScreenPosition({300, 400});

    const Vec2 back = child->ScreenPosition();
    EXPECT_NEAR(back.x, 300, 1e-3f);
    EXPECT_NEAR(back.y, 400, 1e-3f);
    // 10 units times 1.5 times 2 is 30 pixels, and the centred pivot puts 15 of them on either
    // side of (300, 400).
    ExpectRectNear(child->ScreenRect(), {285, 385, 30, 30});
}

// A match of 0 takes the factor from the width alone, 1 from the height alone, and values between
// blend the two.
struct ScalerCase {
    int width;
    int height;
    float match;
    float factor;
};

TEST_F(RectTransformTest, ScalerDerivesTheFactorFromTheScreenAgainstTheReference) {
    Canvas* canvas = MakeCanvas(1.0f);
    canvas->uiScaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
    // At 2160 x 960 the width ratio is 2 and the height ratio 0.5. Halfway between them the
    // expected factor is 1, their geometric mean; a plain average would give 1.25.
    const std::vector<ScalerCase> cases{{1080, 1920, 0, 1},   {540, 960, 0, 0.5f},
                                        {2160, 1920, 0, 2},   {2160, 1920, 1, 1},
                                        {2160, 960, 0.5f, 1}, {720, 1920, 1, 1}};
    // One canvas serves all the cases, so the factor must follow the screen size and the match
    // value without any refresh call.
    for (const ScalerCase& c : cases) {
        Screen::SetSize(c.width, c.height);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-4f)
            << c.width << "x" << c.height << " match " << c.match;
    }
    // The canvas covers the screen in reference units along the matched side.
    Screen::SetSize(540, 960);
    // The match value is still 1 from the last case, so the factor is 960 / 1920 = 0.5 and the
    // canvas measures 540 / 0.5 by 960 / 0.5 units. rect() is relative to the pivot, here the
    // centre, hence the negative origin.
    ExpectRectNear(canvas->GetComponent<RectTransform>()->rect(), {-540, -960, 1080, 1920});
}

TEST_F(RectTransformTest, ScaleFactorRejectsValuesThatWouldBreakTheLayout) {
    Canvas* canvas = MakeCanvas(2.0f);
    // NaN compares false with everything, so a check for values of 0 or less would not catch it,
    // nor would it catch infinity. A refused value leaves the earlier factor in place.
    for (float bad : {0.0f, -1.0f, std::nanf(""), INFINITY}) {
        canvas->scaleFactor(bad);
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f) << bad;
    }
}

TEST_F(RectTransformTest, CameraCanvasLiesOverTheCameraView) {
    GameObject* eye = scene.CreateObject("camera");
    eye->localPosition = {3, 4, -10};
    Camera* camera = eye->AddComponent<Camera>();
    camera->orthographicSize = 5;
    Canvas* canvas = MakeCanvas(2.0f);
    canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    RectTransform* full =
        MakeElement(canvas->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform* corner = MakeBox(canvas->gameObject(), {0, 0, 54, 96});

    ExpectRectNear(full->ScreenRect(), {0, 0, 1080, 1920});
    // An orthographic size of 5 shows 10 units of height, and 1080 / 1920 of that is 5.625 of
    // width. Centred on the camera at (3, 4), the view starts at x 0.1875 and y -1.
    ExpectRectNear(full->WorldRect(), {3 - 2.8125f, -1, 5.625f, 10});
    // 54 x 96 canvas units are 108 x 192 pixels, a tenth of the screen each way, and so a tenth of
    // the view.
    ExpectRectNear(corner->WorldRect(), {3 - 2.8125f, -1, 0.5625f, 1});
    const Vec2 pivot = corner->WorldPivot();
    // The box's pivot is its lower left corner, which coincides with that of the view, so the
    // camera must project it to pixel (0, 0).
    const Vec3 projected = camera->WorldToScreenPoint({pivot.x, pivot.y, 0});
    EXPECT_NEAR(projected.x, 0, 1e-3f);
    EXPECT_NEAR(projected.y, 0, 1e-3f);
}

TEST_F(RectTransformTest, WorldCanvasIsPlacedByItsObjectAndSeenThroughTheMainCamera) {
    GameObject* eye = scene.CreateObject("camera");
    eye->localPosition = {10, 0, -10};
    eye->AddComponent<Camera>()->orthographicSize = 5;
    Canvas* canvas = MakeCanvas(1.0f);
    canvas->renderMode = Canvas::RenderMode::WorldSpace;
    canvas->gameObject()->localPosition = {10, 0, 0};
    // A world canvas takes its size from its own sizeDelta instead of the screen. 4 x 2 units
    // centred on (10, 0) start at (8, -1).
    canvas->GetComponent<RectTransform>()->sizeDelta = {4, 2};
    RectTransform* half =
        MakeElement(canvas->gameObject(), {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});

    ExpectRectNear(canvas->GetComponent<RectTransform>()->WorldRect(), {8, -1, 4, 2});
    ExpectRectNear(half->WorldRect(), {8, -1, 2, 2});
    // 192 pixels per world unit on a 1920-pixel-high screen showing 10 units.
    ExpectRectNear(half->ScreenRect(), {540 - 384, 960 - 192, 384, 384});
}

// ---- Layout groups ------------------------------------------------------------------------

class LayoutTest : public RectTransformTest {
protected:
    void SetUp() override {
        RectTransformTest::SetUp();
        Canvas* canvas = MakeCanvas(1.0f);
        RectTransform* box = MakeBox(canvas->gameObject(), {0, 0, 300, 400});
        group = box->gameObject()->AddComponent<VerticalLayoutGroup>();
        // The order is left, right, top, bottom. In the 300 x 400 box this leaves an inner area
        // 270 wide and 330 high.
        group->padding = {10, 20, 30, 40};
        group->spacing = 5;
        group->childForceExpandWidth = false;
        group->childForceExpandHeight = false;
    }

    // The centre anchors differ from where the group puts its children, so a child that was not
    // arranged shows up in the comparison.
    RectTransform* AddChild(Vec2 size) {
        RectTransform* child = MakeElement(group->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                           {0.5f, 0.5f}, {0, 0}, size);
        children.push_back(child);
        return child;
    }

    // Sets both axes, so the same child works whichever direction is being shared out.
    LayoutElement* Flexible(RectTransform* child, float weight) {
        LayoutElement* element = child->gameObject()->AddComponent<LayoutElement>();
        element->flexibleHeight = weight;
        element->flexibleWidth = weight;
        return element;
    }

    VerticalLayoutGroup* group = nullptr;
    std::vector<RectTransform*> children;
};

TEST_F(LayoutTest, StacksActiveChildrenTopToBottomInsideThePadding) {
    AddChild({100, 50});
    RectTransform* hidden = AddChild({100, 50});
    RectTransform* ignored = AddChild({100, 50});
    AddChild({80, 60});
    hidden->gameObject()->SetActive(false);
    ignored->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
    // Taken before Layout, because the ignored child must stay exactly where its own anchors put
    // it.
    const Rect ignoredBefore = ignored->ScreenRect();

    group->Layout();

    // Inner area: x 10..280, y 40..370 (top padding 30, bottom 40).
    ExpectRectNear(children[0]->ScreenRect(), {10, 320, 100, 50});
    // The first child ends at y 320. A gap of 5 and a height of 60 bring this one to 255, so the
    // hidden and ignored children between them take neither space nor spacing.
    ExpectRectNear(children[3]->ScreenRect(), {10, 255, 80, 60});
    ExpectRectNear(ignored->ScreenRect(), ignoredBefore);
    EXPECT_EQ(group->LayoutChildren(), (std::vector<RectTransform*>{children[0], children[3]}));
}

TEST_F(LayoutTest, AlignmentPlacesTheRunAndEachChildAcross) {
    AddChild({100, 50});
    AddChild({50, 100});
    group->childAlignment = TextAnchor::MiddleCenter;
    group->Layout();
    // Run of 155 in 330: starts 87.5 below the inner top (370).
    ExpectRectNear(children[0]->ScreenRect(), {95, 232.5f, 100, 50});
    // Below the first child at 232.5 come the gap of 5 and a height of 100, giving 127.5. Across,
    // 50 units centred on x 145 start at 120.
    ExpectRectNear(children[1]->ScreenRect(), {120, 127.5f, 50, 100});

    group->childAlignment = TextAnchor::LowerRight;
    group->Layout();
    // The run now ends at the inner bottom, y 40, and the child's right edge meets the inner right
    // side: 280 - 50 = 230.
    ExpectRectNear(children[1]->ScreenRect(), {230, 40, 50, 100});
}

TEST_F(LayoutTest, ControlledChildrenShareTheSpaceByFlexibleWeight) {
    group->childControlHeight = true;
    group->childControlWidth = true;
    group->childForceExpandWidth = true;
    // The size of 10 must not count once the group controls the height: if it did, the leftover
    // would be 290 and the first child would get 155 instead of 160.
    Flexible(AddChild({10, 10}), 2);
    Flexible(AddChild({10, 10}), 1);
    Flexible(AddChild({10, 10}), 1);

    group->Layout();

    // 330 inner height less two gaps of 5 leaves 320: 160, 80, 80.
    ExpectRectNear(children[0]->ScreenRect(), {10, 210, 270, 160});
    ExpectRectNear(children[1]->ScreenRect(), {10, 125, 270, 80});
    ExpectRectNear(children[2]->ScreenRect(), {10, 40, 270, 80});

    // Changed weights take effect at the next layout.
    children[0]->GetComponent<LayoutElement>()->flexibleHeight = 1;
    // Three equal weights now split the same 320 units.
    group->Layout();
    EXPECT_NEAR(children[0]->ScreenRect().height, 320.0f / 3, 1e-3f);
}

TEST_F(LayoutTest, ShortSpaceShrinksPreferredSizesTowardsTheirMinimum) {
    group->childControlHeight = true;
    for (int i = 0; i < 3; ++i) {
        LayoutElement* element = AddChild({10, 10})->gameObject()->AddComponent<LayoutElement>();
        element->minHeight = 50;
        element->preferredHeight = 200;
    }
    // The shortfall is spread over the range between minimum and preferred: 170 units remain after
    // the minimums, against 450 wanted, so each child gets about 106.67 and the three fill the 320
    // exactly.
    group->Layout();
    // 320 available, 150 of minimums, 600 preferred: each gets 50 + 150 * 170 / 450.
    for (RectTransform* child : children) {
        EXPECT_NEAR(child->ScreenRect().height, 50 + 150.0f * 170 / 450, 1e-3f);
    }
}

TEST_F(LayoutTest, HorizontalGroupRunsLeftToRight) {
    // Placed beside the vertical group, under the canvas, so that group does not arrange the row
    // itself.
    GameObject* row = MakeBox(group->gameObject()->parent(), {0, 500, 400, 100})->gameObject();
    HorizontalLayoutGroup* horizontal = row->AddComponent<HorizontalLayoutGroup>();
    horizontal->childControlWidth = true;
    horizontal->childForceExpandHeight = false;
    std::vector<RectTransform*> cells;
    for (float weight : {2.0f, 1.5f, 1.25f, 1.0f}) {
        RectTransform* cell =
            MakeElement(row, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 40});
        cell->gameObject()->AddComponent<LayoutElement>()->flexibleWidth = weight;
        cells.push_back(cell);
    }

    horizontal->Layout();

    // 400 shared 2 : 1.5 : 1.25 : 1 over 5.75.
    float left = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const float width = 400 * std::vector<float>{2, 1.5f, 1.25f, 1}[i] / 5.75f;
        // Cells keep their height of 40 and hang from the top of the row: 500 + 100 - 40 = 560.
        // With no spacing or padding set, each starts where the one before it ends.
        ExpectRectNear(cells[i]->ScreenRect(), {left, 560, width, 40});
        left += width;
    }
}

}  // namespace

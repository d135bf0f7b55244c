/*
 * Draws small interface scenes and judges them by the colour of single pixels. A test builds boxes
 * and controls through the shared ui fixture, calls Draw and samples the picture with At, drawing
 * again after a control changes and before the next sample. Coordinates grow upwards from the
 * bottom-left corner, and black shows where nothing is painted. The dropdown test also steps the
 * scene and synchronises its option lists, because a tap has to pass through the input system.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "FixtureScene.h"
#include "SdlTestSupport.h"
#include "frontend/sdl/DropdownLists.h"
#include "platform/CanvasGroup.h"
#include "platform/Dropdown.h"
#include "platform/HeadlessDriver.h"
#include "platform/Slider.h"
#include "platform/Toggle.h"

namespace ZoneControl::Frontend::Sdl::Testing {
namespace {

using Platform::Color;
using Platform::Image;

class InterfaceRenderTest : public RenderTest {
protected:
    // The base set-up runs first because the interface is built into *scene, which the base class
    // supplies.
    void SetUp() override {
        RenderTest::SetUp();
        ui = std::make_unique<InterfaceFixture>(*scene);
    }
    // Held by pointer because it can be built only in SetUp, not when the test object is
    // constructed.
    std::unique_ptr<InterfaceFixture> ui;
};

// Each sample lies where the order decides the colour: (60, 60) is in the panel and its child,
// (80, 60) is in the panel, child and sibling, and (10, 160) is in both the overlay and the box
// under it. Only (10, 10) is covered by the panel alone.
TEST_F(InterfaceRenderTest, ChildrenAndLaterSiblingsAndHigherCanvasesLieOnTop) {
    Platform::GameObject* panel = ui->Box("panel", {0, 0, 100, 100}, {1, 0, 0, 1});
    ui->Box("child", {50, 50, 50, 50}, {0, 1, 0, 1}, panel);
    ui->Box("sibling", {75, 0, 50, 100}, {0, 0, 1, 1});
    InterfaceFixture top(*scene, 5);
    top.Box("overlay", {0, 150, 200, 50}, {1, 1, 1, 1});
    // Created after the overlay but drawn below it: its canvas sorts lower.
    ui->Box("under", {0, 150, 50, 50}, {0, 0, 0, 1});
    Draw();
    EXPECT_TRUE(Near(At(10, 10), Rgb(255, 0, 0)));
    EXPECT_TRUE(Near(At(60, 60), Rgb(0, 255, 0)));
    EXPECT_TRUE(Near(At(80, 60), Rgb(0, 0, 255)));
    EXPECT_TRUE(Near(At(10, 160), Rgb(255, 255, 255)));
}

// One way of filling an image, with a sample point on either side of the fill's edge. The painted
// point is absent when the amount is zero, as no pixel is then filled.
struct FillCase {
    const char* name;
    Image::FillMethod method;
    Image::FillOrigin origin;
    float amount;
    // Points of the 100 x 100 image at (0, 0) expected painted and expected left empty.
    std::optional<Platform::Vec2> painted;
    Platform::Vec2 empty;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the bytes of the struct.
[[maybe_unused]] void PrintTo(const FillCase& c, std::ostream* out) {
    *out << c.name;
}

class FillRenderTest : public InterfaceRenderTest,
                       public ::testing::WithParamInterface<FillCase> {};

// With 0.3 of a 100 pixel width, a fill from the left ends at x = 30, so 20 is white and 40 black;
// from the right it starts at x = 70, so 80 is white and 60 black.
TEST_P(FillRenderTest, FilledImagesPaintOnlyTheirFilledPart) {
    const FillCase& c = GetParam();
    auto* image = ui->Box("bar", {0, 0, 100, 100}, {1, 1, 1, 1})->GetComponent<Image>();
    image->type = Image::Type::Filled;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillAmount(c.amount);
    Draw();
    const auto at = [&](Platform::Vec2 p) {
        return At(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    if (c.painted) {
        EXPECT_TRUE(Near(at(*c.painted), Rgb(255, 255, 255)));
    }
    EXPECT_TRUE(Near(at(c.empty), Rgb(0, 0, 0)));
}

// What an origin means depends on the method: Start is the left edge for Horizontal but the bottom
// edge for Vertical, and Third is the top edge for Radial360.
INSTANTIATE_TEST_SUITE_P(
    Methods, FillRenderTest,
    ::testing::Values(FillCase{"HorizontalFromLeft",
                               Image::FillMethod::Horizontal,
                               Image::FillOrigin::Start,
                               0.3f,
                               Platform::Vec2{20, 50},
                               {40, 50}},
                      FillCase{"HorizontalFromRight",
                               Image::FillMethod::Horizontal,
                               Image::FillOrigin::End,
                               0.3f,
                               Platform::Vec2{80, 50},
                               {60, 50}},
                      FillCase{"VerticalFromBottom",
                               Image::FillMethod::Vertical,
                               Image::FillOrigin::Start,
                               0.5f,
                               Platform::Vec2{50, 30},
                               {50, 70}},
                      // Clockwise from the top edge, a quarter turn covers the upper-right quarter.
                      FillCase{"RadialQuarterFromTop",
                               Image::FillMethod::Radial360,
                               Image::FillOrigin::Third,
                               0.25f,
                               Platform::Vec2{75, 75},
                               {25, 75}},
                      FillCase{"Empty",
                               Image::FillMethod::Horizontal,
                               Image::FillOrigin::Start,
                               0.0f,
                               std::nullopt,
                               {5, 50}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

TEST_F(InterfaceRenderTest, DisabledButtonLooksDisabled) {
    Platform::Button* enabled = ui->MakeButton("enabled", {0, 0, 100, 100}, {1, 1, 1, 1}, nullptr);
    Platform::Button* disabled =
        ui->MakeButton("disabled", {100, 0, 100, 100}, {1, 1, 1, 1}, nullptr);
    disabled->interactable = false;
    Draw();
    const Pixel on = At(50, 50);
    const Pixel off = At(150, 50);
    EXPECT_TRUE(Near(on, Rgb(255, 255, 255)));
    // Greyed and faded: clearly darker than the enabled one, and still a neutral grey.
    EXPECT_LT(off.r, 160) << off;
    // The lower bound proves that the button is still drawn and has not faded into the black
    // behind it.
    EXPECT_GT(off.r, 40) << off;
    EXPECT_EQ(off.r, off.g);
    EXPECT_EQ(off.g, off.b);

    // A canvas group that forbids interaction greys its buttons too; enabling restores them.
    disabled->interactable = true;
    // The group sits on the button's own object, and the button's own flag stays true. The result
    // must match the pixel of the button disabled directly, so both routes share one look.
    enabled->gameObject()->AddComponent<Platform::CanvasGroup>()->interactable = false;
    Draw();
    EXPECT_TRUE(Near(At(150, 50), Rgb(255, 255, 255)));
    EXPECT_TRUE(Near(At(50, 50), off));
}

TEST_F(InterfaceRenderTest, SliderFillFollowsItsValueAndToggleShowsItsMark) {
    // The box itself is transparent, so the sampled colours come from the slider and not from an
    // image under it.
    Platform::GameObject* track = ui->Box("slider", {0, 150, 200, 20}, Color::Clear());
    auto* slider = track->AddComponent<Platform::Slider>();
    slider->value(0.25f);
    Platform::GameObject* box = ui->Box("toggle", {0, 0, 60, 60}, Color::Clear());
    auto* toggle = box->AddComponent<Platform::Toggle>();
    toggle->isOn(false);
    Draw();
    // At a quarter of 200 pixels the fill ends near x = 50, which puts 25 inside it and 170 well
    // beyond both fill and handle.
    const Pixel filled = At(25, 160);
    const Pixel unfilled = At(170, 160);
    EXPECT_GT(filled.b, filled.r + 80) << "the filled part is the accent colour: " << filled;
    EXPECT_FALSE(Near(unfilled, filled, 40));
    const Pixel offCentre = At(30, 27);

    slider->value(1.0f);
    toggle->isOn(true);
    Draw();
    // At full value x = 150 is filled, and it keeps clear of the handle at the right end.
    EXPECT_TRUE(Near(At(150, 160), filled));
    EXPECT_FALSE(Near(At(30, 27), offCentre, 40)) << "a check mark crosses the box";
    EXPECT_EQ(renderer->lastFrame().controls, 2);
}

// A theme's slider colours replace the built-in look: track, filled part and handle.
TEST_F(InterfaceRenderTest, SliderIsDrawnInTheColoursItIsGiven) {
    Platform::GameObject* track = ui->Box("slider", {0, 150, 200, 20}, Color::Clear());
    auto* slider = track->AddComponent<Platform::Slider>();
    slider->value(0.25f);
    slider->colors.track = {0.2f, 0.2f, 0.2f, 1.0f};
    slider->colors.fill = {1.0f, 0.0f, 0.0f, 1.0f};
    slider->colors.handle = {0.0f, 1.0f, 0.0f, 1.0f};
    slider->colors.knob = {0.0f, 0.0f, 1.0f, 1.0f};
    Draw();
    EXPECT_TRUE(Near(At(170, 160), Rgb(51, 51, 51)));
    EXPECT_TRUE(Near(At(5, 160), Rgb(255, 0, 0)));
    // The handle sits a quarter along; its rim and its middle.
    const int handle = 9 + static_cast<int>((200 - 18) * 0.25f);
    // The handle's centre travels from 9 pixels inside the left end to 9 inside the right: 182 *
    // 0.25 is 45.5, cut to 45, so it is at x = 54. The knob colour fills that middle, and the
    // handle colour shows 8 pixels out.
    EXPECT_TRUE(Near(At(handle, 160), Rgb(0, 0, 255)));
    EXPECT_TRUE(Near(At(handle + 8, 160), Rgb(0, 255, 0)));
}

TEST_F(InterfaceRenderTest, OpenDropdownListsItsOptionsAndATapPicksOne) {
    Platform::GameObject* field = ui->Box("dropdown", {20, 120, 160, 30}, {1, 1, 1, 1});
    auto* dropdown = field->AddComponent<Platform::Dropdown>();
    dropdown->options = {{"One"}, {"Two"}, {"Three"}};
    scene->CreateObject("EventSystem")->AddComponent<Platform::EventSystem>();
    Platform::HeadlessDriver driver(*scene);
    DropdownLists lists;
    driver.Step();
    dropdown->Show();
    // Show only opens the dropdown; the list that ListOf returns is there after Sync.
    lists.Sync(*scene);
    ASSERT_NE(lists.ListOf(dropdown), nullptr);
    Draw();
    // Rows of the field's height below it; "One", the current value, is marked.
    const Pixel selectedRow = At(30, 105);
    // The tolerance is 4 because the mark may be just a faint tint.
    EXPECT_FALSE(Near(At(30, 75), selectedRow, 4)) << "the other rows are not marked";
    EXPECT_FALSE(Near(selectedRow, Rgb(255, 255, 255), 4)) << selectedRow;

    // The field starts at y = 120 and rows are 30 high, so "One" spans 90 to 120 and "Two" 60 to
    // 90; y = 75 hits index 1. Press and release each get a step of their own, so the scene sees
    // them in separate frames.
    Platform::Input::BeginTouch(0, {100, 75});
    driver.Step();
    Platform::Input::EndTouch(0);
    driver.Step();
    // The pick closes the dropdown, and this second Sync then drops its list.
    lists.Sync(*scene);
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(lists.ListOf(dropdown), nullptr);
}

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl::Testing

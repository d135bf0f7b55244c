/*
 * Checks sliders, toggles, dropdowns, buttons, images and canvas groups built straight in a scene,
 * with a frame run in just one test. Typically a control is made, its event is hooked to a local
 * record, a value is set or the control pressed, and then both the state and the record are
 * compared, so a missing event and a needless one both fail. Slider and dropdown rules run from
 * tables through parameterised fixtures, while the toggle group tests share a fixture whose
 * journal keeps events in the order they came.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Dropdown.h"
#include "platform/HeadlessDriver.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"

using namespace Platform;

namespace {

class UiControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Input::Reset();
    }

    template <class T>
    T* Make(const std::string& name, GameObject* parent = nullptr) {
        return scene.CreateObject(name, parent)->AddComponent<T>();
    }

    Scene scene;
};

// ---- Slider -------------------------------------------------------------------------------

struct SliderCase {
    const char* label;
    float min;
    float max;
    bool wholeNumbers;
    float start;  // set without notify first
    float input;
    float expected;
    bool notified;
};

// Names the case in test listings instead of dumping its bytes.
[[maybe_unused]] void PrintTo(const SliderCase& c, std::ostream* os) {
    *os << c.label;
}

class SliderValueTest : public UiControlsTest, public ::testing::WithParamInterface<SliderCase> {};

// The start is set silently and before the listener is added, so heard holds only what input
// causes. The event carries the value after clamping and rounding: 42 on 0..10 is heard as 10.
TEST_P(SliderValueTest, ClampsRoundsAndNotifiesOnlyOnChange) {
    const SliderCase& c = GetParam();
    Slider* slider = Make<Slider>("slider");
    slider->maxValue(c.max);
    slider->minValue(c.min);
    slider->wholeNumbers(c.wholeNumbers);
    slider->SetValueWithoutNotify(c.start);
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float value) { heard.push_back(value); });

    slider->value(c.input);

    EXPECT_FLOAT_EQ(slider->value(), c.expected);
    if (c.notified) {
        EXPECT_EQ(heard, std::vector<float>{c.expected});
    } else {
        EXPECT_TRUE(heard.empty());
    }
}

// 2.6 on 0..2.5 gives 2, since 3 would leave the range. The range 10..0 is taken as 0..10, so 5 is
// kept as the start and 20 ends at 10 with an event. NaN needs its own check, as it compares
// unequal to everything and would pass for a change.
INSTANTIATE_TEST_SUITE_P(
    Table, SliderValueTest,
    ::testing::Values(SliderCase{"inside", 0, 10, false, 2, 3.5f, 3.5f, true},
                      SliderCase{"above max", 0, 10, false, 2, 42, 10, true},
                      SliderCase{"below min", 1, 10, false, 5, -3, 1, true},
                      SliderCase{"same value", 0, 10, false, 4, 4, 4, false},
                      SliderCase{"clamped onto current", 0, 10, false, 10, 11, 10, false},
                      SliderCase{"rounded up", 0, 10, true, 2, 6.6f, 7, true},
                      SliderCase{"rounded down", 0, 10, true, 2, 6.4f, 6, true},
                      SliderCase{"rounds onto current", 0, 10, true, 6, 6.3f, 6, false},
                      SliderCase{"rounding stays below a fractional max", 0, 2.5f, true, 0, 2.6f, 2,
                                 true},
                      SliderCase{"upside-down range", 10, 0, false, 5, 20, 10, true},
                      SliderCase{"NaN ignored", 0, 10, false, 5,
                                 std::numeric_limits<float>::quiet_NaN(), 5, false}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores here and wants unique names, so
        // labels must still differ after the replacement: "above max" becomes above_max.
        std::string name = info.param.label;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

// A range change clamps and rounds in one go and raises at most one event, so 1.5 is not heard in
// the last step. By then the range is 1.5..2, where 2 is the one whole number; 1.4 could round
// down to 1 because the minimum was still 1.
TEST_F(UiControlsTest, SliderRangeChangesReclampTheValueAndNotifyOnlyWhenItMoves) {
    Slider* slider = Make<Slider>("slider");
    slider->maxValue(4);
    slider->value(3);
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float value) { heard.push_back(value); });

    slider->maxValue(5);  // 3 still fits
    slider->maxValue(2);  // clamps to 2
    slider->minValue(1);  // 2 still fits
    slider->value(1.4f);
    slider->wholeNumbers(true);  // rounds to 1
    slider->minValue(1.5f);      // clamps to 1.5, rounds to 2

    EXPECT_EQ(heard, (std::vector<float>{2, 1.4f, 1, 2}));
    EXPECT_FLOAT_EQ(slider->value(), 2);
}

// On 2..12, 7 maps to (7 - 2) / 10 = 0.5, 0.25 maps back to 2 + 2.5 = 4.5, and 3.0 is held to the
// end. Once both ends are 2 the division would be 0 / 0, so 0 is the agreed answer.
TEST_F(UiControlsTest, SliderNormalizedValueMapsTheRange) {
    Slider* slider = Make<Slider>("slider");
    slider->maxValue(12);
    slider->minValue(2);
    slider->value(7);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);

    slider->normalizedValue(0.25f);
    EXPECT_FLOAT_EQ(slider->value(), 4.5f);
    slider->normalizedValue(3.0f);
    EXPECT_FLOAT_EQ(slider->value(), 12);

    slider->maxValue(2);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.0f);  // empty range
}

// ---- Toggle and ToggleGroup ---------------------------------------------------------------

class ToggleGroupTest : public UiControlsTest {
protected:
    // The toggles become children of the group's object in index order, and the clone test finds
    // them by that index. The listeners capture i by value because they outlive the loop; they
    // write entries such as 0+ or 2- into one shared journal.
    void Build(bool allowSwitchOff) {
        SceneBuild build(scene);
        group = Make<ToggleGroup>("group");
        group->allowSwitchOff = allowSwitchOff;
        for (int i = 0; i < 3; ++i) {
            Toggle* toggle = Make<Toggle>("toggle" + std::to_string(i), group->gameObject());
            toggle->group(group);
            toggle->onValueChanged.AddListener(
                [this, i](bool on) { journal.push_back(std::to_string(i) + (on ? "+" : "-")); });
            toggles.push_back(toggle);
        }
    }

    std::vector<bool> States() const {
        std::vector<bool> states;
        for (const Toggle* toggle : toggles) {
            states.push_back(toggle->isOn());
        }
        return states;
    }

    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> journal;
};

// Turning 2 on first switches 0 off and announces that, then announces 2, so a listener hearing 2+
// already finds a single toggle on.
TEST_F(ToggleGroupTest, TurningOneOnTurnsTheOthersOffBeforeItsOwnEvent) {
    Build(false);
    toggles[0]->isOn(true);
    toggles[2]->isOn(true);

    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(journal, (std::vector<std::string>{"0+", "0-", "2+"}));
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[2]});
    EXPECT_EQ(group->GetFirstActiveToggle(), toggles[2]);
}

// While 1 is the only toggle on, setting and pressing are both refused without an event.
// allowSwitchOff is read at the time of the change, so setting it later takes effect on the next
// press.
TEST_F(ToggleGroupTest, TheLastToggleOnStaysOnUnlessSwitchingOffIsAllowed) {
    Build(false);
    toggles[1]->isOn(true);
    journal.clear();
    toggles[1]->isOn(false);
    toggles[1]->Press();
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_TRUE(journal.empty());

    group->allowSwitchOff = true;
    toggles[1]->Press();
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(journal, std::vector<std::string>{"1-"});
}

// The silence covers both sides: neither 1 going on nor 0 being pushed off is announced.
TEST_F(ToggleGroupTest, WithoutNotifyStillKeepsTheGroupExclusiveButSilent) {
    Build(true);
    toggles[0]->isOn(true);
    journal.clear();
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(journal.empty());
}

TEST_F(ToggleGroupTest, JoiningWhileOnAndTheFirstFrameKeepExactlyOneOn) {
    {
        SceneBuild build(scene);
        group = Make<ToggleGroup>("group");
        for (int i = 0; i < 3; ++i) {
            toggles.push_back(Make<Toggle>("t" + std::to_string(i), group->gameObject()));
        }
        // Authored without the group first, so two are on; they join afterwards.
        toggles[1]->SetIsOnWithoutNotify(true);
        toggles[2]->SetIsOnWithoutNotify(true);
        // In this order 0 joins while off and changes nothing, 1 joins while on, and then 2 pushes
        // 1 off: the last one to join wins.
        for (Toggle* toggle : toggles) {
            toggle->group(group);
        }
    }
    // Joining while on already turned the earlier one off.
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));

    // Leaves the group with none on, which it does not allow for long: the first frame turns on
    // its first toggle.
    group->SetAllTogglesOff(false);
    HeadlessDriver driver(scene, 0.1f);
    driver.Step(1);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
}

TEST_F(ToggleGroupTest, LeavingOrLosingTheGroupEndsTheExclusivity) {
    Build(true);
    toggles[0]->isOn(true);
    toggles[0]->group(nullptr);
    toggles[1]->isOn(true);
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_EQ(group->toggles(), (std::vector<Toggle*>{toggles[1], toggles[2]}));

    // FlushDestroyed carries the destruction out now, without running a frame. Afterwards group()
    // gives null rather than a stale pointer, and 1 and 2 can be on together.
    scene.Destroy(group);
    scene.FlushDestroyed();
    toggles[2]->isOn(true);
    EXPECT_EQ(toggles[1]->group(), nullptr);
    EXPECT_TRUE(toggles[1]->isOn());
}

// The copied toggles must belong to the copied group. If they kept the original one, turning 1 on
// in the copy would push off the original's 0, and the original would have more than three
// members.
TEST_F(ToggleGroupTest, ACloneOfTheGroupKeepsItsOwnMembers) {
    Build(true);
    toggles[0]->isOn(true);
    GameObject* copy = scene.Instantiate(*group->gameObject());
    ToggleGroup* copiedGroup = copy->GetComponent<ToggleGroup>();
    Toggle* copied1 = copy->GetChild(1)->GetComponent<Toggle>();

    copied1->isOn(true);

    ASSERT_EQ(copiedGroup->toggles().size(), 3u);
    EXPECT_EQ(copied1->group(), copiedGroup);
    EXPECT_TRUE(toggles[0]->isOn());  // the original group is untouched
    EXPECT_FALSE(copy->GetChild(0)->GetComponent<Toggle>()->isOn());
    EXPECT_EQ(group->toggles().size(), 3u);
}

TEST_F(UiControlsTest, TogglePressFlipsOnlyWhenUsable) {
    Toggle* toggle = Make<Toggle>("toggle");
    int events = 0;
    toggle->onValueChanged.AddListener([&](bool) { ++events; });
    toggle->Press();
    EXPECT_TRUE(toggle->isOn());

    // One gate is closed at a time, and interactable is restored first, so the press on the
    // inactive object tests activity alone.
    toggle->interactable = false;
    toggle->Press();
    toggle->interactable = true;
    toggle->gameObject()->SetActive(false);
    toggle->Press();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(events, 1);
}

// ---- Dropdown -----------------------------------------------------------------------------

struct DropdownCase {
    int options;
    int input;
    int expected;
    bool notified;
};

// Names the case in test listings instead of dumping its bytes.
[[maybe_unused]] void PrintTo(const DropdownCase& c, std::ostream* os) {
    *os << c.options << " options, value " << c.input;
}

class DropdownValueTest : public UiControlsTest,
                          public ::testing::WithParamInterface<DropdownCase> {};

// Values are held to 0..count - 1, or to 0 when there are no options. A new dropdown stands at 0,
// so 7 with three options moves it to 2 and is announced, while -1 lands on 0 again and is silent.
TEST_P(DropdownValueTest, ClampsToTheOptionsAndShowsTheChoice) {
    const DropdownCase& c = GetParam();
    Dropdown* dropdown = Make<Dropdown>("dropdown");
    dropdown->captionText = Make<Text>("caption", dropdown->gameObject());
    std::vector<std::string> texts;
    for (int i = 0; i < c.options; ++i) {
        texts.push_back("option" + std::to_string(i));
    }
    dropdown->AddOptions(texts);
    std::vector<int> heard;
    dropdown->onValueChanged.AddListener([&](int value) { heard.push_back(value); });

    dropdown->value(c.input);

    EXPECT_EQ(dropdown->value(), c.expected);
    EXPECT_EQ(heard.size(), c.notified ? 1u : 0u);
    EXPECT_EQ(dropdown->captionText->text,
              c.options > 0 ? "option" + std::to_string(c.expected) : std::string());
}

INSTANTIATE_TEST_SUITE_P(Table, DropdownValueTest,
                         ::testing::Values(DropdownCase{3, 2, 2, true}, DropdownCase{3, 7, 2, true},
                                           DropdownCase{3, -1, 0, false},
                                           DropdownCase{3, 0, 0, false},
                                           DropdownCase{0, 4, 0, false}),
                         [](const auto& info) {
                             const DropdownCase& c = info.param;
                             // A minus sign is not allowed in a test name, so -1 is written as
                             // minus1.
                             return std::to_string(c.options) + "_options_value_" +
                                    (c.input < 0 ? "minus" + std::to_string(-c.input)
                                                 : std::to_string(c.input));
                         });

TEST_F(UiControlsTest, DropdownValueFollowsItsOptionsWhenTheyShrinkOrAreCleared) {
    Dropdown* dropdown = Make<Dropdown>("dropdown");
    dropdown->captionText = Make<Text>("caption", dropdown->gameObject());
    dropdown->AddOptions(std::vector<std::string>{"a", "b", "c"});
    dropdown->SetValueWithoutNotify(2);
    EXPECT_EQ(dropdown->captionText->text, "c");

    // The list is changed directly, without telling the dropdown. value() still clamps when read,
    // so 2 becomes 1, and RefreshShownValue then brings the caption into line. ClearOptions and
    // AddOptions update it themselves.
    dropdown->options.pop_back();
    EXPECT_EQ(dropdown->value(), 1);
    dropdown->RefreshShownValue();
    EXPECT_EQ(dropdown->captionText->text, "b");

    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(dropdown->captionText->text, "");
    dropdown->AddOptions(std::vector<std::string>{"x", "y"});
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(dropdown->captionText->text, "x");
}

// captionText points at a child, so cloning must redirect it to the child's copy; otherwise
// choosing b in the copy would rewrite the original's caption.
TEST_F(UiControlsTest, ClonedDropdownWritesItsOwnCaption) {
    Dropdown* dropdown = Make<Dropdown>("dropdown");
    dropdown->captionText = Make<Text>("caption", dropdown->gameObject());
    dropdown->AddOptions(std::vector<std::string>{"a", "b"});

    Dropdown* copy = scene.Instantiate(*dropdown->gameObject())->GetComponent<Dropdown>();
    copy->value(1);

    EXPECT_NE(copy->captionText, dropdown->captionText);
    EXPECT_EQ(copy->captionText->text, "b");
    EXPECT_EQ(dropdown->captionText->text, "a");
}

// ---- Button, Image, CanvasGroup -----------------------------------------------------------

TEST_F(UiControlsTest, ButtonPressRunsOnClickOnlyWhenUsable) {
    GameObject* panel = scene.CreateObject("panel");
    CanvasGroup* groupOnPanel = panel->AddComponent<CanvasGroup>();
    Button* button = Make<Button>("button", panel);
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    // Each press in between has one gate closed, which is reopened after it: the button's own
    // flag, the panel's canvas group, enabled, and an inactive parent. Only the first and last
    // press count, hence 2.
    button->Press();
    button->interactable = false;
    button->Press();
    button->interactable = true;
    groupOnPanel->interactable = false;
    button->Press();
    groupOnPanel->interactable = true;
    button->enabled(false);
    button->Press();
    button->enabled(true);
    panel->SetActive(false);
    button->Press();
    panel->SetActive(true);
    button->Press();

    EXPECT_EQ(clicks, 2);
}

// Groups on the object's ancestors combine: alphas multiply, 0.5 x 0.5 = 0.25, and one refusal is
// enough to refuse. ignoreParentGroups ends the walk at middle, which leaves its own 0.5 and shuts
// out the refusals of outer.
TEST_F(UiControlsTest, CanvasGroupsCombineUpToOneThatIgnoresItsParents) {
    GameObject* outer = scene.CreateObject("outer");
    GameObject* middle = scene.CreateObject("middle", outer);
    GameObject* inner = scene.CreateObject("inner", middle);
    CanvasGroup* outerGroup = outer->AddComponent<CanvasGroup>();
    CanvasGroup* middleGroup = middle->AddComponent<CanvasGroup>();
    outerGroup->alpha = 0.5f;
    outerGroup->interactable = false;
    outerGroup->blocksRaycasts = false;
    middleGroup->alpha = 0.5f;

    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner), 0.25f);
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(inner));
    EXPECT_FALSE(CanvasGroup::AllowsRaycasts(inner));

    middleGroup->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner), 0.5f);
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(inner));
    EXPECT_TRUE(CanvasGroup::AllowsRaycasts(inner));

    middleGroup->ignoreParentGroups = false;
    outerGroup->enabled(false);  // a disabled group has no say
    EXPECT_TRUE(CanvasGroup::AllowsRaycasts(inner));
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner), 0.5f);
}

TEST_F(UiControlsTest, ImageFillAmountStaysWithinZeroAndOne) {
    Image* image = Make<Image>("image");
    image->type = Image::Type::Filled;
    // NaN becomes 0 here, whereas a slider keeps its old value.
    const std::vector<std::pair<float, float>> cases{
        {0.3f, 0.3f}, {1.7f, 1.0f}, {-2.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& [input, expected] : cases) {
        image->fillAmount(input);
        EXPECT_FLOAT_EQ(image->fillAmount(), expected) << input;
    }

    // A quarter of 100 is 25 wide; from the end it starts at 10 + 100 - 25 = 85. Vertically, still
    // from the end, a quarter of 40 is 10 high and starts at 20 + 40 - 10 = 50. A Simple image
    // ignores the amount.
    image->fillAmount(0.25f);
    const Rect full{10, 20, 100, 40};
    EXPECT_EQ(image->FilledRect(full), (Rect{10, 20, 25, 40}));
    image->fillOrigin = Image::FillOrigin::End;
    EXPECT_EQ(image->FilledRect(full), (Rect{85, 20, 25, 40}));
    image->fillMethod = Image::FillMethod::Vertical;
    EXPECT_EQ(image->FilledRect(full), (Rect{10, 50, 100, 10}));
    image->type = Image::Type::Simple;
    EXPECT_EQ(image->FilledRect(full), full);
}

}  // namespace

/*
 * Checks how ThemeSelectorUI ties two buttons and a label to the ThemeManager: a press steps the
 * theme, and the label follows the theme's name. Selector() builds the selector with or without
 * those parts. Tests that need a manager call Manager() first, because the selector shows the
 * manager's theme as soon as it is built, before any frame runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ThemeFixture.h"
#include "core/themes/ThemeSelectorUI.h"
#include "platform/Button.h"
#include "platform/Log.h"

namespace ThemeTest {
namespace {

using Orvel::Core::ThemeSystem::ThemeSelectorUI;
using Platform::CaptureLog;
using Platform::LogLevel;

class ThemeSelectorUITest : public ThemeFixture {
protected:
    struct Parts {
        ThemeSelectorUI* selector;
        Platform::Text* label;
        Platform::Button* next;
        Platform::Button* previous;
    };

    // The SceneBuild lives until the return, so the fields are set before the selector wakes.
    // Parts that were not asked for stay null and are handed over as null.
    Parts Selector(bool withButtons, bool withLabel) {
        Platform::SceneBuild build(scene);
        Platform::GameObject* root = scene.CreateObject("ThemeSelector");
        Parts parts{nullptr, nullptr, nullptr, nullptr};
        if (withLabel) {
            parts.label = scene.CreateObject("Label", root)->AddComponent<Platform::Text>();
        }
        if (withButtons) {
            parts.next = scene.CreateObject("Next", root)->AddComponent<Platform::Button>();
            parts.previous = scene.CreateObject("Previous", root)->AddComponent<Platform::Button>();
        }
        parts.selector = root->AddComponent<ThemeSelectorUI>();
        parts.selector->textValue = parts.label;
        parts.selector->btnNext = parts.next;
        parts.selector->btnPrevious = parts.previous;
        return parts;
    }
};

TEST_F(ThemeSelectorUITest, ButtonsStepThemesAndTheLabelFollows) {
    ThemeManager* manager = Manager(true, true);
    // Written after the manager is built but before its first frame, so the step below still loads
    // it and the label goes from B to C.
    store_->SetInt("themeID", 2);
    Parts parts = Selector(true, true);
    // The manager has not applied its stored theme yet: the label shows its scene index.
    EXPECT_EQ(parts.label->text, "B");

    driver.Step();
    EXPECT_EQ(parts.label->text, "C");

    // Next wraps from 2 to 0, and Previous then wraps back from 0 to 2, which is stored.
    parts.next->Press();
    EXPECT_EQ(parts.label->text, "A");
    EXPECT_EQ(manager->currentID, 0);
    parts.previous->Press();
    EXPECT_EQ(parts.label->text, "C");
    EXPECT_EQ(store_->GetInt("themeID", -1), 2);
}

TEST_F(ThemeSelectorUITest, MissingButtonsAndLabelAreSkipped) {
    ThemeManager* manager = Manager(false, false);
    CaptureLog log;
    Selector(false, false);

    manager->Next();

    EXPECT_EQ(applied, (std::vector<std::string>{"C"}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(ThemeSelectorUITest, DestroyedSelectorLeavesNoListeners) {
    ThemeManager* manager = Manager(false, false);
    Parts parts = Selector(true, true);
    // The one runtime listener is the selector's; the fixture adds its own as authored ones, which
    // are not counted.
    ASSERT_EQ(manager->onChangeTheme.RuntimeCount(), 1u);

    // Destroys only the component, so the buttons and label survive and can still be pressed and
    // read.
    scene.Destroy(parts.selector);
    scene.FlushDestroyed();

    EXPECT_EQ(manager->onChangeTheme.RuntimeCount(), 0u);
    EXPECT_TRUE(parts.next->onClick.Empty());
    parts.next->Press();
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(parts.label->text, "B");
}

TEST_F(ThemeSelectorUITest, WithoutManagerItWarnsAndButtonsDoNothing) {
    CaptureLog log;
    Parts parts = Selector(true, true);

    parts.next->Press();

    // Comparing the full list shows that building and pressing together warn just once.
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{"ThemeSelectorUI: no ThemeManager in the scene"}));
    EXPECT_EQ(parts.label->text, "");
}

}  // namespace
}  // namespace ThemeTest

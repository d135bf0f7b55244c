#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameWindowFixture.h"
#include "SdlTestSupport.h"
#include "TextChecks.h"
#include "core/localization/LanguageCode.h"
#include "core/localization/LocalizationManager.h"
#include "frontend/sdl/FontLibrary.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"

namespace ZoneControl::Frontend::Sdl::Testing {
namespace {

class ConfigPickerRenderTest : public ::testing::TestWithParam<WindowCase> {
protected:
    void SetUp() override {
        if (FontLibrary::FindFontFile(false).empty()) {
            GTEST_SKIP() << "DejaVu Sans is not installed (package fonts-dejavu-core)";
        }
    }
    void TearDown() override {
        if (HasFailure() && window && window->ok()) {
            SaveFailedPicture(window->target());
        }
        window.reset();
        Orvel::Core::LocalizationSystem::LocalizationManager::SetLanguage(
            Orvel::Core::LocalizationSystem::LanguageCode::English);
    }

    std::unique_ptr<GameWindow> window;
};

// The set-up screen's words are drawn whole in either language, and the colour picker a slot's
// tap opens, a popup of the screen, has cells a finger's width wide and tall that lie in the
// window, its texts big enough and drawn whole, at every window shape.
TEST_P(ConfigPickerRenderTest, ThePickersCellsCanBeTappedAtEveryWindowShape) {
    const WindowCase c = GetParam();
    window =
        std::make_unique<GameWindow>(c.width, c.height, 5, [&](Platform::PreferenceStore& store) {
            store.SetString("currentLang", c.language);
            store.SetInt("GDPR_Accepted", 1);
            store.SetInt("tutorialFinished", 1);
        });
    ASSERT_TRUE(window->ok()) << window->error();
    // The language tables outlive a scene: the stored language is read by the first one only.
    Orvel::Core::LocalizationSystem::LocalizationManager::SetLanguage(
        Orvel::Core::LocalizationSystem::ParseLanguageCode(c.language).value());
    window->Frame();
    ASSERT_TRUE(window->Tap("CustomGameButton"));
    ASSERT_TRUE(ScreenShown(*window, "ConfigScreen"));
    // In the window's own language: every word of the screen whole, the picker's too below.
    ExpectTextsDrawnWhole(*window, *window->scene().Find("ConfigScreen"));
    SaveShot(*window,
             "config-" + std::to_string(c.width) + "x" + std::to_string(c.height) + c.language);
    ASSERT_TRUE(window->Tap("Slot 1"));
    window->Frame();
    Platform::GameObject* picker = window->scene().Find("TemplatePicker");
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->activeInHierarchy());
    SaveShot(*window, "config-picker-" + std::to_string(c.width) + "x" + std::to_string(c.height) +
                          c.language);

    const float shorter = static_cast<float>(std::min(c.width, c.height));
    int cells = 0;
    for (const Platform::Button* cell : picker->GetComponentsInChildren<Platform::Button>()) {
        if (!cell->gameObject()->activeInHierarchy()) {
            continue;
        }
        ++cells;
        const Platform::Rect box = cell->GetComponent<Platform::RectTransform>()->ScreenRect();
        EXPECT_GE(std::min(box.width, box.height), 0.11f * shorter)
            << ObjectPath(cell->gameObject()) << " " << box.width << " x " << box.height;
        EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.x + box.width <= c.width &&
                    box.y + box.height <= c.height)
            << ObjectPath(cell->gameObject()) << " at " << box.x << ", " << box.y;
    }
    EXPECT_GT(cells, 1);
    for (const Platform::Text* text : picker->GetComponentsInChildren<Platform::Text>()) {
        if (!TextShown(*text)) {
            continue;
        }
        const float pixels =
            static_cast<float>(text->fontSize) *
            std::fabs(
                text->rectTransform()->Resolve(Platform::RectTransform::Space::Screen).scale.y);
        EXPECT_GE(pixels, 0.03f * shorter) << ObjectPath(text->gameObject());
    }
    ExpectTextsDrawnWhole(*window, *picker);
}

INSTANTIATE_TEST_SUITE_P(Windows, ConfigPickerRenderTest, WindowCases(), WindowCaseName);

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl::Testing

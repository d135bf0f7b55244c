#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <ostream>
#include <string>

#include "frontend/sdl/OffscreenTarget.h"
#include "frontend/sdl/Renderer.h"
#include "frontend/sdl/SdlRuntime.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Time.h"

namespace ZoneControl::Frontend::Sdl {

// Found by argument lookup, so failures print pixels readably.
inline std::ostream& operator<<(std::ostream& out, const OffscreenTarget::Pixel& p) {
    return out << "rgba(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}

}  // namespace ZoneControl::Frontend::Sdl

namespace ZoneControl::Frontend::Sdl::Testing {

using Pixel = OffscreenTarget::Pixel;

inline Pixel Rgb(int r, int g, int b) {
    return {r, g, b, 255};
}

// Every channel within `tolerance` of the expected one (blending rounds differently).
inline ::testing::AssertionResult Near(const Pixel& actual, const Pixel& expected,
                                       int tolerance = 2) {
    const auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got " << actual << ", expected " << expected;
}

// Where pictures of failed drawing tests go: next to the build's test folder under ctest,
// the system's temporary folder when the test program is run by hand.
inline std::filesystem::path FailureFolder() {
    const char* tmp = std::getenv("ZC_TEST_TMP");
    const std::filesystem::path base =
        tmp && *tmp ? std::filesystem::path(tmp)
                    : std::filesystem::temp_directory_path() / "zonecontrol-tests";
    return base / "render-failures";
}

// Saves the picture of the current (failed) test under FailureFolder(), named after the test.
inline void SaveFailedPicture(OffscreenTarget& target) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
        c = c == '/' ? '_' : c;
    }
    std::filesystem::create_directories(FailureFolder());
    const auto file = FailureFolder() / (name + ".png");
    std::string error;
    if (target.SavePng(file, error)) {
        std::cout << "The failed picture is " << file.string() << "\n";
    }
}

// SDL without a display or sound card, a software-rendered picture to draw a scene into,
// and a PNG of the picture when the test fails.
class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 200;

    void SetUp() override {
        SdlRuntime::UseHeadlessDrivers();
        runtime = std::make_unique<SdlRuntime>(0);
        ASSERT_TRUE(runtime->ok()) << runtime->error();
        Platform::Time::Reset();
        Platform::Input::Reset();
        Platform::Screen::SetSize(kWidth, kHeight);
        target = std::make_unique<OffscreenTarget>(kWidth, kHeight);
        ASSERT_TRUE(target->ok());
        renderer = std::make_unique<Renderer>(target->renderer());
    }

    void TearDown() override {
        if (HasFailure() && target && target->ok()) {
            SaveFailedPicture(*target);
        }
        renderer.reset();
        target.reset();
        scene.reset();
        Platform::Input::Reset();
        runtime.reset();
    }

    void Draw() { renderer->Render(*scene); }
    Pixel At(int x, int y) const { return target->ScreenPixelAt(x, y); }

    // Declared before the scene: fonts and textures go after the objects drawn with them.
    std::unique_ptr<SdlRuntime> runtime;
    std::unique_ptr<OffscreenTarget> target;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Platform::Scene> scene = std::make_unique<Platform::Scene>();
};

}  // namespace ZoneControl::Frontend::Sdl::Testing

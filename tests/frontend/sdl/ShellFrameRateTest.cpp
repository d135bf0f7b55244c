#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "frontend/sdl/SdlApp.h"
#include "frontend/sdl/ShellScene.h"
#include "platform/Input.h"

namespace ShellTest {
namespace {

using ZoneControl::Frontend::Sdl::SdlApp;
using ZoneControl::Frontend::Sdl::SdlAppOptions;

// SDL's dummy video driver for the test's length.
class DummyVideo {
public:
    DummyVideo() {
        const char* old = std::getenv("SDL_VIDEODRIVER");
        old_ = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    ~DummyVideo() {
        if (old_) {
            setenv("SDL_VIDEODRIVER", old_->c_str(), 1);
        } else {
            unsetenv("SDL_VIDEODRIVER");
        }
    }

private:
    std::optional<std::string> old_;
};

// The choice made in the settings paces the real frame loop: 60 frames a second as stored by
// default, 30 once the player picks it.
TEST(ShellFrameRateTest, TheSettingsChoicePacesTheWindowsFrames) {
    for (const bool pickThirty : {false, true}) {
        DummyVideo video;
        Platform::MemoryPreferenceStore store;
        ShellScene run(store);
        if (pickThirty) {
            run.Press("SettingsButton");
            ASSERT_TRUE(run.Shown("SettingsScreen"));
            run.Press("On", "FrameRateSwitch");
        }
        SdlAppOptions options;
        options.windowWidth = 90;
        options.windowHeight = 160;
        options.frames = 3;
        options.audio = false;
        SdlApp app(options);
        ASSERT_TRUE(app.Open());
        EXPECT_EQ(app.Run(run.scene), 0);
        EXPECT_EQ(app.pacedRate(), pickThirty ? 30 : 60) << pickThirty;
        Platform::Input::Reset();
    }
}

}  // namespace
}  // namespace ShellTest

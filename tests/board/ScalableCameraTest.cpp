/*
 * Checks how the fitting component resizes and shifts an orthographic camera when the screen is
 * taller than the design. Fit builds the camera object, sets the options before the first driver
 * step, and leaves the result to be read from the Camera and its GameObject. The screen size is
 * global state, so a test sets it before calling Fit, and TearDown puts 1080 x 1920 back for the
 * next one.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/ScalableCamera.h"
#include "platform/Camera.h"
#include "platform/HeadlessDriver.h"
#include "platform/Scene.h"
#include "platform/Screen.h"

namespace BoardTest {
namespace {

using Orvel::MultiMap::ScalableCamera;
using Platform::Screen;
using Platform::Vec3;

// A main camera designed with a half-height of 9.6 at (1, 2, -10).
class ScalableCameraTest : public ::testing::Test {
protected:
    void TearDown() override { Screen::SetSize(1080, 1920); }

    ScalableCamera* Fit(bool maintainWidth, int adaptPosition, bool adaptInUpdate = false) {
        ScalableCamera* fit = nullptr;
        {
            Platform::SceneBuild build(scene);
            Platform::GameObject* object = scene.CreateObject("Main Camera");
            object->tag("MainCamera");
            object->localPosition = {1.0f, 2.0f, -10.0f};
            camera = object->AddComponent<Platform::Camera>();
            camera->orthographicSize = 9.6f;
            fit = object->AddComponent<ScalableCamera>();
            fit->maintainWidth = maintainWidth;
            fit->adaptPosition = adaptPosition;
            fit->adaptInUpdate = adaptInUpdate;
        }
        driver.Step();
        return fit;
    }

    Vec3 CameraPosition() const { return camera->gameObject()->position(); }

    Platform::Scene scene;
    Platform::HeadlessDriver driver{scene};
    Platform::Camera* camera = nullptr;
};

struct AdaptCase {
    std::string name;
    bool maintainWidth;
    int adaptPosition;
    float halfHeight;
    Vec3 position;
};

class ScalableCameraAdaptTest : public ScalableCameraTest,
                                public ::testing::WithParamInterface<AdaptCase> {};

// On 1080 x 2400 the designed half-width 5.4 needs a half-height of 12.
TEST_P(ScalableCameraAdaptTest, TallScreen) {
    const AdaptCase& c = GetParam();
    Screen::SetSize(1080, 2400);
    ScalableCamera* fit = Fit(c.maintainWidth, c.adaptPosition);
    // The half-width is 9.6 x 1080 / 1920 = 5.4 even though the screen is already 1080 x 2400 when
    // the component starts, so it does not follow the current aspect.
    EXPECT_NEAR(fit->defaultWidth, 5.4f, 1e-5f);
    EXPECT_NEAR(camera->orthographicSize, c.halfHeight, 1e-4f);
    EXPECT_NEAR(CameraPosition().x, c.position.x, 1e-4f);
    EXPECT_NEAR(CameraPosition().y, c.position.y, 1e-4f);
    EXPECT_EQ(CameraPosition().z, c.position.z);
}

// The shift holds one edge still. Top: 2 + 9.6 = 11.6, and 11.6 - 12 = -0.4. Bottom: 2 - 9.6 =
// -7.6, and -7.6 + 12 = 4.4. The name field becomes part of the test name, so it must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Modes, ScalableCameraAdaptTest,
    ::testing::Values(AdaptCase{"WidthNoShift", true, 0, 12.0f, {1.0f, 2.0f, -10.0f}},
                      AdaptCase{"WidthKeepsTop", true, 1, 12.0f, {1.0f, -0.4f, -10.0f}},
                      AdaptCase{"WidthKeepsBottom", true, -1, 12.0f, {1.0f, 4.4f, -10.0f}},
                      // 5.4 - 9.6 x 0.45 = 1.08.
                      AdaptCase{"HeightKeepsRight", false, 1, 9.6f, {2.08f, 2.0f, -10.0f}}),
    [](const ::testing::TestParamInfo<AdaptCase>& info) { return info.param.name; });

TEST_F(ScalableCameraTest, ScreenChangeFollowedOnlyInUpdate) {
    for (bool inUpdate : {false, true}) {
        SCOPED_TRACE(inUpdate);
        Screen::SetSize(1080, 1920);
        Fit(true, 1, inUpdate);
        EXPECT_NEAR(camera->orthographicSize, 9.6f, 1e-4f);
        Screen::SetSize(1080, 2400);
        driver.Step(2);
        EXPECT_NEAR(camera->orthographicSize, inUpdate ? 12.0f : 9.6f, 1e-4f);
        // Refits start from the designed view, not from the last fit.
        EXPECT_NEAR(CameraPosition().y, inUpdate ? -0.4f : 2.0f, 1e-4f);
        // The next pass builds another main camera in the same scene, so this one has to go first;
        // Fit then repoints the camera member.
        scene.Destroy(camera->gameObject());
        scene.FlushDestroyed();
    }
}

}  // namespace
}  // namespace BoardTest

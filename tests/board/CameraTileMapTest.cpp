/*
 * Tests how the camera's orthographic size and position follow the board's size and the screen's
 * proportions. A shared helper builds the board, attaches the component to the camera and runs one
 * frame, after which a test changes the board, the camera or the map reference and steps the
 * driver again. Screen size is shared static state, so the fixture puts it back after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "BoardFixture.h"
#include "board/CameraTileMap.h"
#include "platform/Log.h"
#include "platform/Screen.h"

namespace BoardTest {
namespace {

using Orvel::MultiMap::CameraTileMap;
using Platform::CaptureLog;
using Platform::LogLevel;
using Platform::Screen;
using Platform::Vec3;

class CameraTileMapTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        camera->gameObject()->localPosition = {0.0f, 0.0f, -10.0f};
        camera->orthographicSize = 5.0f;
    }

    void TearDown() override {
        // The refit test sets no screen size itself and its expected 17.7778 is 10 / 0.5625, so a
        // size left over from a fit case would break it.
        Screen::SetSize(1080, 1920);
        BoardFixture::TearDown();
    }

    // A fit on the camera object, wired to the board of the given size, first frame run.
    CameraTileMap* Fit(IntPair size, float offsetRatio = 0.0f, bool inUpdate = false,
                       Vec3 offset = {}) {
        map->InitMap(&mapTile, size);
        CameraTileMap* fit = nullptr;
        {
            // The inner braces close the build before the driver steps, so the first frame already
            // sees the map and the settings.
            Platform::SceneBuild build(scene);
            fit = camera->gameObject()->AddComponent<CameraTileMap>();
            fit->map = map;
            fit->offsetRatio = offsetRatio;
            fit->inUpdate = inUpdate;
            fit->offset = offset;
        }
        driver.Step();
        return fit;
    }

    Vec3 CameraPosition() const { return camera->gameObject()->position(); }

    Platform::HeadlessDriver driver{scene};
};

// The expected half-height starts from a whole-number half of the board while the centre keeps the
// fraction: 15 cells give 7 and 7.5.
struct FitCase {
    std::string name;
    IntPair board;
    int screenWidth;
    int screenHeight;
    float offsetRatio;
    float halfHeight;
    float centreX;
    float centreY;
};

class CameraTileMapFitTest : public CameraTileMapTest,
                             public ::testing::WithParamInterface<FitCase> {};

TEST_P(CameraTileMapFitTest, FirstFrameFramesTheBoard) {
    const FitCase& c = GetParam();
    Screen::SetSize(c.screenWidth, c.screenHeight);
    Fit(c.board, c.offsetRatio);
    EXPECT_NEAR(camera->orthographicSize, c.halfHeight, 1e-3f);
    EXPECT_EQ(CameraPosition(), (Vec3{c.centreX, c.centreY, -10.0f}));
}

// With an offset ratio of 0.1, 25 halves to 12, 12 / 0.5625 is 21.3333, and adding 12 * 0.1 gives
// 22.5333. On the wide screen even 0.5 leaves the plain 12.
INSTANTIATE_TEST_SUITE_P(
    Boards, CameraTileMapFitTest,
    ::testing::Values(
        // Narrow screen: width 1080 / 1920 of the height, half-height 7 / 0.5625.
        FitCase{"Square15Portrait", {15, 15}, 1080, 1920, 0.0f, 12.4444f, 7.5f, 7.5f},
        FitCase{"Square20Landscape", {20, 20}, 1920, 1080, 0.0f, 10.0f, 10.0f, 10.0f},
        FitCase{"SquareScreenTakesTheHeight", {15, 15}, 1000, 1000, 0.0f, 7.0f, 7.5f, 7.5f},
        FitCase{
            "OffsetRatioWidensNarrowScreens", {25, 25}, 1080, 1920, 0.1f, 22.5333f, 12.5f, 12.5f},
        FitCase{"OffsetRatioIgnoredOnWideScreens", {25, 25}, 1920, 1080, 0.5f, 12.0f, 12.5f, 12.5f},
        // 30 / 20 is 1 as an integer quotient.
        FitCase{"WideBoardRatioIsWhole", {30, 20}, 1080, 1920, 0.0f, 17.7778f, 15.0f, 10.0f}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return info.param.name; });

TEST_F(CameraTileMapTest, NewBoardSizeFollowedOnlyInUpdate) {
    for (bool inUpdate : {false, true}) {
        SCOPED_TRACE(inUpdate);
        Fit({15, 15}, 0.0f, inUpdate);
        map->InitMap(&mapTile, {20, 20});
        driver.Step();
        EXPECT_NEAR(camera->orthographicSize, inUpdate ? 17.7778f : 12.4444f, 1e-3f);
        EXPECT_EQ(CameraPosition().x, inUpdate ? 10.0f : 7.5f);
        // The camera is reused by the next pass, so the old component must be gone before another
        // is added.
        scene.Destroy(camera->gameObject()->GetComponent<CameraTileMap>());
        scene.FlushDestroyed();
    }
}

TEST_F(CameraTileMapTest, OffsetAddedOnceAcrossRefits) {
    Fit({20, 20}, 0.0f, /*inUpdate=*/true, {1.0f, -2.0f, 3.0f});
    driver.Step(5);
    // The centre (10, 10) plus the offset gives (11, 8), and z is -10 + 3. An offset added again
    // on each of the six frames would push z to 8.
    EXPECT_EQ(CameraPosition(), (Vec3{11.0f, 8.0f, -7.0f}));

    // A z set elsewhere between refits is the new base.
    camera->gameObject()->localPosition.z = -20.0f;
    driver.Step(2);
    EXPECT_EQ(CameraPosition(), (Vec3{11.0f, 8.0f, -17.0f}));
}

TEST_F(CameraTileMapTest, NothingToFrameLeavesTheCameraWithOneWarning) {
    for (bool noMap : {true, false}) {
        SCOPED_TRACE(noMap);
        CaptureLog capture;
        CameraTileMap* fit = Fit({15, 15}, 0.0f, /*inUpdate=*/true);
        if (noMap) {
            fit->map = nullptr;
        } else {
            map->layer_map->ClearAllTiles();
        }
        // The first frame inside the helper has already fitted the camera, so it is reset here;
        // any later refit would then show as a change.
        camera->orthographicSize = 5.0f;
        camera->gameObject()->localPosition = {0.0f, 0.0f, -10.0f};
        driver.Step(3);
        EXPECT_EQ(camera->orthographicSize, 5.0f);
        EXPECT_EQ(CameraPosition(), (Vec3{0.0f, 0.0f, -10.0f}));
        // Three frames find nothing to frame, yet the warning must not repeat. The capture is
        // created anew in each pass, so each cause is counted separately.
        EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
        scene.Destroy(fit);
        scene.FlushDestroyed();
    }
}

}  // namespace
}  // namespace BoardTest

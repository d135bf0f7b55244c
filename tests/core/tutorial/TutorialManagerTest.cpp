/*
 * Drives the tutorial manager through its stages and checks what is stored, which panel holds the
 * finger and how the finger moves. A test sets the stored stage first, because an action is judged
 * against it, then calls the manager and steps the headless driver to let tweens run. An unset
 * stage behaves like 0, so tests that enter stage 0 or 1 need no stored value. The log and the
 * screen size are shared with the platform layer, so some tests capture the one or set the other.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "TutorialFixture.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/Tweens.h"

namespace TutorialTest {
namespace {

void ExpectNear(Platform::Vec3 actual, Platform::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// One row of the acceptance table: the stage stored beforehand, the action requested, and the
// stored stage and finger parent expected afterwards.
struct WindowCase {
    std::string name;
    int stored;
    int action;
    int storedAfter;
    int panelAfter;  // the panel the finger ends under; -1 when the action is ignored
};

class TutorialActionWindowTest : public TutorialFixture,
                                 public ::testing::WithParamInterface<WindowCase> {};

TEST_P(TutorialActionWindowTest, AcceptsOnlyTheCurrentAndTheNextStage) {
    const WindowCase& c = GetParam();
    StoreStage(c.stored);
    Platform::CaptureLog log;
    manager->Action(c.action);

    EXPECT_EQ(StoredStage(), c.storedAfter);
    // An ignored action leaves the finger where the fixture created it, directly under the canvas.
    const std::string expectedParent =
        c.panelAfter < 0 ? "Canvas" : "Panel" + std::to_string(c.panelAfter);
    EXPECT_EQ(fingerObject->parent()->name(), expectedParent);
    EXPECT_EQ(StoredFinished(), -100);
}

// The names become part of the test names, so they must be unique and hold letters and digits
// only. With -3 stored, action 1 passes because the stage counts as 0, while -2 is refused
// although it is -3 + 1, and the stored -3 is left as it was.
INSTANTIATE_TEST_SUITE_P(
    Window, TutorialActionWindowTest,
    ::testing::Values(
        WindowCase{"PreviousStageIgnored", 2, 1, 2, -1}, WindowCase{"TwoAheadIgnored", 2, 4, 2, -1},
        WindowCase{"CurrentStageReplayed", 2, 2, 2, 2}, WindowCase{"NextStageEntered", 2, 3, 3, 3},
        WindowCase{"DefaultIdIgnored", 0, -1, 0, -1}, WindowCase{"FirstStageFromStart", 0, 0, 0, 0},
        WindowCase{"NegativeStoredStageReadsAsZero", -3, 1, 1, 1},
        WindowCase{"NegativeStoredStageAcceptsNoNegativeAction", -3, -2, -3, -1}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

TEST_F(TutorialFixture, EnteringAStageRestoresThePreviousStagesImages) {
    StoreStage(2);
    manager->Action(2);
    EXPECT_EQ(Catching(), (std::vector<bool>{true, true, false, true, true, true}));

    // Image 2 must catch touches again before image 3 lets them through, so exactly one entry is
    // false after each step.
    manager->Action(3);
    EXPECT_EQ(Catching(), (std::vector<bool>{true, true, true, false, true, true}));
    EXPECT_EQ(StoredStage(), 3);
}

TEST_F(TutorialFixture, TheFinalStageFinishesTheTutorialAndShowsItsStage) {
    StoreStage(3);
    manager->Action(4);
    EXPECT_FALSE(TutorialManager::finished());

    // The final stage is reached once as the next stage from 4 and once as a replay of 5. A new
    // store in each round removes the finished mark of the round before, so a 1 read here was
    // written by this action.
    for (int from : {4, 5}) {
        SCOPED_TRACE(from);
        Platform::PreferenceStore::SetCurrent(std::make_unique<Platform::MemoryPreferenceStore>());
        StoreStage(from);
        manager->Action(TutorialManager::kFinalStage);
        EXPECT_EQ(StoredFinished(), 1);
        EXPECT_TRUE(TutorialManager::finished());
        EXPECT_EQ(StoredStage(), 5);
        EXPECT_TRUE(fingerObject->activeSelf());
        EXPECT_EQ(fingerObject->parent()->name(), "Panel5");
    }
}

TEST_F(TutorialFixture, EnteringAStageKeepsTheFingersWorldPosition) {
    // Panel1 stands at (100, 10, 0), so the finger's local position has to change for its world
    // position to stay (5, 5, 3). It starts hidden to show that entering a stage also activates
    // it.
    fingerObject->localPosition = {5.0f, 5.0f, 3.0f};
    fingerObject->SetActive(false);
    manager->Action(1);
    EXPECT_TRUE(fingerObject->activeSelf());
    EXPECT_EQ(fingerObject->parent()->name(), "Panel1");
    ExpectNear(fingerObject->position(), {5.0f, 5.0f, 3.0f});
    EXPECT_FALSE(Platform::Tweens::IsTweening(fingerObject));
}

// An interface element is pointed at where its rectangle lies on the screen, which its
// anchors decide, not at its anchored offset.
TEST_F(TutorialFixture, ATapOnAnInterfaceElementFindsItsRectangle) {
    Platform::Screen::SetSize(800, 600);
    Platform::GameObject* button = scene.CreateObject("Button", scene.Find("Canvas"));
    auto* rect = button->AddComponent<Platform::RectTransform>();
    // Both anchors sit on the upper-right corner, so the anchored offset of (-30, -50) alone says
    // nothing about the place on the screen.
    rect->anchorMin = rect->anchorMax = {1.0f, 1.0f};
    rect->sizeDelta = {40.0f, 20.0f};
    rect->anchoredPosition({-30.0f, -50.0f});
    TutorialManager::State& stage = manager->states[1];
    stage.type = Type::Tap;
    stage.objects.emplace_back(button);

    manager->Action(1);
    // The canvas is 400 x 300 units: the button's middle is 30 and 50 units in from the
    // upper-right corner.
    ExpectNear(fingerObject->localPosition, {370.0f, 250.0f, 0.0f});
    // The screen size is global and the fixture does not reset it. The check above is non-fatal,
    // so this line is reached even when the point is wrong.
    Platform::Screen::SetSize(1080, 1920);
}

// The target is the button plus the offset, (310, 520, 7); halved by the canvas scale and
// flattened it gives (155, 260, 0).
TEST_F(TutorialFixture, ATapStartedTwiceGrowsFromTheScaleItStoodAt) {
    Platform::GameObject* button = scene.CreateObject("Button");
    button->localPosition = {300.0f, 500.0f, 7.0f};
    TutorialManager::State& stage = manager->states[2];
    stage.type = Type::Tap;
    stage.objects.emplace_back(button);
    stage.offset = {10.0f, 20.0f, 0.0f};
    StoreStage(2);

    manager->Action(2);
    // Overlay canvas: world is screen; two pixels per canvas unit.
    ExpectNear(fingerObject->localPosition, {155.0f, 260.0f, 0.0f});
    driver.StepSeconds(0.5f);
    EXPECT_NEAR(fingerObject->localScale.x, 1.1f, 1e-3f);

    // The replay comes halfway through the growth, at scale 1.1. The new pulse takes that as its
    // base, so it peaks at 1.1 * 1.2 = 1.32 and returns to 1.1 rather than to 1.
    manager->Action(2);
    driver.StepSeconds(1.0f);
    EXPECT_NEAR(fingerObject->localScale.x, 1.32f, 1e-3f);
    driver.StepSeconds(1.0f);
    EXPECT_NEAR(fingerObject->localScale.x, 1.1f, 1e-3f);
}

TEST_F(TutorialFixture, AMoveStageRunsTheFlattenedPathThereAndBack) {
    TutorialManager::State& stage = manager->states[3];
    stage.type = Type::Move;
    // Authored points are used as canvas units without the division by the scale factor: x = 30
    // stays 30, and only z is dropped to 0.
    stage.points = {{0, 0, 5}, {10, 0, 5}, {20, 0, 5}, {30, 0, 5}};
    StoreStage(3);

    manager->Action(3);
    ExpectNear(fingerObject->localPosition, {0, 0, 0});
    driver.StepSeconds(1.0f);
    ExpectNear(fingerObject->localPosition, {30, 0, 0});
    driver.StepSeconds(1.0f);
    ExpectNear(fingerObject->localPosition, {0, 0, 0});
    // One second out and one second back make a full round; a tween still running after it shows
    // that the path repeats.
    EXPECT_TRUE(Platform::Tweens::IsTweening(fingerObject));
}

// Objects take precedence over authored points: (99, 99, 99) is not used while the list has
// entries, and the destroyed object is skipped without leaving a gap. Once the list is empty the
// points come back as they are, without the offset of 10.
TEST_F(TutorialFixture, GetPointsTakesPresentObjectsWithTheOffset) {
    Platform::GameObject* first = scene.CreateObject("First");
    Platform::GameObject* gone = scene.CreateObject("Gone");
    Platform::GameObject* last = scene.CreateObject("Last");
    first->localPosition = {1, 2, 3};
    last->localPosition = {4, 5, 6};
    TutorialManager::State stage;
    stage.offset = {10, 10, 10};
    stage.points = {{99, 99, 99}};
    stage.objects = {first, gone, last};
    scene.Destroy(gone);
    scene.FlushDestroyed();

    EXPECT_EQ(stage.GetPoints(), (std::vector<Platform::Vec3>{{11, 12, 13}, {14, 15, 16}}));
    stage.objects.clear();
    EXPECT_EQ(stage.GetPoints(), stage.points);
}

TEST_F(TutorialFixture, ScreenPointsGoThroughTheCanvasCameraAndScale) {
    Platform::Screen::SetSize(1080, 1920);
    auto* camera = scene.CreateObject("Camera")->AddComponent<Platform::Camera>();
    camera->orthographicSize = 5.0f;
    canvas->renderMode = Platform::Canvas::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;

    // Half the view height is 5 units, so 1920 / 10 = 192 pixels make a unit. x is 540 + 2.5 * 192
    // = 1020 and y is 960 - 2.5 * 192 = 480; the scale factor 2 halves them to 510 and 240, and z
    // from 4 to 2.
    ExpectNear(TutorialManager::State::GetScreenPoint({2.5f, -2.5f, 4.0f}), {510, 240, 2});
}

TEST_F(TutorialFixture, AStageWithoutAnAuthoredRecordIsStoredAndHidesTheFinger) {
    Platform::CaptureLog log;
    // The largest int is the edge of the acceptance window, where the number of a next stage no
    // longer fits an int. The action still counts as a replay of the current stage.
    StoreStage(INT_MAX);
    manager->Action(INT_MAX);
    EXPECT_EQ(StoredStage(), INT_MAX);
    EXPECT_FALSE(fingerObject->activeSelf());
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning,
                             "TutorialManager: no stage 2147483647; the finger is hidden"));

    // Called directly, past the check in Action; a stage below zero must not overwrite the stored
    // one.
    manager->SetState(-1);
    EXPECT_EQ(StoredStage(), INT_MAX);
}

TEST_F(TutorialFixture, DegenerateStagesLeaveTheFingerStill) {
    Platform::CaptureLog log;
    manager->states[0].type = Type::Tap;
    manager->states[0].points = {{40, 50, 9}};
    manager->Action(0);
    ExpectNear(fingerObject->localPosition, {40, 50, 0});

    // This stage has neither points nor objects, so there is no path to run and no position to
    // move to.
    manager->states[1].type = Type::MoveDrag;
    manager->Action(1);
    // Taken after the action, because moving the finger under another panel can change its local
    // position.
    const Platform::Vec3 placed = fingerObject->localPosition;
    EXPECT_FALSE(Platform::Tweens::IsTweening(fingerObject));
    driver.StepSeconds(2.0f);
    ExpectNear(fingerObject->localPosition, placed);
    EXPECT_EQ(finger->image()->sprite, nullptr);
    EXPECT_EQ(log.Texts(Platform::LogLevel::Warning).size(), 2u);
}

TEST_F(TutorialFixture, WithoutAFingerStagesAreStillStored) {
    Platform::CaptureLog log;
    // The manager must not need a finger to store the stage or to change the panel's image.
    manager->finger = nullptr;
    manager->Action(1);
    EXPECT_EQ(StoredStage(), 1);
    EXPECT_FALSE(images[1]->raycastTarget);
}

}  // namespace
}  // namespace TutorialTest

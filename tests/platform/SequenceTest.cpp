/*
 * Checks how sequences, which are coroutines run by a component, wait, nest, stop and fail, and
 * how delayed calls behave beside them. The owner component appends a line to its steps between
 * waits, and the tests step frames of 0.25 s and compare those lines. A sequence runs at once up
 * to its first wait when started and goes on only during later frames. Game waits follow the time
 * scale and real waits ignore it. The scale is global, so it is reset after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/HeadlessDriver.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"

using namespace Platform;

namespace {

class Owner : public Component {
public:
    std::vector<std::string> steps;

    Sequence Timed(float seconds) {
        steps.push_back("begin");
        co_await Wait::Seconds{seconds};
        steps.push_back("after game wait");
    }

    Sequence RealTimed(float seconds) {
        co_await Wait::RealSeconds{seconds};
        steps.push_back("after real wait");
    }

    // Logs nothing before its first wait, so a sequence stopped before any frame leaves no trace
    // in the steps.
    Sequence Frames(int count) {
        for (int i = 0; i < count; ++i) {
            co_await Wait::Frame{};
            steps.push_back("frame " + std::to_string(Time::frameCount()));
        }
    }

    Sequence Child() {
        steps.push_back("child begin");
        co_await Wait::Frame{};
        steps.push_back("child end");
    }

    Sequence Parent() {
        steps.push_back("parent begin");
        // The parent waits here for the child's end, not for a frame of its own, so "child end"
        // and "parent end" come in the same frame.
        co_await Child();
        steps.push_back("parent end");
    }

    Sequence Failing() {
        co_await Wait::Frame{};
        throw std::runtime_error("sequence failed");
    }

    Sequence StopsItself() {
        co_await Wait::Frame{};
        steps.push_back("stopping");
        // Stops the very sequence that is running. The call returns here, but the wait after it is
        // never resumed, so "never" is not logged.
        StopAllSequences();
        co_await Wait::Frame{};
        steps.push_back("never");
    }
};

class SequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Input::Reset();
        // No frame is run here, so tests start their sequences at frame count 0 and the first step
        // is frame 1.
        owner = scene.CreateObject("owner")->AddComponent<Owner>();
    }
    void TearDown() override { Time::Reset(); }

    Scene scene;
    HeadlessDriver driver{scene, 0.25f};
    Owner* owner = nullptr;
};

TEST_F(SequenceTest, GameTimeWaitsFollowTheTimeScale) {
    owner->StartSequence(owner->Timed(1.0f));
    EXPECT_EQ(owner->steps, (std::vector<std::string>{"begin"})) << "runs at once up to its wait";

    driver.Step(3);  // 0.75 s
    EXPECT_EQ(owner->steps.size(), 1u);
    Time::timeScale(0.0f);
    // Twenty frames are 5 real seconds, far more than the 0.25 s still missing, yet none of it
    // counts as game time. One frame at scale 1 then completes 0.75 + 0.25 = 1.0 s.
    driver.Step(20);
    EXPECT_EQ(owner->steps.size(), 1u) << "game time stands still at scale 0";
    Time::timeScale(1.0f);
    driver.Step(1);  // 1.0 s of game time
    EXPECT_EQ(owner->steps.back(), "after game wait");
}

TEST_F(SequenceTest, RealTimeWaitsRunAtTimeScaleZero) {
    Time::timeScale(0.0f);
    owner->StartSequence(owner->RealTimed(0.5f));
    driver.Step(1);
    EXPECT_TRUE(owner->steps.empty());
    driver.Step(1);
    EXPECT_EQ(owner->steps, (std::vector<std::string>{"after real wait"}));
}

// Even a wait of zero gives up the current run, so code after it can count on a frame having
// begun.
TEST_F(SequenceTest, ZeroWaitResumesOnTheNextFrameNeverAtOnce) {
    owner->StartSequence(owner->Timed(0.0f));
    EXPECT_EQ(owner->steps.size(), 1u);
    driver.Step(1);
    EXPECT_EQ(owner->steps.size(), 2u);
}

TEST_F(SequenceTest, FrameWaitsResumeOncePerFrame) {
    owner->StartSequence(owner->Frames(3));
    // Two frames more than the sequence needs, to show that it stays ended after the third.
    driver.Step(5);
    EXPECT_EQ(owner->steps, (std::vector<std::string>{"frame 1", "frame 2", "frame 3"}));
}

TEST_F(SequenceTest, NestedSequenceRunsToItsEndBeforeTheParentGoesOn) {
    owner->StartSequence(owner->Parent());
    EXPECT_EQ(owner->steps, (std::vector<std::string>{"parent begin", "child begin"}));
    driver.Step(1);
    EXPECT_EQ(owner->steps,
              (std::vector<std::string>{"parent begin", "child begin", "child end", "parent end"}));
}

TEST_F(SequenceTest, StopAllIsSilentAndWorksFromInsideASequence) {
    owner->StartSequence(owner->Timed(1.0f));
    // The parent is waiting inside its child when everything is stopped. Neither goes on, so both
    // "end" lines are missing after ten frames.
    owner->StartSequence(owner->Parent());
    owner->StopAllSequences();
    driver.Step(10);
    EXPECT_EQ(owner->steps, (std::vector<std::string>{"begin", "parent begin", "child begin"}));

    owner->steps.clear();
    owner->StartSequence(owner->StopsItself());
    driver.Step(5);
    EXPECT_EQ(owner->steps, (std::vector<std::string>{"stopping"}));
}

TEST_F(SequenceTest, StopOneLeavesTheOthers) {
    // The id names one sequence of the owner; stopping it must leave the timed one, which ends
    // after a single frame of 0.25 s.
    const SequenceId first = owner->StartSequence(owner->Frames(2));
    owner->StartSequence(owner->Timed(0.25f));
    owner->StopSequence(first);
    EXPECT_FALSE(owner->IsSequenceRunning(first));
    driver.Step(3);
    EXPECT_EQ(owner->steps, (std::vector<std::string>{"begin", "after game wait"}));
}

TEST_F(SequenceTest, AThrowingSequenceIsLoggedAndEnds) {
    CaptureLog capture;
    const SequenceId id = owner->StartSequence(owner->Failing());
    driver.Step(2);
    EXPECT_TRUE(capture.Contains(LogLevel::Exception, "sequence failed"));
    // An exception ends the sequence like a normal return would, so its id no longer counts as
    // running.
    EXPECT_FALSE(owner->IsSequenceRunning(id));
}

TEST_F(SequenceTest, HidingTheOwnerStopsItsSequencesAndDestroyingFreesThem) {
    owner->StartSequence(owner->Frames(5));
    driver.Step(1);
    owner->gameObject()->SetActive(false);
    driver.Step(3);
    EXPECT_EQ(owner->steps, (std::vector<std::string>{"frame 1"}));

    owner->gameObject()->SetActive(true);
    owner->StartSequence(owner->Frames(5));
    // Destroyed with a sequence still waiting. The owner pointer dangles once the object is freed,
    // so the check below asks the scene and not the component.
    scene.Destroy(owner->gameObject());
    driver.Step(3);  // must not touch the freed owner
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(SequenceTest, DelayedCallsFireOnceAndCanBeCancelled) {
    int fired = 0;
    int cancelled = 0;
    owner->Invoke("NextStep", 0.5f, [&] { ++fired; });
    owner->Invoke("Other", 0.5f, [&] { ++cancelled; });
    EXPECT_TRUE(owner->IsInvoking("NextStep"));
    // Cancels by name, so the other call with the same delay still fires.
    owner->CancelInvoke("Other");

    driver.Step(1);
    EXPECT_EQ(fired, 0);
    driver.Step(1);
    // 0.5 s is reached in the second frame. The four frames after it show that the call does not
    // repeat.
    EXPECT_EQ(fired, 1);
    driver.Step(4);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_FALSE(owner->IsInvoking());
}

TEST_F(SequenceTest, DelayedCallWithZeroDelayWaitsForTheNextFrameAndFollowsGameTime) {
    int fired = 0;
    owner->Invoke("now", 0.0f, [&] { ++fired; });
    EXPECT_EQ(fired, 0);
    driver.Step(1);
    EXPECT_EQ(fired, 1);

    Time::timeScale(0.0f);
    owner->Invoke("later", 0.25f, [&] { ++fired; });
    // 2.5 real seconds pass without any game time; the first frame at scale 1 then covers the
    // whole 0.25 s delay.
    driver.Step(10);
    EXPECT_EQ(fired, 1);
    Time::timeScale(1.0f);
    driver.Step(1);
    EXPECT_EQ(fired, 2);
}

}  // namespace

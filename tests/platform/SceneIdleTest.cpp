/*
 * Checks when a scene counts a frame as changed and how many real seconds may pass before the next
 * one is due. A probe component starts waits or acts from its Update, the headless driver runs
 * frames of 0.25 s, and the tests then read changedLastFrame and SecondsToNextFrame. The fixture
 * runs the scene until it is settled first, because creating an object or running a Start is
 * itself a change. Time is global, so it is reset before and after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/HeadlessDriver.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/TweenEngine.h"

using namespace Platform;

namespace {

// Does in Update whatever the case asks, every frame.
class Probe : public Component {
public:
    std::function<void(Probe&)> onUpdate;

    Sequence WaitGame(float seconds) { co_await Wait::Seconds{seconds}; }
    Sequence WaitReal(float seconds) { co_await Wait::RealSeconds{seconds}; }
    // Looks every `seconds`; switches `target` off when asked to.
    Sequence Watch(float seconds, GameObject* target, const bool* hide) {
        for (;;) {
            co_await Wait::Poll{seconds};
            // A look that finds nothing to do must not touch the scene, or the frame would count
            // as changed; the activeSelf check also keeps later looks from hiding the target
            // again.
            if (*hide && target->activeSelf()) {
                target->SetActive(false);
            }
        }
    }

protected:
    void Update() override {
        if (onUpdate) {
            onUpdate(*this);
        }
    }
};

class SceneIdleTest : public ::testing::Test {
protected:
    SceneIdleTest() {
        Time::Reset();
        probe = scene.CreateObject("Probe")->AddComponent<Probe>();
        // Creation and the first Start change the scene; afterwards it is settled.
        driver.Step(2);
    }
    ~SceneIdleTest() override { Time::Reset(); }

public:
    // Public because the case functions reach these through a plain SceneIdleTest&, which
    // protected access from a derived test class does not allow. The scene comes before the driver
    // that refers to it.
    Scene scene;
    HeadlessDriver driver{scene, 0.25f};
    Probe* probe = nullptr;
};

TEST_F(SceneIdleTest, ASceneThatOnlyRepeatsItselfIsUnchangedAndWaitsForNothing) {
    int updates = 0;
    // Update still runs in each frame; since it touches neither the clock nor the scene, the
    // frames stay unchanged and nothing is left to wait for.
    probe->onUpdate = [&](Probe&) { ++updates; };
    driver.Step(3);
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(scene.changedLastFrame());
    EXPECT_TRUE(std::isinf(scene.SecondsToNextFrame()));
}

TEST_F(SceneIdleTest, WhatMovesWithTimeOrChangesTheTreeChangesTheFrame) {
    struct Case {
        const char* name;
        std::function<void(SceneIdleTest&)> act;
        // Known before the frame runs, so a sleeping frame loop wakes for it.
        bool dueAtOnce = true;
    };
    const Case cases[] = {
        {"reads the clock in Update",
         [](SceneIdleTest& t) { t.probe->onUpdate = [](Probe&) { (void)Time::deltaTime(); }; },
         false},
        {"switched off between frames",
         [](SceneIdleTest& t) { t.probe->gameObject()->SetActive(false); }},
        {"a new object", [](SceneIdleTest& t) { t.scene.CreateObject("New"); }},
        {"a destroyed component", [](SceneIdleTest& t) { t.scene.Destroy(t.probe); }},
        {"a running tween",
         [](SceneIdleTest& t) {
             t.scene.tweens().Move(t.probe->gameObject(), {1, 0, 0}, 1.0f);
         }},
        {"marked by hand", [](SceneIdleTest& t) { t.scene.MarkChanged(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act(*this);
        // Must be asked before the step. A clock read is only noticed while Update runs, so that
        // case is not due at once, yet its frame still counts as changed.
        EXPECT_EQ(scene.SecondsToNextFrame() == 0.0, c.dueAtOnce);
        driver.Step();
        EXPECT_TRUE(scene.changedLastFrame());
        // Put back a settled scene for the next case.
        scene.tweens().Clear();
        // One case destroys the probe and another only hides it. Include finds the hidden one too;
        // without it a second probe would be made beside the first.
        if (!scene.FindFirst<Probe>(FindInactive::Include)) {
            probe = scene.CreateObject("Probe")->AddComponent<Probe>();
        }
        probe->onUpdate = nullptr;
        probe->gameObject()->SetActive(true);
        // Switching on or creating the probe changes the first of these frames; the second shows
        // whether the scene has settled. The next case would mean nothing otherwise, hence the
        // ASSERT below.
        driver.Step(2);
        ASSERT_FALSE(scene.changedLastFrame());
    }
}

TEST_F(SceneIdleTest, TheNextFrameIsDueWhenTheSoonestWaitEndsInRealSeconds) {
    struct Case {
        const char* name;
        float timeScale;
        std::function<void(Probe&)> start;
        double left;  // real seconds after one frame of 0.25 s; infinity for never
    };
    // The time left is the game time still to run divided by the scale. At half speed a frame of
    // 0.25 s passes 0.125 s of game time, so a 2 s wait has 1.875 s left, which takes 3.75 real
    // seconds. The tween's delay works alike: 0.875 / 0.5 = 1.75. Of two waits the smaller
    // remainder counts: 2.75 and 0.75 give 0.75.
    const Case cases[] = {
        {"game seconds", 1.0f, [](Probe& p) { p.StartSequence(p.WaitGame(2.0f)); }, 1.75},
        {"game seconds at half speed", 0.5f, [](Probe& p) { p.StartSequence(p.WaitGame(2.0f)); },
         3.75},
        {"game seconds while paused", 0.0f, [](Probe& p) { p.StartSequence(p.WaitGame(2.0f)); },
         INFINITY},
        {"real seconds while paused", 0.0f, [](Probe& p) { p.StartSequence(p.WaitReal(1.5f)); },
         1.25},
        {"a delayed call", 1.0f, [](Probe& p) { p.Invoke("later", 0.75f, [] {}); }, 0.5},
        {"a tween's delay at half speed", 0.5f,
         [](Probe& p) {
             p.scene()->tweens().Move(p.gameObject(), {1, 0, 0}, 1.0f).SetDelay(1.0f);
         },
         1.75},
        {"the soonest of two", 1.0f,
         [](Probe& p) {
             p.StartSequence(p.WaitGame(3.0f));
             p.StartSequence(p.WaitReal(1.0f));
         },
         0.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::timeScale(c.timeScale);
        c.start(*probe);
        driver.Step();
        EXPECT_FALSE(scene.changedLastFrame());
        // Infinity minus infinity is not a number, so a wait that never ends is not compared by
        // tolerance.
        if (std::isinf(c.left)) {
            EXPECT_TRUE(std::isinf(scene.SecondsToNextFrame()));
        } else {
            EXPECT_NEAR(scene.SecondsToNextFrame(), c.left, 1e-4);
        }
        // Each case leaves its wait unfinished. Left running, it could end sooner than the next
        // case's wait and decide the result.
        probe->StopAllSequences();
        probe->CancelInvoke();
        scene.tweens().Clear();
        Time::timeScale(1.0f);
    }
}

TEST_F(SceneIdleTest, APollThatFindsNothingLeavesTheFrameUnchangedAndOneThatActsChangesIt) {
    bool hide = false;
    GameObject* target = scene.CreateObject("Target");
    probe->StartSequence(probe->Watch(0.25f, target, &hide));
    driver.Step(2);
    // The poll interval equals the frame length, so each frame takes one look and the next is
    // again 0.25 s away. The two steps before let the new target settle.
    for (int look = 0; look < 3; ++look) {
        driver.Step();
        EXPECT_FALSE(scene.changedLastFrame());
        EXPECT_NEAR(scene.SecondsToNextFrame(), 0.25, 1e-4);
    }
    hide = true;
    driver.Step();
    EXPECT_TRUE(scene.changedLastFrame());
    EXPECT_FALSE(target->activeSelf());
}

TEST_F(SceneIdleTest, OnlyTheFramesOfASteppedTweensStepsChangeAndTheOthersMaySleep) {
    // A second's pulse without end, in 0.5 s steps, at 0.25 s frames.
    scene.tweens()
        .Scale(probe->gameObject(), {2, 2, 2}, 1.0f)
        .SetLoops(-1)
        .SetPingPong()
        .SetStepSeconds(0.5f);
    std::string changes;
    for (int frame = 0; frame < 6; ++frame) {
        driver.Step();
        changes += scene.changedLastFrame() ? 'x' : '.';
        // After a quiet frame, such as the one at 0.75 s, the next step at 1.0 s is one frame
        // away.
        if (!scene.changedLastFrame()) {
            EXPECT_NEAR(scene.SecondsToNextFrame(), 0.25, 1e-4);
        }
    }
    EXPECT_EQ(changes, "xx.x.x");  // its start, then 0.5, 1.0 and 1.5 s
}

TEST_F(SceneIdleTest, ADueStepChangesItsFrame) {
    probe->StartSequence(probe->WaitGame(0.5f));
    driver.Step();
    EXPECT_FALSE(scene.changedLastFrame());
    driver.Step();  // 0.5 s have passed: the sequence ends in this frame
    EXPECT_TRUE(scene.changedLastFrame());
    driver.Step();
    EXPECT_TRUE(std::isinf(scene.SecondsToNextFrame()));
}

}  // namespace

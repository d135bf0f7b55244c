/*
 * Drives tweens through a headless scene in 0.1 s frames and checks the values they write, the
 * frame they end on and the callbacks they make. The usual path is to ask the scene's engine for a
 * tween, chain its settings, hook a Probe into it, step the driver and compare counts and values.
 * The clock is static state shared between tests, so the fixture resets it on both sides. Curves
 * and paths are also checked directly, without a scene, and the last tests cover the static facade
 * that finds a scene by itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Easing.h"
#include "platform/HeadlessDriver.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/TweenEngine.h"
#include "platform/TweenPath.h"
#include "platform/Tweens.h"

using namespace Platform;

namespace {

constexpr float kFrame = 0.1f;

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Input::Reset();
    }
    // One test sets the time scale to zero, so the clock is put back here as well, for suites that
    // run later in the same process.
    void TearDown() override { Time::Reset(); }

    TweenEngine& tweens() { return scene.tweens(); }

    // Declared before driver and object, whose initialisers use it: members are built in
    // declaration order.
    Scene scene;
    HeadlessDriver driver{scene, kFrame};
    GameObject* object = scene.CreateObject("object");
};

// Counts a tween's callbacks and keeps what OnUpdate last saw.
struct Probe {
    int updates = 0;
    int completes = 0;
    float last = -100.0f;
    std::vector<float> seen;

    // The callbacks hold this, so a Probe must stay at its address for as long as its tween can
    // run. A later OnUpdate or OnComplete on the returned tween replaces the one set here; tests
    // that do so count by hand.
    Tween& Watch(Tween& tween) {
        return tween
            .OnUpdate([this](float v) {
                ++updates;
                last = v;
                seen.push_back(v);
            })
            .OnComplete([this] { ++completes; });
    }
};

std::vector<float> Components(Vec3 v) {
    return {v.x, v.y, v.z};
}
std::vector<float> Components(Color c) {
    return {c.r, c.g, c.b, c.a};
}

// What the tween kinds write into, besides the object's transform.
struct Sink {
    Color colour{0.1f, 0.2f, 0.3f, 0.4f};
    Vec3 vector{0.1f, 0.2f, 0.3f};
    float value = 0.0f;
};

TEST_F(TweenTest, EveryKindMovesFromItsStartAndEndsExactlyOnItsTarget) {
    struct Case {
        const char* name;
        // The lambdas spell out -> Tween& because a deduced return type would drop the reference,
        // and the completion hook would then not land on the engine's tween.
        std::function<Tween&(TweenEngine&, GameObject*, Sink&)> start;
        std::function<std::vector<float>(GameObject*, Sink&)> read;
        std::vector<float> from;
        std::vector<float> to;
        std::vector<float> third = {};  // After the first frame; empty: a third of the way.
    };
    const Vec3 vecTo{0.7f, -0.3f, 1.3f};
    const Color colourTo{0.9f, 0.7f, 0.05f, 1.0f};
    const Case cases[] = {
        {"MoveLocal",
         [&](TweenEngine& e, GameObject* o, Sink&) -> Tween& {
             return e.MoveLocal(o, vecTo, 0.3f);
         },
         [](GameObject* o, Sink&) { return Components(o->localPosition); },
         {0.1f, 0.2f, 0.0f},
         Components(vecTo)},
        {"Move (world, under a parent)",
         [&](TweenEngine& e, GameObject* o, Sink&) -> Tween& {
             // The local position is set after the parent, so the world start is (1, 2, 0) + (0.5,
             // 0.5, 0) = (1.5, 2.5, 0), whatever reparenting did to it.
             o->SetParent(o->scene()->CreateObject("parent"));
             o->parent()->localPosition = {1.0f, 2.0f, 0.0f};
             o->localPosition = {0.5f, 0.5f, 0.0f};
             return e.Move(o, {3.5f, 0.25f, 0.0f}, 0.3f);
         },
         [](GameObject* o, Sink&) { return Components(o->position()); },
         {1.5f, 2.5f, 0.0f},
         {3.5f, 0.25f, 0.0f}},
        {"Scale",
         [&](TweenEngine& e, GameObject* o, Sink&) -> Tween& { return e.Scale(o, vecTo, 0.3f); },
         [](GameObject* o, Sink&) { return Components(o->localScale); },
         {1.0f, 1.0f, 1.0f},
         Components(vecTo)},
        {"Color through accessors",
         [&](TweenEngine& e, GameObject* o, Sink& s) -> Tween& {
             return e.Color(
                 o, [&s] { return s.colour; }, [&s](Color c) { s.colour = c; }, colourTo, 0.3f);
         },
         [](GameObject*, Sink& s) { return Components(s.colour); },
         {0.1f, 0.2f, 0.3f, 0.4f},
         Components(colourTo)},
        {"Color field",
         [&](TweenEngine& e, GameObject* o, Sink& s) -> Tween& {
             return e.Color(o, &s.colour, colourTo, 0.3f);
         },
         [](GameObject*, Sink& s) { return Components(s.colour); },
         {0.1f, 0.2f, 0.3f, 0.4f},
         Components(colourTo)},
        {"Vector",
         [&](TweenEngine& e, GameObject* o, Sink& s) -> Tween& {
             return e.Vector(
                 o, [&s] { return s.vector; }, [&s](Vec3 v) { s.vector = v; }, vecTo, 0.3f);
         },
         [](GameObject*, Sink& s) { return Components(s.vector); },
         {0.1f, 0.2f, 0.3f},
         Components(vecTo)},
        {"Value",
         [&](TweenEngine& e, GameObject* o, Sink& s) -> Tween& {
             // This kind has no output but OnUpdate, so the row uses it up and the loop below may
             // add only OnComplete.
             return e.Value(o, 0.1f, 0.7f, 0.3f).OnUpdate([&s](float v) { s.value = v; });
         },
         [](GameObject*, Sink& s) { return std::vector<float>{s.value}; },
         {0.1f},
         {0.7f}},
        {"Linear path (arc length)",
         [&](TweenEngine& e, GameObject* o, Sink&) -> Tween& {
             // The segments are 0.3 and 0.6 long, so a third of the 0.9 total is the corner (0.3,
             // 0, 0). Interpolating between the two ends would give (0.1, 0.2, 0), hence the row's
             // own third.
             return e.MoveLocalPath(o, {{0.0f, 0.0f, 0.0f}, {0.3f, 0.0f, 0.0f}, {0.3f, 0.6f, 0.0f}},
                                    0.3f);
         },
         [](GameObject* o, Sink&) { return Components(o->localPosition); },
         {0.0f, 0.0f, 0.0f},
         {0.3f, 0.6f, 0.0f},
         {0.3f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::Reset();
        GameObject* target = scene.CreateObject(c.name);
        target->localPosition = {0.1f, 0.2f, 0.0f};
        Sink sink;
        int completes = 0;
        Tween& tween = c.start(tweens(), target, sink);
        tween.OnComplete([&] { ++completes; });
        const TweenId id = tween.id();

        driver.Step();  // The first frame moves a third of the way: 0.1 of 0.3 s.
        const std::vector<float> third = c.read(target, sink);
        ASSERT_EQ(third.size(), c.to.size());
        for (std::size_t i = 0; i < third.size(); ++i) {
            // For MoveLocal's x this is 0.1 + (0.7 - 0.1) / 3 = 0.3.
            const float expected =
                c.third.empty() ? c.from[i] + (c.to[i] - c.from[i]) / 3.0f : c.third[i];
            EXPECT_NEAR(third[i], expected, 1e-5f) << i;
        }
        driver.Step();
        EXPECT_EQ(completes, 0);
        EXPECT_TRUE(tweens().IsTweening(target));

        driver.Step();  // 3 x 0.1f falls a hair short of 0.3f; it still ends here.
        EXPECT_EQ(completes, 1);
        // Exact on purpose: start + (to - start) can miss the target by a rounding step, and that
        // would not be good enough here.
        EXPECT_EQ(c.read(target, sink), c.to);
        EXPECT_FALSE(tweens().IsTweening(target));
        EXPECT_FALSE(tweens().IsRunning(id));

        driver.Step(3);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(c.read(target, sink), c.to);
    }
    EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweenTest, DelayHoldsTheTweenAndItStartsFromWhereTheTargetIsThen) {
    Probe probe;
    probe.Watch(tweens().MoveLocal(object, {1.0f, 0.0f, 0.0f}, 0.2f).SetDelay(0.2f));
    driver.Step();
    EXPECT_TRUE(tweens().IsTweening(object));
    EXPECT_EQ(probe.updates, 0);
    EXPECT_EQ(object->localPosition, (Vec3{0.0f, 0.0f, 0.0f}));

    object->localPosition = {0.5f, 0.0f, 0.0f};  // Moved by someone else during the delay.
    driver.Step();                               // The delay ends exactly: no time left over.
    // The frame that ends the delay already updates once, at progress 0, which leaves the object
    // where it was moved to.
    EXPECT_EQ(probe.updates, 1);
    EXPECT_NEAR(object->localPosition.x, 0.5f, 1e-6f);
    driver.Step();
    EXPECT_NEAR(object->localPosition.x, 0.75f, 1e-6f);
    driver.Step();
    EXPECT_EQ(object->localPosition.x, 1.0f);
    EXPECT_EQ(probe.completes, 1);
}

// Two frames make 0.2 s, which is 0.05 s past the delay and so 0.05 of a 1 s tween. Dropping the
// remainder would make the tween late.
TEST_F(TweenTest, TimeLeftOverFromTheDelayCountsAsProgress) {
    Probe probe;
    probe.Watch(tweens().Value(object, 0.0f, 1.0f, 1.0f).SetDelay(0.15f));
    driver.Step();
    EXPECT_EQ(probe.updates, 0);
    driver.Step();
    EXPECT_NEAR(probe.last, 0.05f, 1e-5f);
}

// Plain loops restart: a leg that ends before the last one shows the start of the next, so 1
// appears only on the final frame. Ping-pong counts round trips, so two loops of 0.2 s take four
// legs, 0.8 s, and end on the start value. A count of 0 behaves as 1.
TEST_F(TweenTest, LoopsAndPingPongFollowTheirLegs) {
    struct Case {
        int loops;
        bool pingPong;
        std::vector<float> values;  // One per 0.1 s frame of a 0.2 s tween from 0 to 1.
    };
    const Case cases[] = {
        {1, false, {0.5f, 1.0f}},
        {0, false, {0.5f, 1.0f}},
        {3, false, {0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 1.0f}},
        {1, true, {0.5f, 1.0f, 0.5f, 0.0f}},
        {2, true, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 0.5f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loops " << c.loops << " pingPong " << c.pingPong);
        Probe probe;
        std::int64_t completedOn = -1;
        // The OnComplete below replaces the probe's, so it has to count too; if both ran,
        // completes would be 2.
        probe.Watch(tweens().Value(object, 0.0f, 1.0f, 0.2f).SetLoops(c.loops))
            .SetPingPong(c.pingPong)
            .OnComplete([&] {
                ++probe.completes;
                completedOn = Time::frameCount();
            });
        // The frame counter moves on within a step, so the first step runs as the current count
        // plus one, and a row of two values completes on first + 1.
        const std::int64_t first = Time::frameCount() + 1;
        driver.Step(static_cast<int>(c.values.size()) + 3);

        ASSERT_EQ(probe.seen.size(), c.values.size());
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            EXPECT_NEAR(probe.seen[i], c.values[i], 1e-5f) << "frame " << i;
        }
        EXPECT_EQ(probe.seen.back(), c.values.back());  // Exactly on the end value.
        EXPECT_EQ(probe.completes, 1);
        EXPECT_EQ(completedOn, first + static_cast<std::int64_t>(c.values.size()) - 1);
    }
}

// Cancelling leaves the scale where it is even when the completion is asked for: true runs
// OnComplete but does not jump to the end value. A spent id then cancels nothing and returns
// false.
TEST_F(TweenTest, EndlessLoopsRunUntilCancelledAndStopWhereTheyStand) {
    Probe probe;
    const TweenId id =
        probe.Watch(tweens().Scale(object, {2.0f, 2.0f, 2.0f}, 0.3f).SetLoops(-1).SetPingPong())
            .id();
    driver.Step(1000);
    EXPECT_EQ(probe.completes, 0);
    EXPECT_EQ(probe.updates, 1000);
    EXPECT_TRUE(tweens().IsTweening(object));
    for (float v : probe.seen) {
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }

    driver.Step();  // 1001 frames = 100.1 s: 0.2 s into a leg back, a third from the start.
    const Vec3 stood = object->localScale;
    // A round trip is 0.6 s, so 166 of them take 99.6 s and leave 0.5 s, 0.2 s into the way back.
    // The wide tolerance allows for rounding summed over 1001 frames.
    EXPECT_NEAR(stood.x, 1.0f + 1.0f / 3.0f, 1e-3f);
    EXPECT_TRUE(tweens().Cancel(id, true));
    EXPECT_EQ(probe.completes, 1);
    EXPECT_FALSE(tweens().IsTweening(object));
    driver.Step(5);
    EXPECT_EQ(object->localScale, stood);
    EXPECT_EQ(probe.completes, 1);
    EXPECT_FALSE(tweens().Cancel(id, true));
    EXPECT_EQ(probe.completes, 1);
}

// Steps are counted from the tween's start, and the last frame moves whether or not it falls on
// one: 1.0 s is no multiple of 0.3 s.
TEST_F(TweenTest, ASteppedTweenMovesOnlyOnItsStepsAndStillEndsExactly) {
    Probe probe;
    // One second at 0.1 s frames, in steps of 0.3 s: moves at 0.1 (its start), 0.3, 0.6, 0.9
    // and on its last frame.
    probe.Watch(tweens().Value(object, 0.0f, 10.0f, 1.0f).SetStepSeconds(0.3f));
    EXPECT_EQ(scene.tweens().SecondsToNextMove(), 0.0);  // not started yet: moves at once
    std::vector<int> movedOn;
    for (int frame = 1; frame <= 10; ++frame) {
        const int before = probe.updates;
        driver.Step();
        if (probe.updates != before) {
            movedOn.push_back(frame);
        }
        if (frame == 4) {
            EXPECT_FALSE(scene.tweens().movedLastAdvance());
            EXPECT_NEAR(scene.tweens().SecondsToNextMove(), 0.2, 1e-4);  // due at 0.6 s
        }
    }
    EXPECT_EQ(movedOn, (std::vector<int>{1, 3, 6, 9, 10}));
    EXPECT_EQ(probe.last, 10.0f);
    EXPECT_EQ(probe.completes, 1);
    // With no tween left there is no next move. That is reported as infinity, since 0 already
    // means that a move is due at once.
    EXPECT_TRUE(std::isinf(scene.tweens().SecondsToNextMove()));
}

// Skipped steps are not replayed: the long frame passes 1.25, 1.5 and 1.75 s yet gives one update,
// for the time reached. At 1.75 s the pulse is 0.75 into its way back, so it shows 0.25.
TEST_F(TweenTest, AnEndlessSteppedPulseShowsTheTrueValueAtEachStepAcrossUnevenFrames) {
    Probe stepped;
    Probe smooth;
    stepped.Watch(tweens().Value(object, 0.0f, 1.0f, 1.0f).SetLoops(-1).SetPingPong())
        .SetStepSeconds(0.25f);
    smooth.Watch(tweens().Value(object, 0.0f, 1.0f, 1.0f).SetLoops(-1).SetPingPong());
    // Frames of 0.1 s, one long one (a sleep through a step), short ones again: 2.05 s.
    driver.Step(12);
    HeadlessDriver(scene, 0.55f).Step();
    driver.Step(3);
    // Moved at 0.1, 0.3, 0.5, 0.8, 1.0, 1.75 (on the way back) and 2.05 s (out again).
    const std::vector<float> expected{0.1f, 0.3f, 0.5f, 0.8f, 1.0f, 0.25f, 0.05f};
    ASSERT_EQ(stepped.seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(stepped.seen[i], expected[i], 1e-4f) << i;
    }
    // The smooth one moves on all 12 + 1 + 3 frames. Both move on the last, so their values must
    // agree: stepping changes when a tween moves, not what it shows.
    EXPECT_EQ(smooth.updates, 16);
    EXPECT_FLOAT_EQ(stepped.last, smooth.last);
    EXPECT_EQ(stepped.completes, 0);
}

// Four loops of no length take no time, so they collapse into one update at the end value. The
// endless one updates once a frame at that value and must not spin within a frame.
TEST_F(TweenTest, ZeroDurationEndsOnTheFirstFrameOrHoldsTheTargetWhenEndless) {
    Probe once;
    Probe endless;
    once.Watch(tweens().Value(object, 0.0f, 3.0f, 0.0f).SetLoops(4));
    endless.Watch(tweens().Value(object, 0.0f, 3.0f, 0.0f).SetLoops(-1));
    driver.Step(3);
    EXPECT_EQ(once.updates, 1);
    EXPECT_EQ(once.completes, 1);
    EXPECT_EQ(once.last, 3.0f);
    EXPECT_EQ(endless.updates, 3);
    EXPECT_EQ(endless.completes, 0);
    EXPECT_EQ(endless.last, 3.0f);
}

// Each row gives one known point of its curve. InOutQuad and InOutCubic are sampled at 0.25, for 2
// x 0.25^2 = 0.125 and 4 x 0.25^3 = 0.0625, because both pass 0.5 at the middle and would look
// alike there.
TEST(EasingTest, CurvesHitTheirEndsAndKnownPoints) {
    struct Case {
        Ease ease;
        float at;
        float expected;
        // False for the Back curves, which leave 0..1 on purpose: InBack at 0.5 is 2.70158 x 0.125
        // - 1.70158 x 0.25 = -0.0876975.
        bool monotone;
    };
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f, true},         {Ease::InQuad, 0.5f, 0.25f, true},
        {Ease::OutQuad, 0.5f, 0.75f, true},       {Ease::InOutQuad, 0.25f, 0.125f, true},
        {Ease::InCubic, 0.5f, 0.125f, true},      {Ease::OutCubic, 0.5f, 0.875f, true},
        {Ease::InOutCubic, 0.25f, 0.0625f, true}, {Ease::InSine, 0.5f, 0.2928932f, true},
        {Ease::OutSine, 0.5f, 0.7071068f, true},  {Ease::InOutSine, 0.5f, 0.5f, true},
        {Ease::InBack, 0.5f, -0.0876975f, false}, {Ease::OutBack, 0.5f, 1.0876975f, false},
        {Ease::InOutBack, 0.5f, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // Exact ends let a tween land on its target without rounding; input outside 0..1 is held
        // to the nearer end.
        EXPECT_EQ(Easing::Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(c.ease, 1.0f), 1.0f);
        EXPECT_EQ(Easing::Evaluate(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(c.ease, 1.5f), 1.0f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.at), c.expected, 1e-5f);
        if (c.monotone) {
            float previous = 0.0f;
            for (int i = 1; i <= 100; ++i) {
                const float v = Easing::Evaluate(c.ease, i / 100.0f);
                ASSERT_GE(v, previous) << i;
                previous = v;
            }
        }
    }
}

TEST(EasingTest, BackCurvesOvershootByAboutTenPercent) {
    float highest = 0.0f;
    float lowest = 0.0f;
    for (int i = 0; i <= 1000; ++i) {
        highest = std::max(highest, Easing::Evaluate(Ease::OutBack, i / 1000.0f));
        lowest = std::min(lowest, Easing::Evaluate(Ease::InBack, i / 1000.0f));
    }
    EXPECT_NEAR(highest, 1.0998f, 1e-3f);
    EXPECT_NEAR(lowest, -0.0998f, 1e-3f);
}

// The third frame is at 0.6 of the tween, where OutBack is about 1.099, so the scale peaks near
// 0.88. Passing 0.84 shows that the overshoot is not clamped to the 0.8 target.
TEST_F(TweenTest, OutBackScaleOvershootsAndSettlesExactly) {
    object->localScale = {0.0f, 0.0f, 0.0f};
    float highest = 0.0f;
    tweens().Scale(object, {0.8f, 0.8f, 0.8f}, 0.5f).SetEase(Ease::OutBack).OnUpdate([&](float) {
        highest = std::max(highest, object->localScale.x);
    });
    driver.Step(5);
    EXPECT_GT(highest, 0.84f);
    EXPECT_EQ(object->localScale, (Vec3{0.8f, 0.8f, 0.8f}));
}

// A tween still in its delay is cancelled and counted like a running one, so a's two tweens give
// 2, and when completions are asked for it completes without having updated.
TEST_F(TweenTest, CancelByObjectStopsOnlyThatObjectsTweens) {
    for (bool callComplete : {false, true}) {
        SCOPED_TRACE(callComplete);
        GameObject* a = scene.CreateObject("a");
        GameObject* b = scene.CreateObject("b");
        // These live for one iteration and are captured by address, so their tweens must be over
        // before it ends; ten more frames see b's 0.5 s tween through.
        Probe moveA, valueA, moveB;
        moveA.Watch(tweens().MoveLocal(a, {1.0f, 0.0f, 0.0f}, 1.0f));
        valueA.Watch(tweens().Value(a, 0.0f, 1.0f, 1.0f).SetDelay(5.0f));  // Still delayed.
        moveB.Watch(tweens().MoveLocal(b, {1.0f, 0.0f, 0.0f}, 0.5f));
        driver.Step(2);
        const Vec3 stood = a->localPosition;

        EXPECT_EQ(tweens().Cancel(a, callComplete), 2u);
        EXPECT_EQ(moveA.completes + valueA.completes, callComplete ? 2 : 0);
        EXPECT_FALSE(tweens().IsTweening(a));
        EXPECT_TRUE(tweens().IsTweening(b));
        EXPECT_EQ(tweens().Cancel(a, callComplete), 0u);

        driver.Step(10);
        EXPECT_EQ(a->localPosition, stood);
        EXPECT_EQ(moveA.updates, 2);
        EXPECT_EQ(valueA.updates, 0);
        EXPECT_EQ(moveA.completes + valueA.completes, callComplete ? 2 : 0);
        EXPECT_EQ(moveB.completes, 1);
        EXPECT_EQ(b->localPosition.x, 1.0f);
    }
}

// A tween without a target still counts in CancelAll. Cancel without a second argument runs no
// completion, so only second and third add up to 2.
TEST_F(TweenTest, CancelByIdAndCancelAll) {
    Probe first, second, third;
    const TweenId id = first.Watch(tweens().Value(object, 0.0f, 1.0f, 1.0f)).id();
    second.Watch(tweens().Value(object, 0.0f, 1.0f, 1.0f));
    third.Watch(tweens().Value(nullptr, 0.0f, 1.0f, 1.0f));
    EXPECT_TRUE(tweens().Cancel(id));
    driver.Step();
    EXPECT_EQ(first.updates, 0);
    EXPECT_EQ(second.updates, 1);
    EXPECT_TRUE(tweens().IsTweening(object));

    EXPECT_EQ(tweens().CancelAll(true), 2u);
    EXPECT_EQ(first.completes + second.completes + third.completes, 2);
    EXPECT_EQ(tweens().count(), 0u);
    EXPECT_FALSE(tweens().Cancel(TweenId{0}));
}

TEST_F(TweenTest, GameTimeStandsStillAtTimeScaleZeroAndRealTimeDoesNot) {
    struct Case {
        TweenClock clock;
        int updatesWhilePaused;
        int completesWhilePaused;
    };
    // Delay 0.2 s, then 0.5 s: ends on the seventh 0.1 s frame.
    const Case cases[] = {{TweenClock::Game, 0, 0}, {TweenClock::Real, 6, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.clock));
        Time::Reset();
        Time::timeScale(0.0f);
        Probe probe;
        probe.Watch(tweens().Value(object, 0.0f, 1.0f, 0.5f).SetDelay(0.2f).SetClock(c.clock));
        driver.Step(10);
        EXPECT_EQ(probe.updates, c.updatesWhilePaused);
        EXPECT_EQ(probe.completes, c.completesWhilePaused);

        Time::timeScale(1.0f);
        driver.Step(10);
        EXPECT_EQ(probe.completes, 1);
        EXPECT_EQ(probe.last, 1.0f);
    }
}

// Writes through a pointer into itself, as an image's colour setter would.
class Tinted : public Component {
public:
    Color colour = Color::Black();
};

TEST_F(TweenTest, TweensOfDestroyedTargetsAreDroppedWithoutCallbacks) {
    struct Case {
        const char* name;
        // Destroys what the tween depends on; `target` has a parent.
        std::function<void(Scene&, GameObject* target, Tinted* tinted)> destroy;
    };
    const Case cases[] = {
        {"the target", [](Scene& s, GameObject* t, Tinted*) { s.Destroy(t); }},
        {"its parent", [](Scene& s, GameObject* t, Tinted*) { s.Destroy(t->parent()); }},
        {"the guarding component", [](Scene& s, GameObject*, Tinted* c) { s.Destroy(c); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = scene.CreateObject("parent");
        GameObject* target = scene.CreateObject("target", parent);
        Tinted* tinted = target->AddComponent<Tinted>();
        Probe probe;
        // The pointer leads into the component, so watching the target alone would not do: in the
        // third row the target lives on, and without the guard the tween would write into a
        // destroyed Tinted.
        probe.Watch(tweens()
                        .Color(target, &tinted->colour, Color::White(), 1.0f)
                        .SetGuard(tinted->lifeToken()));
        driver.Step(2);
        c.destroy(scene, target, tinted);
        driver.Step();  // Destruction happens at the end of this frame.
        // Read after the frame that destroys, since the tween may still move during it; from here
        // on the count must stand still.
        const int updates = probe.updates;
        driver.Step(20);
        EXPECT_EQ(probe.updates, updates);
        EXPECT_EQ(probe.completes, 0);
        EXPECT_EQ(tweens().count(), 0u);
    }
}

// The finished tween no longer counts by the time its completion runs, so chained code sees the
// object as free. The flag starts as true so that the check fails if the completion did not run.
TEST_F(TweenTest, CompletionMayStartTheNextTweenOnTheSameObject) {
    bool tweeningInCompletion = true;
    tweens().MoveLocal(object, {1.0f, 0.0f, 0.0f}, 0.2f).OnComplete([&] {
        tweeningInCompletion = tweens().IsTweening(object);
        tweens().MoveLocal(object, {1.0f, 1.0f, 0.0f}, 0.2f);
    });
    driver.Step(2);
    EXPECT_FALSE(tweeningInCompletion);
    EXPECT_TRUE(tweens().IsTweening(object));
    EXPECT_EQ(object->localPosition, (Vec3{1.0f, 0.0f, 0.0f}));  // Not moved this frame.
    driver.Step();
    EXPECT_NEAR(object->localPosition.y, 0.5f, 1e-6f);
    driver.Step();
    EXPECT_EQ(object->localPosition, (Vec3{1.0f, 1.0f, 0.0f}));
}

// Cancelling must take hold within the running frame: later is due after self but gets no update,
// and self completes once and stops.
TEST_F(TweenTest, TweensCancelledInsideACallbackRunNoFurther) {
    Probe self, later;
    // Both ids are filled in after the lambda is made; that works because it captures them by
    // reference and runs only once the driver steps.
    TweenId laterId = 0;
    TweenId selfId = 0;
    selfId = self.Watch(tweens().Value(object, 0.0f, 1.0f, 1.0f))
                 .OnUpdate([&](float) {
                     ++self.updates;
                     tweens().Cancel(laterId);       // Not yet stepped this frame.
                     tweens().Cancel(selfId, true);  // Itself, with its completion.
                 })
                 .id();
    laterId = later.Watch(tweens().Value(object, 0.0f, 1.0f, 1.0f)).id();
    driver.Step(5);
    EXPECT_EQ(self.updates, 1);
    EXPECT_EQ(self.completes, 1);
    EXPECT_EQ(later.updates, 0);
    EXPECT_EQ(later.completes, 0);
}

// The spawner adds 100 tweens on each of the first three frames, and a new one first moves on the
// frame after. So after two steps number 0 has one update and number 100 none; the last batch ends
// on frame 5 of the seven run.
TEST_F(TweenTest, TweensAddedInsideACallbackWaitForTheNextFrame) {
    // Sized up front: Watch captures each probe's address, and a growing vector would move them.
    std::vector<Probe> spawned(300);
    int spawnedCount = 0;
    tweens().Value(object, 0.0f, 1.0f, 1.0f).OnUpdate([&](float) {
        // Enough to make the engine's storage grow while it is being walked.
        for (int i = 0; i < 100 && spawnedCount < 300; ++i) {
            spawned[spawnedCount++].Watch(tweens().Value(object, 0.0f, 1.0f, 0.2f));
        }
    });
    driver.Step();
    EXPECT_EQ(spawnedCount, 100);
    EXPECT_TRUE(
        std::all_of(spawned.begin(), spawned.end(), [](const Probe& p) { return p.updates == 0; }));
    driver.Step();
    EXPECT_EQ(spawned[0].updates, 1);
    EXPECT_EQ(spawned[100].updates, 0);
    driver.Step(5);
    EXPECT_TRUE(std::all_of(spawned.begin(), spawned.end(),
                            [](const Probe& p) { return p.completes == 1; }));
}

// The completion of first meets tweens in two states: second is still delayed, and third waits for
// its turn in the same frame. Both complete without an update, and first, already completing, must
// not be completed again by CancelAll.
TEST_F(TweenTest, CancelAllFromACompletionCompletesEachOtherTweenOnce) {
    Probe first, second, third;
    first.Watch(tweens().Value(object, 0.0f, 1.0f, 0.1f)).OnComplete([&] {
        ++first.completes;
        tweens().CancelAll(true);
    });
    second.Watch(tweens().Value(object, 0.0f, 1.0f, 1.0f)).SetDelay(1.0f);
    third.Watch(tweens().Value(object, 0.0f, 1.0f, 0.1f));  // Would end this frame too.
    // Twenty frames reach the 2 s at which second would have ended by itself, so a repeated
    // completion would show.
    driver.Step(20);
    EXPECT_EQ(first.completes, 1);
    EXPECT_EQ(second.completes, 1);
    EXPECT_EQ(third.completes, 1);
    EXPECT_EQ(third.updates, 0);  // Cancelled before its turn in the frame.
    EXPECT_EQ(second.updates, 0);
}

// The exception stops at the engine: it is logged once, its tween is dropped, and the next tween
// still runs to its end.
TEST_F(TweenTest, AThrowingCallbackIsLoggedAndDropsOnlyItsTween) {
    CaptureLog capture;
    Probe good;
    int thrown = 0;
    tweens().Value(object, 0.0f, 1.0f, 0.5f).OnUpdate([&](float) {
        ++thrown;
        throw std::runtime_error("bad step");
    });
    good.Watch(tweens().Value(object, 0.0f, 1.0f, 0.5f));
    driver.Step(10);
    EXPECT_EQ(thrown, 1);
    EXPECT_EQ(capture.Count(LogLevel::Exception), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Exception, "Tween: a callback threw: bad step"));
    EXPECT_EQ(good.completes, 1);
}

// Linear keeps an even speed: segments of 1 and 3 make 4, and half of that is one unit into the
// second, (1, 1, 0). The Bezier middle is (p0 + 3 c1 + 3 c2 + p3) / 8 = (2, 3, 0).
TEST(TweenPathTest, PointsAlongEachShape) {
    const Vec3 p0{0, 0, 0}, c1{0, 4, 0}, c2{4, 4, 0}, p3{4, 0, 0};
    struct Case {
        const char* name;
        PathShape shape;
        std::vector<Vec3> points;
        float ratio;
        Vec3 expected;
    };
    // Odd input must give a usable point too. Ratios outside 0..1, as an overshooting ease makes
    // them, stop at the ends, five Bezier points use the first four, coincident points have no
    // length to divide by, and no points give the origin.
    const Case cases[] = {
        {"linear, even speed over uneven segments",
         PathShape::Linear,
         {{0, 0, 0}, {1, 0, 0}, {1, 3, 0}},
         0.5f,
         {1, 1, 0}},
        {"linear end", PathShape::Linear, {{0, 0, 0}, {1, 0, 0}, {1, 3, 0}}, 1.0f, {1, 3, 0}},
        {"linear clamps overshoot", PathShape::Linear, {{0, 0, 0}, {2, 0, 0}}, 1.2f, {2, 0, 0}},
        {"linear clamps undershoot", PathShape::Linear, {{1, 0, 0}, {2, 0, 0}}, -0.1f, {1, 0, 0}},
        {"bezier middle", PathShape::Bezier, {p0, c1, c2, p3}, 0.5f, {2, 3, 0}},
        {"bezier end", PathShape::Bezier, {p0, c1, c2, p3}, 1.0f, p3},
        {"bezier ignores a partial group",
         PathShape::Bezier,
         {p0, c1, c2, p3, {9, 9, 9}},
         1.0f,
         p3},
        {"bezier with too few points is linear",
         PathShape::Bezier,
         {{0, 0, 0}, {2, 0, 0}},
         0.25f,
         {0.5f, 0, 0}},
        {"catmull-rom through its middle point",
         PathShape::CatmullRom,
         {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}},
         0.5f,
         {1, 1, 0}},
        {"catmull-rom end",
         PathShape::CatmullRom,
         {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}},
         1.0f,
         {2, 0, 0}},
        {"single point", PathShape::Linear, {{3, 2, 1}}, 0.7f, {3, 2, 1}},
        {"coincident points", PathShape::CatmullRom, {{3, 2, 1}, {3, 2, 1}}, 0.7f, {3, 2, 1}},
        {"empty", PathShape::Bezier, {}, 0.5f, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec3 got = TweenPath(c.points, c.shape).Evaluate(c.ratio);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(got.z, c.expected.z, 1e-5f);
    }
}

// The points are positions, not offsets: the object begins at the origin, off the curve, and still
// comes back to the curve's first point exactly.
TEST_F(TweenTest, PingPongPathReturnsExactlyToItsFirstPoint) {
    const std::vector<Vec3> curve{
        {0.1f, 0.1f, 0}, {0.1f, 0.9f, 0}, {0.7f, 0.9f, 0}, {0.7f, 0.1f, 0}};
    Probe probe;
    probe.Watch(tweens()
                    .MoveLocalPath(object, curve, 0.3f)
                    .SetPathShape(PathShape::Bezier)
                    .SetPingPong()
                    .SetEase(Ease::InOutQuad));
    driver.Step(3);
    EXPECT_EQ(object->localPosition, curve.back());
    driver.Step(3);
    EXPECT_EQ(object->localPosition, curve.front());
    EXPECT_EQ(probe.completes, 1);
}

// An empty path evaluates to the origin, as the table above shows, so writing that value would
// pull the object away from (5, 5, 0). The tween must skip the write yet still run its time and
// complete.
TEST_F(TweenTest, AnEmptyPathMovesNothingButStillCompletes) {
    object->localPosition = {5, 5, 0};
    Probe probe;
    probe.Watch(tweens().MoveLocalPath(object, {}, 0.2f).SetPathShape(PathShape::Bezier));
    driver.Step(3);
    EXPECT_EQ(object->localPosition, (Vec3{5, 5, 0}));
    EXPECT_EQ(probe.completes, 1);
}

// A call that cannot work still returns a tween, so the chained setters stay valid, but it neither
// updates nor completes. A start of the wrong kind is milder: SetFrom is dropped and the tween
// runs. One warning each makes three.
TEST_F(TweenTest, MisuseIsLoggedAndNeverRuns) {
    CaptureLog capture;
    Probe probe;
    const TweenId noTarget = probe.Watch(tweens().Move(nullptr, {1, 1, 1}, 0.1f)).id();
    probe.Watch(tweens().Color(object, nullptr, Color::White(), 0.1f));
    Probe mismatch;
    mismatch.Watch(tweens().Value(object, 0.0f, 1.0f, 0.1f).SetFrom(Vec3{5, 5, 5}));
    driver.Step(3);
    EXPECT_FALSE(tweens().IsRunning(noTarget));
    EXPECT_EQ(probe.updates + probe.completes, 0);
    EXPECT_EQ(mismatch.last, 1.0f);  // The wrong-kind start was ignored.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 3u);
}

// Callers may hold a Tween& while others are added, so growth must not move tweens. The delay set
// through the old reference shows it works: the tween now ends on the third frame instead of the
// second.
TEST_F(TweenTest, TweenReferencesAndIdsStayValidAsTweensAreAdded) {
    Tween& first = tweens().Value(object, 0.0f, 1.0f, 0.2f);
    std::vector<TweenId> ids{first.id()};
    for (int i = 0; i < 200; ++i) {
        ids.push_back(tweens().Value(object, 0.0f, 1.0f, 0.5f).id());
    }
    first.SetDelay(0.1f);  // Still the same tween after the storage grew.
    EXPECT_EQ(tweens().Find(ids[0]), &first);
    // Sorting puts duplicates side by side for adjacent_find. ids[0] is still the first tween
    // afterwards because ids are handed out in rising order, and the Find calls below depend on
    // that.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    EXPECT_EQ(std::count(ids.begin(), ids.end(), TweenId{0}), 0);

    driver.Step(2);
    EXPECT_NE(tweens().Find(ids[0]), nullptr);  // Delayed by 0.1 s, so not done yet.
    driver.Step();
    EXPECT_EQ(tweens().Find(ids[0]), nullptr);
}

// A target's own scene wins even while another is active. Without a target the active scene is
// used, here the fixture's, as other does not exist yet.
TEST_F(TweenTest, FacadeUsesTheTargetsSceneOrTheActiveOne) {
    int completes = 0;
    Tweens::Value(nullptr, 0.0f, 1.0f, 0.1f).OnComplete([&] { ++completes; });
    EXPECT_EQ(tweens().count(), 1u);
    {
        Scene other;  // Now the active scene.
        Tweens::MoveLocal(object, {1, 0, 0}, 0.1f).OnComplete([&] { ++completes; });
        EXPECT_EQ(tweens().count(), 2u);
        EXPECT_EQ(other.tweens().count(), 0u);
        EXPECT_TRUE(Tweens::IsTweening(object));
    }
    driver.Step();
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(object->localPosition.x, 1.0f);
}

// A plain TEST, since the fixture would bring a scene of its own. The call still returns a tween
// that takes OnUpdate, and a scene made later does not pick it up.
TEST(TweensFacadeTest, WithoutASceneTheCallIsLoggedAndNothingRuns) {
    ASSERT_EQ(Scene::Active(), nullptr);
    CaptureLog capture;
    int calls = 0;
    Tweens::Value(nullptr, 0.0f, 1.0f, 0.1f).OnUpdate([&](float) { ++calls; });
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Tweens: no active scene; tweens do not run"));
    Scene scene;
    HeadlessDriver(scene, kFrame).Step(3);
    EXPECT_EQ(calls, 0);
}

}  // namespace

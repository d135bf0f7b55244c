/*
 * Checks EventHook, whose listeners come in two kinds: authored ones, which survive
 * RemoveAllListeners and are copied with the hook, and run-time ones, which are not. Invoke must
 * cope with listeners that change the list or throw. HookSubscription builds on this by tying one
 * run-time listener to its own lifetime and to that of the hook's owner.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/EventHook.h"
#include "platform/GameObject.h"
#include "platform/HookSubscription.h"
#include "platform/Log.h"
#include "platform/Scene.h"

using Platform::EventHook;

TEST(EventHookTest, RemoveAllListenersDropsOnlyRunTimeOnes) {
    EventHook<int> hook;
    std::vector<int> calls;
    hook.AddAuthoredListener([&](int value) { calls.push_back(value); });
    hook.AddListener([&](int value) { calls.push_back(value * 10); });

    hook.Invoke(1);
    hook.RemoveAllListeners();
    hook.Invoke(2);

    // The first call reaches both listeners, giving 1 and 10; the second reaches the authored one
    // alone, giving 2.
    EXPECT_EQ(calls, (std::vector<int>{1, 10, 2}));
    EXPECT_EQ(hook.AuthoredCount(), 1u);
    EXPECT_EQ(hook.RuntimeCount(), 0u);
}

TEST(EventHookTest, RemoveListenerByIdAndChangesDuringInvokeWaitForTheNextCall) {
    EventHook<> hook;
    int first = 0;
    int added = 0;
    // The id exists only once AddListener has returned, so the lambda captures this variable by
    // reference and reads it when invoked.
    EventHook<>::ListenerId firstId = 0;
    firstId = hook.AddListener([&] {
        ++first;
        // The listener removes itself while running and still uses its captures on the next line,
        // so the hook must keep the callable alive until it returns.
        hook.RemoveListener(firstId);
        hook.AddListener([&] { ++added; });
    });

    hook.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 0);
    hook.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 1);
}

TEST(EventHookTest, AThrowingListenerIsLoggedAndTheRestStillRun) {
    Platform::CaptureLog capture;
    EventHook<> hook;
    int after = 0;
    hook.AddListener([] { throw std::runtime_error("listener failed"); });
    hook.AddListener([&] { ++after; });
    hook.Invoke();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(capture.Contains(Platform::LogLevel::Exception, "listener failed"));
}

TEST(EventHookTest, ACopyKeepsTheAuthoredWiringOnly) {
    EventHook<> hook;
    int authored = 0;
    int runtime = 0;
    hook.AddAuthoredListener([&] { ++authored; });
    hook.AddListener([&] { ++runtime; });

    // The counters are captured by reference, so the copy's listeners count in the same variables
    // as the original's.
    const EventHook<> copy = hook;
    copy.Invoke();
    EXPECT_EQ(authored, 1);
    EXPECT_EQ(runtime, 0);
}

namespace {

// A scene component with a hook, as a button has its clicks.
class Clicker : public Platform::Component {
public:
    EventHook<> onClick;
};

}  // namespace

TEST(HookSubscriptionTest, TakesItsListenerOffOnceAndSurvivesTheHooksOwner) {
    Platform::Scene scene;
    Clicker* clicker = scene.CreateObject("Button")->AddComponent<Clicker>();
    int heard = 0;
    std::vector<Platform::HookSubscription<>> subscriptions;
    for (int i = 0; i < 5; ++i) {  // the list grows: moved subscriptions keep listening
        subscriptions.emplace_back().Add(clicker, clicker->onClick, [&heard] { ++heard; });
    }
    // A copy that shared the listener would take it off a second time when destroyed; one that
    // added its own would raise the count to 6.
    const Platform::HookSubscription<> copy = subscriptions[0];  // starts unsubscribed
    clicker->onClick.Invoke();
    EXPECT_EQ(heard, 5);

    subscriptions.pop_back();
    subscriptions[0].Remove();
    subscriptions[0].Remove();
    clicker->onClick.Invoke();
    // Destroying one subscription and removing another leaves three listeners, and the repeated
    // Remove takes off nothing more: 5 + 3 = 8.
    EXPECT_EQ(heard, 8);

    scene.Destroy(clicker->gameObject());
    // Destroy only marks the object; the flush frees it together with the hook, and clicker must
    // not be used afterwards.
    scene.FlushDestroyed();
    subscriptions.clear();  // the hook is gone with its owner: nothing to take off
}

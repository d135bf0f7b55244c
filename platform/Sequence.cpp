/*
 * Runs coroutines as timed sequences, next to delayed calls by name. Start takes the coroutine
 * frame out of a Sequence, wraps it in a SequenceTask and runs its first step at once. Each wait
 * parks the innermost coroutine in that task with a kind, a due time and an earliest frame; Tick
 * then resumes the tasks that are ready and makes the delayed calls that are due. Stopped and
 * finished tasks stay in the list while a tick is under way and are swept when it ends.
 */
#include "platform/Sequence.h"

#include <algorithm>
#include <limits>

#include "platform/Log.h"
#include "platform/Time.h"

namespace Platform {
namespace {

// Float frame times summed in a double drift a little; a wait due within this margin is due.
constexpr double kTimeEpsilon = 1e-6;

constexpr double kNever = std::numeric_limits<double>::infinity();

// Real seconds until `until` on the game clock, which runs at the time scale.
double GameSecondsLeft(double until) {
    // The margin matches the one in Ready, so a wait reported as 0 is also due by its time. With 2
    // game seconds left at scale 0.5 this gives about 4 real seconds; at scale 0 the wait never
    // comes due, hence infinity.
    const double left = until - Time::time() - kTimeEpsilon;
    if (left <= 0.0) {
        return 0.0;
    }
    const float scale = Time::timeScale();
    return scale > 0.0f ? left / scale : kNever;
}

void LogError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        Log::Exception(exception.what());
    } catch (...) {
        Log::Exception("unknown exception in a sequence");
    }
}

}  // namespace

// Frees the frame already held before taking the other's. The self check keeps a self-assignment
// from destroying the frame it should keep.
Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) {
        handle_.destroy();
    }
}

Sequence::promise_type::WaitAwaiter Sequence::promise_type::await_transform(Wait::Seconds wait) {
    return {SequenceTask::WaitKind::GameTime, wait.seconds, task};
}

Sequence::promise_type::WaitAwaiter Sequence::promise_type::await_transform(
    Wait::RealSeconds wait) {
    return {SequenceTask::WaitKind::RealTime, wait.seconds, task};
}

Sequence::promise_type::WaitAwaiter Sequence::promise_type::await_transform(Wait::Poll wait) {
    return {SequenceTask::WaitKind::Poll, wait.seconds, task};
}

Sequence::promise_type::WaitAwaiter Sequence::promise_type::await_transform(Wait::Frame) {
    return {SequenceTask::WaitKind::Frame, 0.0, task};
}

void Sequence::promise_type::WaitAwaiter::await_suspend(std::coroutine_handle<> waiting) noexcept {
    // These two kinds follow the unscaled clock, so they go on while the time scale is 0. Ready
    // and SecondsLeft must read the same clock for each kind.
    const bool real =
        kind == SequenceTask::WaitKind::RealTime || kind == SequenceTask::WaitKind::Poll;
    const double now = real ? Time::unscaledTime() : Time::time();
    task->Park(waiting, kind, now + seconds);
}

// The child shares the parent's task, so a wait inside it parks the child's own handle there and
// the next step resumes the child directly. Returning the child's handle starts it at once, with
// no frame in between.
std::coroutine_handle<> Sequence::promise_type::NestedAwaiter::await_suspend(
    Handle parent) noexcept {
    promise_type& promise = child.handle_.promise();
    promise.task = parent.promise().task;
    promise.continuation = parent;
    return child.handle_;
}

// An error kept in the child's promise goes on into the awaiting parent, which may catch it; one
// that reaches the root is logged by Resume.
void Sequence::promise_type::NestedAwaiter::await_resume() {
    if (child.handle_ && child.handle_.promise().error) {
        std::rethrow_exception(child.handle_.promise().error);
    }
}

SequenceTask::~SequenceTask() {
    if (root_) {
        root_.destroy();
    }
}

void SequenceTask::Park(std::coroutine_handle<> waiting, WaitKind kind, double until) {
    waiting_ = waiting;
    kind_ = kind;
    until_ = until;
    // Even a wait of zero seconds lasts until the next frame: parked in frame 10, it is ready in
    // frame 11 at the earliest. This also keeps a sequence from taking two steps in one tick.
    earliestFrame_ = Time::frameCount() + 1;
}

bool SequenceTask::Ready() const {
    if (Finished() || !waiting_ || Time::frameCount() < earliestFrame_) {
        return false;
    }
    switch (kind_) {
        case WaitKind::GameTime:
            // A wait until 2.0 is already due at 1.9999995, as the margin brings the clock to
            // 2.0000005.
            return Time::time() + kTimeEpsilon >= until_;
        case WaitKind::RealTime:
        case WaitKind::Poll:
            return Time::unscaledTime() + kTimeEpsilon >= until_;
        case WaitKind::Frame:
        case WaitKind::None:
            return true;
    }
    return true;
}

double SequenceTask::SecondsLeft() const {
    if (Finished() || !waiting_) {
        return kNever;
    }
    switch (kind_) {
        case WaitKind::GameTime:
            return GameSecondsLeft(until_);
        case WaitKind::RealTime:
        case WaitKind::Poll:
            return std::max(0.0, until_ - Time::unscaledTime() - kTimeEpsilon);
        case WaitKind::Frame:
        case WaitKind::None:
            return 0.0;
    }
    return 0.0;
}

bool SequenceTask::Resume() {
    // With nothing parked yet, this is the first step and starts the root.
    std::coroutine_handle<> next = waiting_ ? waiting_ : std::coroutine_handle<>(root_);
    // Cleared before resuming, because the coroutine may park again during the call and clearing
    // afterwards would wipe out the new wait.
    waiting_ = {};
    kind_ = WaitKind::None;
    next.resume();
    // The root decides, not the coroutine just resumed: a nested one may end while its parent goes
    // on.
    if (root_.done()) {
        if (root_.promise().error) {
            LogError(root_.promise().error);
        }
        return false;
    }
    return true;
}

void SequenceRunner::RunStep(SequenceTask& task) {
    // Checked before Resume, which resets the wait kind. Steps of a polling task are left out of
    // the count.
    if (!task.polling()) {
        ++stepsRun_;
    }
    task.running = true;
    try {
        task.Resume();
    } catch (...) {
        LogError(std::current_exception());
    }
    task.running = false;
}

// The first step runs before this returns, so the sequence may already have finished when the
// caller gets its id. An invalid sequence gives 0.
SequenceId SequenceRunner::Start(Sequence sequence) {
    if (!sequence.Valid()) {
        return 0;
    }
    Sequence::Handle root = sequence.Release();
    const SequenceId id = nextId_++;
    auto task = std::make_unique<SequenceTask>(root, id);
    // Must be set before the first step, since the waits park through this pointer.
    root.promise().task = task.get();
    SequenceTask* raw = task.get();
    tasks_.push_back(std::move(task));
    RunStep(*raw);
    // During a tick the sweep is left to Tick, whose loop goes by index and would skip tasks if
    // the list shrank under it.
    if (!ticking_) {
        std::erase_if(tasks_, [](const auto& t) { return t->stopped || t->Finished(); });
    }
    return id;
}

void SequenceRunner::Stop(SequenceId id) {
    for (auto& task : tasks_) {
        if (task->id() == id) {
            task->stopped = true;
        }
    }
    if (!ticking_) {
        // A running task is only marked, because destroying a coroutine's frame while it executes
        // is undefined behaviour.
        std::erase_if(tasks_, [](const auto& t) { return t->stopped && !t->running; });
    }
}

void SequenceRunner::StopAll() {
    for (auto& task : tasks_) {
        task->stopped = true;
    }
    // A sequence may stop its own owner's sequences while it runs; its frame is destroyed
    // only after it has suspended again.
    if (!ticking_) {
        std::erase_if(tasks_, [](const auto& t) { return !t->running; });
    }
}

bool SequenceRunner::IsRunning(SequenceId id) const {
    return std::any_of(tasks_.begin(), tasks_.end(), [id](const auto& task) {
        return task->id() == id && !task->stopped && !task->Finished();
    });
}

std::size_t SequenceRunner::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(tasks_.begin(), tasks_.end(),
                      [](const auto& task) { return !task->stopped && !task->Finished(); }));
}

void SequenceRunner::Invoke(std::string name, float seconds, std::function<void()> call) {
    // The id, drawn from the same counter as sequence ids, lets Tick find this call again after
    // the list has changed.
    invokes_.push_back(DelayedCall{nextId_++, std::move(name), Time::time() + seconds,
                                   Time::frameCount() + 1, std::move(call)});
}

void SequenceRunner::CancelInvoke(const std::string& name) {
    std::erase_if(invokes_, [&](const DelayedCall& call) { return call.name == name; });
}

void SequenceRunner::CancelInvoke() {
    invokes_.clear();
}

bool SequenceRunner::IsInvoking(const std::string& name) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const DelayedCall& call) { return call.name == name; });
}

bool SequenceRunner::IsInvoking() const {
    return !invokes_.empty();
}

// Infinity when nothing waits. The earliest-frame limit is not counted, so 0 means due by time, at
// the next frame.
double SequenceRunner::SecondsUntilDue() const {
    double soonest = kNever;
    for (const auto& task : tasks_) {
        if (!task->stopped) {
            soonest = std::min(soonest, task->SecondsLeft());
        }
    }
    for (const DelayedCall& call : invokes_) {
        soonest = std::min(soonest, GameSecondsLeft(call.until));
    }
    return soonest;
}

void SequenceRunner::Tick() {
    ++ticking_;
    // Index loops: steps may start new sequences or schedule calls, which wait for a later frame.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        // Refers to the task itself, not to its slot, so it stays good when a step starts a
        // sequence and the vector grows.
        SequenceTask& task = *tasks_[i];
        if (!task.stopped && task.Ready()) {
            RunStep(task);
        }
    }
    // Ids are gathered first because a call may add or cancel others, which would upset a loop
    // over the list itself.
    std::vector<std::uint64_t> due;
    for (const DelayedCall& call : invokes_) {
        if (Time::frameCount() >= call.earliestFrame && Time::time() + kTimeEpsilon >= call.until) {
            due.push_back(call.id);
        }
    }
    for (std::uint64_t id : due) {
        auto it = std::find_if(invokes_.begin(), invokes_.end(),
                               [id](const DelayedCall& call) { return call.id == id; });
        if (it == invokes_.end()) {
            continue;  // cancelled by an earlier call in this tick
        }
        // Taken out before it runs, so the call may schedule itself again under the same name, and
        // cancelling that name does not destroy the function being executed.
        std::function<void()> call = std::move(it->call);
        invokes_.erase(it);
        ++stepsRun_;
        try {
            call();
        } catch (const std::exception& error) {
            Log::Exception(error.what());
        }
    }
    --ticking_;
    // The count allows for a tick inside a tick: only the outermost one sweeps.
    if (!ticking_) {
        std::erase_if(tasks_, [](const auto& t) { return t->stopped || t->Finished(); });
    }
}

}  // namespace Platform

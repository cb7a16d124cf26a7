/*
 * Drives coroutines one step at a time. Awaiting stores a wait or a sub-task in the promise;
 * StepHandle descends to the innermost sub-task, resumes it when its wait is over and lets the
 * parent go on once the child has ended. TaskList runs a task up to its first suspension in Start,
 * then advances it from Step and logs any exception that ends it. Stopping only sets a flag, which
 * DropEnded acts on when the task is not running.
 */
#include "engine/tasks/Task.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        // The old frame must be suspended here; destroying it also destroys a sub-task it waits
        // on, through the promise.
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Task::~Task() {
    if (handle_) handle_.destroy();
}

void Task::Begin() {
    if (handle_ && !handle_.done()) handle_.resume();
}

bool Task::Step() {
    return !handle_ || StepHandle(handle_);
}

std::exception_ptr Task::TakeError() {
    return handle_ ? std::exchange(handle_.promise().error, {}) : std::exception_ptr{};
}

static bool WaitOver(TaskWait& wait) {
    // Tested before the kind, so even a wait of 0 seconds lasts a frame: suspended in frame 10, a
    // task resumes in frame 11 at the earliest.
    if (Time::FrameCount() <= wait.suspendedFrame) return false;
    switch (wait.kind) {
        case TaskWait::Kind::NextFrame:
            return true;
        case TaskWait::Kind::ScaledTime:
            return Time::Now() >= wait.until;
        case TaskWait::Kind::RealTime:
            return Time::RealtimeSinceStartup() >= wait.until;
        case TaskWait::Kind::Until:
            return wait.condition();
        case TaskWait::Kind::While:
            return !wait.condition();
        case TaskWait::Kind::Child:
            return false;
    }
    return false;
}

bool Task::StepHandle(Handle h) {
    if (h.done()) return true;
    auto& promise = h.promise();
    if (promise.child) {
        if (!StepHandle(promise.child)) return false;
        // The error lives in the child's promise, so it is moved out before that frame is
        // destroyed.
        promise.error = std::exchange(promise.child.promise().error, {});
        promise.child.destroy();
        // Cleared so that the promise's destructor does not destroy the frame a second time.
        promise.child = {};
    } else if (!WaitOver(promise.wait)) {
        return false;
    }
    // A parent whose child has just ended resumes in the same pass, without losing a frame.
    h.resume();
    return h.done();
}

namespace task_detail {

void WaitAwaiter::await_suspend(Task::Handle h) {
    wait.suspendedFrame = Time::FrameCount();
    h.promise().wait = std::move(wait);
}

// Starts the sub-task at once. If it ends without suspending, the parent does not suspend either,
// and the error stays in the awaiter, which has no parent handle yet.
bool ChildAwaiter::await_ready() noexcept {
    if (!child) return true;
    child.resume();
    if (!child.done()) return false;
    error = std::exchange(child.promise().error, {});
    child.destroy();
    child = {};
    return true;
}

void ChildAwaiter::await_suspend(Task::Handle h) noexcept {
    parent = h;
    // Hands the frame over to the parent's promise, from where StepHandle steps and destroys it.
    h.promise().child = std::exchange(child, {});
    h.promise().wait = TaskWait{TaskWait::Kind::Child, 0.f, {}, 0};
}

// Taking the error off the parent matters when the task catches the exception: left there, it
// would be logged as if it had ended the task.
void ChildAwaiter::await_resume() {
    // A sub-task that ended after a suspension left its error on the parent.
    if (parent && parent.promise().error) error = std::exchange(parent.promise().error, {});
    if (error) std::rethrow_exception(error);
}

WaitAwaiter ConditionWait(TaskWait::Kind kind, std::function<bool()> condition) {
    return {{kind, 0.f, std::move(condition), 0}};
}

}  // namespace task_detail

using task_detail::WaitAwaiter;

WaitAwaiter WaitSeconds(float seconds) {
    // The deadline is fixed when this is called: at time 10, waiting 2 seconds ends on the first
    // pass at 12 or later.
    return {{TaskWait::Kind::ScaledTime, Time::Now() + seconds, {}, 0}};
}
WaitAwaiter WaitRealSeconds(float seconds) {
    return {{TaskWait::Kind::RealTime, Time::RealtimeSinceStartup() + seconds, {}, 0}};
}
WaitAwaiter NextFrame() {
    return {{TaskWait::Kind::NextFrame, 0.f, {}, 0}};
}
WaitAwaiter WaitForTask(TaskHandle handle) {
    // The handle is weak, so waiting does not keep the other task alive; an empty handle ends the
    // wait on the next frame.
    return task_detail::ConditionWait(TaskWait::Kind::Until,
                                      [handle] { return !handle.Running(); });
}

bool TaskHandle::Running() const {
    auto entry = entry_.lock();
    return entry && !entry->stopped && !entry->task.Done();
}

void TaskHandle::Stop() {
    if (auto entry = entry_.lock()) entry->stopped = true;
}

TaskHandle TaskList::Start(Task task, std::string name) {
    auto entry = std::make_shared<TaskEntry>();
    entry->task = std::move(task);
    entry->name = std::move(name);
    // Listed before it runs, so the task can already be found or stopped by name during its first
    // step.
    entries_.push_back(entry);
    Run(*entry, [](Task& t) { t.Begin(); });
    TaskHandle handle(entry);
    if (entry->task.Done()) DropEnded();
    return handle;
}

void TaskList::Stop(std::string_view name) {
    // Names need not be unique; every task with this name is stopped.
    for (auto& entry : entries_)
        if (entry->name == name) entry->stopped = true;
    DropEnded();
}

void TaskList::StopAll() {
    for (auto& entry : entries_) entry->stopped = true;
    DropEnded();
}

bool TaskList::IsRunning(std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& entry) {
        return entry->name == name && !entry->stopped && !entry->task.Done();
    });
}

void TaskList::Step() {
    // Tasks started during this pass join the list; they have just run and wait for a later frame.
    // An entry is never dropped while it runs, so it outlives its step however the list changes.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // Fetched by index each round, because a running task may start others and reallocate the
        // vector.
        TaskEntry& entry = *entries_[i];
        // Skipping running entries keeps a Step called from inside a task from resuming that same
        // coroutine.
        if (entry.stopped || entry.running) continue;
        Run(entry, [](Task& t) { t.Step(); });
    }
    DropEnded();
}

void TaskList::Run(TaskEntry& entry, void (*step)(Task&)) {
    // While this is set, DropEnded spares the entry, even if the task stops itself or its whole
    // list.
    entry.running = true;
    step(entry.task);
    entry.running = false;
    if (auto error = entry.task.TakeError()) {
        const std::string task = entry.name.empty() ? "a task" : "task '" + entry.name + "'";
        try {
            // Rethrowing is how the text is reached; anything not derived from std::exception is
            // logged without one.
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Error(task, " ended by an exception: ", e.what());
        } catch (...) {
            Log::Error(task, " ended by an exception");
        }
    }
}

void TaskList::DropEnded() {
    // A frame is destroyed only when it is not on the stack: a task that stops itself
    // is dropped after it suspends.
    std::erase_if(entries_, [](const auto& entry) {
        return !entry->running && (entry->stopped || entry->task.Done());
    });
}

void TaskList::Define(std::string name, std::function<Task()> factory) {
    for (auto& [existing, f] : factories_)
        if (existing == name) {
            f = std::move(factory);
            return;
        }
    factories_.emplace_back(std::move(name), std::move(factory));
}

// Returns a copy, or an empty function for an unknown name, which the caller must test before
// calling.
std::function<Task()> TaskList::Factory(std::string_view name) const {
    for (const auto& [existing, f] : factories_)
        if (existing == name) return f;
    return {};
}

}  // namespace engine

#pragma once
// Timed tasks: C++20 coroutines that a component starts and the scene resumes once per
// frame, after the per-frame step. A task's waits are written as the behaviour's waits:
//
//     Task Hop() {
//         co_await WaitSeconds(2.f);
//         co_await WaitUntil([this] { return grounded_; });
//     }
//
// Every suspension lasts at least until the next frame's task pass. A task stops when its
// component's object is deactivated or destroyed, or when it is stopped by handle or name;
// a task stopped while it runs finishes its current step and never resumes. A task that
// throws ends there, and so does every task waiting on it; its owner logs one error line.
//
// A condition that owns something (a Ref, a string, a shared pointer) is named before the
// wait, because GCC 12 mishandles a lambda or aggregate temporary inside a co_await: it
// builds it in one frame slot, bit-copies it to another and destroys both, so what the
// capture owns is released twice. WaitUntil and WaitWhile refuse such a temporary:
//
//     auto targetGone = [target] { return !target; };
//     co_await WaitUntil(targetGone);
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Task;

// What a suspended task waits for.
struct TaskWait {
    enum class Kind { NextFrame, ScaledTime, RealTime, Until, While, Child };
    Kind kind = Kind::NextFrame;
    float until = 0.f;
    std::function<bool()> condition;
    long suspendedFrame = 0;
};

class Task {
public:
    struct promise_type {
        TaskWait wait;
        std::coroutine_handle<promise_type> child;
        std::exception_ptr error;

        promise_type() = default;
        promise_type(const promise_type&) = delete;
        promise_type& operator=(const promise_type&) = delete;
        // A task destroyed while it waits on a sub-task owns that sub-task's frame.
        ~promise_type() {
            if (child) child.destroy();
        }

        Task get_return_object() {
            return Task(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    ~Task();

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }

    // Runs until the first suspension (or the end).
    void Begin();
    // Resumes if what it waits for has come; returns true once the task has ended.
    bool Step();
    // What the task (or a sub-task it waited on) threw, once; empty if it did not.
    std::exception_ptr TakeError();

    // `co_await otherTask;` runs it as a sub-task and continues when it ends.
    auto operator co_await() && noexcept;

private:
    explicit Task(Handle h) : handle_(h) {}
    static bool StepHandle(Handle h);
    Handle handle_;
};

namespace task_detail {
struct WaitAwaiter {
    TaskWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h);
    void await_resume() const noexcept {}
};
struct ChildAwaiter {
    Task::Handle child;
    Task::Handle parent;
    std::exception_ptr error;
    bool await_ready() noexcept;
    void await_suspend(Task::Handle h) noexcept;
    // Rethrows what the sub-task threw, so the awaiting task ends too.
    void await_resume();
};
// A condition is safe to hand over as a temporary only when a bitwise copy of it is a copy.
template <class F>
constexpr bool SafeCondition =
    std::is_lvalue_reference_v<F> || std::is_trivially_copyable_v<std::remove_cvref_t<F>>;
WaitAwaiter ConditionWait(TaskWait::Kind kind, std::function<bool()> condition);
}  // namespace task_detail

inline auto Task::operator co_await() && noexcept {
    // The sub-task's frame moves to the awaiting task, which destroys it when done.
    return task_detail::ChildAwaiter{std::exchange(handle_, {}), {}, {}};
}

// Waits `seconds` of scaled time.
task_detail::WaitAwaiter WaitSeconds(float seconds);
// Waits `seconds` of unscaled time.
task_detail::WaitAwaiter WaitRealSeconds(float seconds);
// Waits one frame.
task_detail::WaitAwaiter NextFrame();
// Waits until `condition` holds (checked once per frame, from the next frame on).
template <class F>
task_detail::WaitAwaiter WaitUntil(F&& condition) {
    static_assert(task_detail::SafeCondition<F>,
                  "a condition that owns a Ref, string or pointer is named before the co_await");
    return task_detail::ConditionWait(TaskWait::Kind::Until, std::forward<F>(condition));
}
// Waits as long as `condition` holds.
template <class F>
task_detail::WaitAwaiter WaitWhile(F&& condition) {
    static_assert(task_detail::SafeCondition<F>,
                  "a condition that owns a Ref, string or pointer is named before the co_await");
    return task_detail::ConditionWait(TaskWait::Kind::While, std::forward<F>(condition));
}

// A started task as its owner keeps it.
struct TaskEntry {
    Task task;
    std::string name;
    bool stopped = false;
    bool running = false;
};

// Weak handle to a started task; reads as not running once it ended or was stopped.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(const std::shared_ptr<TaskEntry>& entry) : entry_(entry) {}
    bool Running() const;
    void Stop();
    explicit operator bool() const { return Running(); }

private:
    std::weak_ptr<TaskEntry> entry_;
};

// Waits until another started task has ended or been stopped.
task_detail::WaitAwaiter WaitForTask(TaskHandle handle);

// The tasks of one component.
class TaskList {
public:
    TaskList() = default;
    TaskList(const TaskList&) {}  // tasks belong to their component and are never copied
    TaskList& operator=(const TaskList&) { return *this; }

    TaskHandle Start(Task task, std::string name);
    void Stop(std::string_view name);
    void StopAll();
    bool IsRunning(std::string_view name) const;
    bool Empty() const { return entries_.empty(); }
    // Resumes the tasks whose waits are over; drops the ended and stopped ones.
    void Step();

    void Define(std::string name, std::function<Task()> factory);
    std::function<Task()> Factory(std::string_view name) const;

private:
    void DropEnded();
    static void Run(TaskEntry& entry, void (*step)(Task&));
    std::vector<std::shared_ptr<TaskEntry>> entries_;
    std::vector<std::pair<std::string, std::function<Task()>>> factories_;
};

}  // namespace engine

/*
 * Tests the coroutine tasks of a component: when they step, what they can wait on, and how they
 * end. Runner holds coroutines that append to the fixture's journal, so the sequence of log lines
 * shows which steps ran and in what order. A test starts a task, which runs at once to its first
 * wait, then advances the scene with Frames to resume it. The later tests stop, nest, name and
 * break tasks, and check that nothing resumes or stays allocated afterwards.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Time.h"
#include "tests/engine/core/Recorder.h"

using namespace engine;

namespace {

// The log is the journal's own vector, so several Runners given one journal interleave their lines
// in the order they really ran.
class Runner : public Component {
public:
    // Kept outside the component, so it can be read after the component is gone.
    explicit Runner(Journal& journal) : log(journal.lines) {}
    std::vector<std::string>& log;
    bool flag = false;

    // The mark is taken by value: a coroutine copies its parameters into its frame, so the text
    // outlives the caller's temporary across the wait.
    Task WaitThenMark(float seconds, std::string mark) {
        co_await WaitSeconds(seconds);
        log.push_back(mark);
    }
    // Logs before it waits, so the first line appears inside StartTask and n lines need only n - 1
    // scene frames. One more frame lets the last wait return and the task end.
    Task CountFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            log.push_back("frame " + std::to_string(i));
            co_await NextFrame();
        }
    }
    Task UntilFlag() {
        // The lambda captures only a raw pointer, which has nothing to release, so it can be
        // passed as a temporary, unlike the conditions that own a Ref.
        co_await WaitUntil([this] { return flag; });
        log.push_back("flag up");
        co_await WaitWhile([this] { return flag; });
        log.push_back("flag down");
    }
    Task Outer() {
        log.push_back("outer begins");
        co_await WaitThenMark(0.5f, "inner done");
        log.push_back("outer ends");
    }
    Task RealTime() {
        co_await WaitRealSeconds(1.f);
        log.push_back("real second");
    }
    // Counts the frames of sub-tasks alive, so a test can see one freed.
    struct Alive {
        int& count;
        explicit Alive(int& c) : count(c) { ++count; }
        ~Alive() { --count; }
    };
    int aliveChildren = 0;
    Task LongChild() {
        // Lives in the coroutine's frame, so its destructor runs when that frame is destroyed,
        // even if the task is still suspended at the wait below.
        Alive alive(aliveChildren);
        co_await WaitSeconds(100.f);
    }
    Task WaitsOnChild() {
        co_await LongChild();
        log.push_back("never");
    }
    // The co_await makes this a coroutine on both branches, so the exception arises inside the
    // task's body and not in the call that creates the Task.
    Task Throws(bool atOnce) {
        if (!atOnce) co_await NextFrame();
        throw std::runtime_error("broken step");
    }
    Task WaitsOnThrowingChild(bool atOnce) {
        co_await Throws(atOnce);
        log.push_back("after the child");
    }
    // Waits on conditions that own a Ref to the runner, as a chaser waits on its target.
    Task UntilFlagThroughARef() {
        // Three references exist during the first wait: this one, the copy captured by `raised`,
        // and the copy of `raised` held by the wait. Both conditions are named locals because a
        // Ref-owning temporary is rejected by SafeCondition.
        const Ref<Runner> self(this);
        auto raised = [self] { return self && self->flag; };
        co_await WaitUntil(raised);
        log.push_back("flag up");
        auto lowered = [self] { return self && !self->flag; };
        co_await WaitUntil(lowered);
        log.push_back("flag down");
    }
    Task StopsItself() {
        log.push_back("before");
        // Stops the task that is running right now. The step goes on to the next co_await and is
        // not resumed from there.
        StopAllTasks();
        co_await NextFrame();
        log.push_back("never");
    }
};

class TaskTest : public ::testing::Test, protected SceneFixture {
protected:
    // The scene lives in the SceneFixture base, so it is already built when these initialisers
    // run; `runner` must stay below `object`, which it uses.
    GameObject* object = scene.CreateObject("runner");
    Runner* runner = object->AddComponent<Runner>(journal);
};

TEST_F(TaskTest, ATaskRunsAtOnceToItsFirstWaitThenOncePerFrame) {
    runner->StartTask(runner->CountFrames(3));
    EXPECT_EQ(runner->log, (std::vector<std::string>{"frame 0"}));
    // The two frames add "frame 1" and "frame 2"; the five after them only let the task finish and
    // show that it adds nothing more.
    Frames(1);
    Frames(1);
    EXPECT_EQ(runner->log.size(), 3u);
    Frames(5);
    EXPECT_EQ(runner->log.size(), 3u);
}

TEST_F(TaskTest, SecondsWaitsFollowTimeScaleAndRealWaitsDoNot) {
    runner->StartTask(runner->WaitThenMark(1.f, "scaled"));
    runner->StartTask(runner->RealTime());
    // At half scale 61 frames are just over one real second but only about 0.51 scaled seconds, so
    // only the real wait ends. After 122 frames the scaled clock has passed one second as well.
    // The odd frame covers rounding in the summed steps.
    Time::SetTimeScale(0.5f);
    Frames(61);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"real second"}));
    Frames(61);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"real second", "scaled"}));
    // The scale is set through Time and not through this scene, so it is put back by hand.
    Time::SetTimeScale(1.f);
}

TEST_F(TaskTest, ConditionWaitsAreCheckedEachFrame) {
    runner->StartTask(runner->UntilFlag());
    Frames(3);
    EXPECT_TRUE(runner->log.empty());
    runner->flag = true;
    // The first of these frames ends the WaitUntil; the second checks the WaitWhile, which must
    // hold as long as the flag stays up.
    Frames(2);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"flag up"}));
    runner->flag = false;
    Frames(1);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"flag up", "flag down"}));
}

// A condition owning a Ref is taken only as a named lvalue; as a temporary it would be
// released twice by the compiler's coroutine lowering.
struct OwnsARef {
    Ref<Runner> target;
    bool operator()() const { return !target; }
};
// The value type stands for a temporary and is refused; the two reference types stand for a named
// condition and are accepted. A plain function pointer owns nothing, so it passes even as a
// temporary.
static_assert(!task_detail::SafeCondition<OwnsARef>);
static_assert(task_detail::SafeCondition<OwnsARef&>);
static_assert(task_detail::SafeCondition<const OwnsARef&>);
static_assert(task_detail::SafeCondition<bool (*)()>);

TEST_F(TaskTest, ConditionsOwningARefReleaseItOnceEach) {
    Frames(1);  // the scene lets go of the runner once it has started
    // Only differences from this baseline are tested, so references held elsewhere do not matter.
    const long before = runner->Liveness().use_count();
    runner->StartTask(runner->UntilFlagThroughARef());
    Frames(2);
    // The frame's Ref, its named condition and the wait's copy of it.
    EXPECT_EQ(runner->Liveness().use_count(), before + 3);
    runner->flag = true;
    Frames(1);
    runner->flag = false;
    Frames(1);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"flag up", "flag down"}));
    // The coroutine has ended and its frame is gone. A reference released twice would leave the
    // count below the baseline, and a leaked one above it.
    EXPECT_EQ(runner->Liveness().use_count(), before);
}

TEST_F(TaskTest, AwaitingATaskContinuesWhenItEnds) {
    runner->StartTask(runner->Outer());
    // 20 frames are a third of a second, short of the inner wait of 0.5; 40 frames are two thirds,
    // which is past it.
    Frames(20);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"outer begins"}));
    Frames(20);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"outer begins", "inner done", "outer ends"}));
}

TEST_F(TaskTest, WaitingForAStartedTaskEndsWhenThatTaskIsStopped) {
    TaskHandle slow = runner->StartTask(runner->WaitThenMark(100.f, "slow"));
    // The runner and the handle are parameters and not captures: parameters are copied into the
    // coroutine's frame, while captures stay in the lambda object, which would then have to
    // outlive the task.
    auto waiter = [](Runner* r, TaskHandle h) -> Task {
        co_await WaitForTask(h);
        r->log.push_back("waited");
    };
    runner->StartTask(waiter(runner, slow));
    Frames(2);
    EXPECT_TRUE(runner->log.empty());
    // Stopped between frames, so the waiter learns of it on the next frame; a stopped task counts
    // as ended, as a finished one does.
    slow.Stop();
    EXPECT_FALSE(slow.Running());
    Frames(1);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"waited"}));
}

// One way of stopping a task. The stop is a plain function pointer, so the lambdas given for it
// cannot capture and get all they need as arguments.
struct StopCase {
    const char* name;
    void (*stop)(GameObject& object, Runner& runner);
};

// GoogleTest finds this overload by argument lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const StopCase& c, std::ostream* out) {
    *out << c.name;
}

class TaskStopTest : public TaskTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(TaskStopTest, AStoppedTaskNeverResumes) {
    runner->StartTask(runner->WaitThenMark(0.1f, "late"), "Late");
    // The wait would end after about 6 frames, so 30 leave ample time for a task that wrongly
    // survived to log its mark.
    GetParam().stop(*object, *runner);
    Frames(30);
    // Reads the journal and not runner->log, since the destruction case leaves `runner` pointing
    // at a component that is gone.
    EXPECT_TRUE(journal.lines.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Stops, TaskStopTest,
    ::testing::Values(StopCase{"ByName", [](GameObject&, Runner& r) { r.StopTask("Late"); }},
                      StopCase{"All", [](GameObject&, Runner& r) { r.StopAllTasks(); }},
                      StopCase{"Deactivation",
                               [](GameObject& o, Runner&) {
                                   // Activated again straight away, so the test shows that the
                                   // task was ended and not merely paused while the object was
                                   // inactive.
                                   o.SetActive(false);
                                   o.SetActive(true);
                               }},
                      StopCase{"ParentDeactivation",
                               [](GameObject& o, Runner&) {
                                   GameObject* parent = o.GetScene().CreateObject("parent");
                                   o.SetParent(parent);
                                   // Only the parent is switched; the object is affected through
                                   // the hierarchy, without a SetActive call of its own.
                                   parent->SetActive(false);
                                   parent->SetActive(true);
                               }},
                      StopCase{"Destruction", [](GameObject& o, Runner&) { Destroy(&o); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskTest, DisablingTheComponentDoesNotStopItsTasks) {
    runner->StartTask(runner->WaitThenMark(0.1f, "still runs"));
    // Unlike deactivating the object, this leaves tasks alone: the wait of 0.1 seconds ends within
    // the 10 frames though the component is disabled.
    runner->SetEnabled(false);
    Frames(10);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"still runs"}));
}

TEST_F(TaskTest, ATaskThatStopsItselfFinishesItsStepAndNeverResumes) {
    runner->StartTask(runner->StopsItself());
    Frames(3);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"before"}));
}

// Marks `name` into the log once a frame, from the frame after it starts.
Task MarkEachFrame(Runner* runner, std::string name) {
    // Has no end of its own: it runs until it is stopped or its component goes. The runner is a
    // raw pointer and must live as long as the task.
    for (;;) {
        co_await NextFrame();
        runner->log.push_back(name);
    }
}

TEST_F(TaskTest, TasksOfSeveralComponentsStepInTheOrderTheComponentsWereMade) {
    Runner* second = scene.CreateObject("second")->AddComponent<Runner>(journal);
    Runner* third = scene.CreateObject("third")->AddComponent<Runner>(journal);
    // Started in the order third, first, second, so the expected lines can come only from the
    // order in which the components were made.
    third->StartTask(MarkEachFrame(third, "third"));
    runner->StartTask(MarkEachFrame(runner, "first"));
    second->StartTask(MarkEachFrame(second, "second"));
    Frames(2);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"first", "second", "third", "first", "second", "third"}));
}

TEST_F(TaskTest, ATaskThatStartsManyAndStopsTheOthersFinishesItsStep) {
    runner->StartTask(MarkEachFrame(runner, "other"), "Other");
    auto crowd = [](Runner* r) -> Task {
        co_await NextFrame();
        // Adds 50 tasks to the component while its tasks are being stepped, so the pass has to
        // cope with the list growing under it. Each new task runs to its first NextFrame here and
        // must not be stepped again in this frame.
        for (int i = 0; i < 50; ++i) r->StartTask(MarkEachFrame(r, "new"), "New");
        r->StopTask("Other");
        r->log.push_back("started");
    };
    runner->StartTask(crowd(runner));
    Frames(1);
    // "Other" was started first, so it marks this frame before the crowd task stops it. "started"
    // shows that the crowd task finished its step after both changes.
    EXPECT_EQ(runner->log, (std::vector<std::string>{"other", "started"}));
    runner->log.clear();
    Frames(1);
    EXPECT_EQ(runner->log, std::vector<std::string>(50, "new"));
}

TEST_F(TaskTest, AComponentGivenItsFirstTaskDuringTheTaskPassRunsItFromTheNextFrame) {
    // Made after `runner`, so the task pass would reach it later in the same frame; the test pins
    // down that its new task still waits for the next one.
    Runner* later = scene.CreateObject("later")->AddComponent<Runner>(journal);
    auto starter = [](Runner* self, Runner* other) -> Task {
        co_await NextFrame();
        other->StartTask(MarkEachFrame(other, "later"));
        self->log.push_back("handed over");
    };
    runner->StartTask(starter(runner, later));
    Frames(3);
    // Frame 1 only hands the task over; frames 2 and 3 give one mark each.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"handed over", "later", "later"}));
}

TEST_F(TaskTest, NamedTasksStartByNameAndReportRunning) {
    // The lambda is an ordinary function that returns a Task, so its capture is needed only during
    // the call and not while the task runs.
    runner->DefineTask("Start", [r = runner] { return r->WaitThenMark(0.5f, "named"); });
    EXPECT_FALSE(runner->IsTaskRunning("Start"));
    // The explicit std::string selects starting by defined name, as opposed to passing a Task.
    EXPECT_TRUE(runner->StartTask(std::string("Start")).Running());
    EXPECT_TRUE(runner->IsTaskRunning("Start"));
    Frames(40);
    EXPECT_FALSE(runner->IsTaskRunning("Start"));
    EXPECT_EQ(runner->log, (std::vector<std::string>{"named"}));
    // An unknown name is no error here: it yields a handle that is not running.
    EXPECT_FALSE(runner->StartTask(std::string("Unknown")).Running());
}

TEST_F(TaskTest, AStoppedTaskFreesTheSubTaskItWaitsOn) {
    runner->StartTask(runner->WaitsOnChild(), "Parent");
    Frames(2);
    EXPECT_EQ(runner->aliveChildren, 1);
    runner->StopTask("Parent");
    // No frame passes between the stop and this check, so the child's frame must be destroyed
    // within StopTask itself.
    EXPECT_EQ(runner->aliveChildren, 0);
}

TEST_F(TaskTest, AThrowingTaskLogsOneErrorAndEndsWithWhatWaitsOnIt) {
    for (bool atOnce : {true, false}) {
        SCOPED_TRACE(atOnce ? "throws before its first wait" : "throws after a wait");
        runner->log.clear();
        ::testing::internal::CaptureStderr();
        // Comes after the capture begins, because a task that throws before its first wait does so
        // inside this call.
        runner->StartTask(runner->WaitsOnThrowingChild(atOnce), "Parent");
        runner->StartTask(runner->WaitThenMark(0.1f, "other task runs"));
        Frames(10);
        const std::string err = ::testing::internal::GetCapturedStderr();
        // The whole text is compared: one line, naming the started task and not the child that
        // threw, and the same in both rounds.
        EXPECT_EQ(err, "error: task 'Parent' ended by an exception: broken step\n");
        EXPECT_FALSE(runner->IsTaskRunning("Parent"));
        // "after the child" is missing because the parent ended at its co_await, while the
        // unrelated task ran on.
        EXPECT_EQ(runner->log, (std::vector<std::string>{"other task runs"}));
    }
}

TEST_F(TaskTest, ATaskIsRefusedOnAnInactiveObject) {
    object->SetActive(false);
    EXPECT_FALSE(runner->StartTask(runner->CountFrames(2)).Running());
    // CountFrames logs "frame 0" as soon as it runs, so an empty log shows that the refused task
    // never began its body.
    EXPECT_TRUE(runner->log.empty());
}

}  // namespace

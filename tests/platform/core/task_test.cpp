/*
 * Drives coroutine tasks and named timed calls on a Script component frame by frame and checks
 * when each part runs. The fixture loads a scene with one object carrying a Script; a test starts
 * work on it, steps the harness, then reads the recorded frames and times or its own counters. A
 * task runs up to its first co_await inside startTask, so expected counts include that part before
 * any step is made.
 */
#include <gtest/gtest.h>

#include "tests/support/scene_harness.hpp"

namespace engine {
namespace {

using testing::SceneHarness;

// Runs a script of waits and records the frame on which each step ran.
class Script : public Component {
public:
    std::vector<long> frames;
    std::vector<double> times;

    void mark() {
        frames.push_back(time().frameCount());
        times.push_back(time().time());
    }
};

struct TaskFixture : ::testing::Test {
    SceneHarness h;
    Script* script = nullptr;
    GameObject* object = nullptr;

    void SetUp() override {
        h.load([this](Scene& s) {
            object = &s.createObject("script");
            script = &object->addComponent<Script>();
        });
    }
};

Task waitThenMark(Script& s, double seconds) {
    s.mark();
    co_await waitSeconds(seconds);
    s.mark();
}

TEST_F(TaskFixture, RunsAtOnceUntilFirstWaitAndResumesWhenTheWaitIsOver) {
    h.step(2);
    script->startTask(waitThenMark(*script, 0.5));
    ASSERT_EQ(script->frames.size(), 1u);
    // Thirty steps make up the half second, so a step is 1/60 s: after 29 the wait is still open,
    // and the next one ends it.
    h.step(29);
    EXPECT_EQ(script->frames.size(), 1u);
    h.step();
    ASSERT_EQ(script->frames.size(), 2u);
    EXPECT_NEAR(script->times[1] - script->times[0], 0.5, 1e-9);
}

TEST_F(TaskFixture, ZeroSecondWaitResumesOnTheNextFrame) {
    script->startTask(waitThenMark(*script, 0));
    EXPECT_EQ(script->frames.size(), 1u);
    h.step();
    ASSERT_EQ(script->frames.size(), 2u);
    EXPECT_EQ(script->frames[1], script->frames[0]);  // started before frame 0, resumed in frame 0
}

TEST_F(TaskFixture, GameSecondsStandStillAtTimeScaleZeroWhileRealSecondsRun) {
    auto realWait = [](Script& s) -> Task {
        co_await waitRealSeconds(0.5);
        s.mark();
    };
    script->startTask(waitThenMark(*script, 0.5));
    // Drops the mark made at the start of the first task, so that only resumptions are counted
    // below.
    script->frames.clear();
    script->startTask(realWait(*script));
    h.time().setTimeScale(0);
    h.stepSeconds(1);
    EXPECT_EQ(script->frames.size(), 1u);  // only the real-time wait ended
    h.time().setTimeScale(1);
    // The game-time wait has used up nothing so far and needs its full 0.5 s now.
    h.stepSeconds(0.55);
    EXPECT_EQ(script->frames.size(), 2u);
}

TEST_F(TaskFixture, WaitWhileTestsFromTheNextFrameOn) {
    bool hold = false;
    // The lambda needs a name: a coroutine reaches captures through the closure object, which must
    // still exist when the task resumes.
    auto task = [&hold](Script& s) -> Task {
        co_await waitWhile([&hold] { return hold; });
        s.mark();
    };
    script->startTask(task(*script));
    // hold is false here, yet the task waits: the condition is not tested at the co_await itself.
    EXPECT_TRUE(script->frames.empty());
    hold = true;
    h.step(3);
    EXPECT_TRUE(script->frames.empty());
    hold = false;
    h.step();
    EXPECT_EQ(script->frames.size(), 1u);
}

TEST_F(TaskFixture, DeactivationAndStopEndTasks) {
    int steps = 0;
    auto forever = [&steps]() -> Task {
        for (;;) {
            ++steps;
            co_await nextFrame();
        }
    };
    TaskHandle a = script->startTask(forever());
    h.step(2);
    // One pass inside startTask and one in each of the two frames.
    EXPECT_EQ(steps, 3);
    object->setActive(false);
    EXPECT_FALSE(a.running());
    h.step(2);
    EXPECT_EQ(steps, 3);

    object->setActive(true);
    TaskHandle b = script->startTask(forever());
    b.stop();
    h.step();
    // Only the pass inside startTask was added. The stopped task did not resume, and reactivating
    // the object did not revive the first one.
    EXPECT_EQ(steps, 4);
}

TEST_F(TaskFixture, StartingOnAnInactiveObjectDoesNothingAndWarns) {
    object->setActive(false);
    TaskHandle handle = script->startTask(waitThenMark(*script, 0));
    EXPECT_FALSE(handle.running());
    EXPECT_TRUE(script->frames.empty());
    ASSERT_FALSE(h.log().lines().empty());
    EXPECT_EQ(h.log().lines().back().level, LogLevel::Warning);
}

TEST_F(TaskFixture, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    std::vector<std::string> order;
    struct Late : Component {
        std::vector<std::string>* order;
        void lateUpdate() override { order->push_back("late"); }
    };
    object->addComponent<Late>().order = &order;
    auto task = [&order]() -> Task {
        co_await nextFrame();
        order.push_back("task");
        co_await endOfFrame();
        order.push_back("end");
    };
    script->startTask(task());
    h.step(2);
    // The second frame adds only "late", because the task finished at the end of the first.
    EXPECT_EQ(order, (std::vector<std::string>{"task", "late", "end", "late"}));
}

TEST_F(TaskFixture, TimedCallsRunOnceRepeatAndCancelByName) {
    int once = 0;
    int repeated = 0;
    script->registerOperation("Once", [&] { ++once; });
    script->registerOperation("Repeat", [&] { ++repeated; });
    script->invoke("Once", 0.1);
    script->invoke("Once", 0.2);
    script->invokeRepeating("Repeat", 0.1, 0.1);
    h.stepSeconds(0.15);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 1);
    script->cancelInvoke("Once");
    // Now at 0.65 s: the repeats fell at 0.1, 0.2 and so on to 0.6, which makes six, while the
    // call due at 0.2 was cancelled in time.
    h.stepSeconds(0.5);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 6);
    EXPECT_TRUE(script->isInvoking("Repeat"));
    script->cancelInvoke("Repeat");
    h.stepSeconds(0.5);
    EXPECT_EQ(repeated, 6);
}

TEST_F(TaskFixture, RepeatingFasterThanTheFrameRunsAtMostOncePerFrame) {
    int calls = 0;
    script->registerOperation("Tick", [&] { ++calls; });
    script->invokeRepeating("Tick", 0, 0.001);
    h.step(10);
    // Many 1 ms intervals pass within a frame, but the missed ones are not made up.
    EXPECT_EQ(calls, 10);
}

TEST_F(TaskFixture, UnknownOperationWarnsAndDoesNothing) {
    script->invoke("Missing", 0);
    h.step();
    EXPECT_EQ(h.log().lines().back().level, LogLevel::Warning);
}

}  // namespace
}  // namespace engine

/*
 * Runs coroutine routines on a component and reads their progress from a log of strings. Each test
 * starts a routine, steps the engine by whole frames and compares the log, so both the order of
 * resumption and the frame in which it happens are checked. The kinds of wait, nesting, a stopped
 * clock and the ways a routine can end each have their turn.
 */
#include "CoreFixture.h"

using sky::GameObject;
using sky::Routine;

namespace {

// Each routine logs a word right after a wait ends, so the log shows how far it got. OnLateFrame
// writes only on request, to mark where the late calls fall within a frame.
struct Host : sky::Component {
    std::vector<std::string> log;
    Routine Steps() {
        log.push_back("a");
        co_await sky::WaitFrame{};
        log.push_back("b");
        co_await sky::WaitSeconds{0.5f};
        log.push_back("c");
    }
    Routine Inner() {
        log.push_back("inner1");
        co_await sky::WaitFrame{};
        log.push_back("inner2");
    }
    Routine Outer() {
        co_await Inner();
        log.push_back("outer");
    }
    Routine Real() {
        co_await sky::WaitRealSeconds{0.1f};
        log.push_back("real");
    }
    Routine EndOfFrame() {
        co_await sky::WaitEndOfFrame{};
        log.push_back("eof");
    }
    bool noteLate = false;
    void OnLateFrame() override {
        if (noteLate) log.push_back("late");
    }
};

}  // namespace

TEST_F(CoreTest, RoutineRunsAtOnceUpToItsFirstWait) {
    auto* h = engine().CreateObject("A")->AddComponent<Host>();
    h->StartRoutine(h->Steps());
    EXPECT_EQ(h->log, (std::vector<std::string>{"a"}));
    Frames(1);
    EXPECT_EQ(h->log.back(), "b");
    h->log.clear();
    // Still short of the 0.5 s that Steps waits after "b"; the two frames below must carry it
    // past.
    Frames(29, 1.0f / 60.0f);  // 0.483 s
    EXPECT_TRUE(std::find(h->log.begin(), h->log.end(), "c") == h->log.end());
    Frames(2);
    EXPECT_TRUE(std::find(h->log.begin(), h->log.end(), "c") != h->log.end());
}

TEST_F(CoreTest, NestedRoutineFinishesBeforeItsCaller) {
    auto* h = engine().CreateObject("A")->AddComponent<Host>();
    h->noteLate = true;
    h->StartRoutine(h->Outer());
    // Starting Outer runs straight through its co_await into Inner, up to the first wait found
    // there.
    EXPECT_EQ(h->log, (std::vector<std::string>{"inner1"}));
    Frames(1);
    // Inner's end resumes Outer within the same frame, ahead of the late calls; nesting costs no
    // extra frame.
    EXPECT_EQ(h->log, (std::vector<std::string>{"inner1", "inner2", "outer", "late"}));
}

TEST_F(CoreTest, PauseStopsScaledWaitsButNotRealOnes) {
    auto* h = engine().CreateObject("A")->AddComponent<Host>();
    sky::Time::SetTimeScale(0.0f);
    h->StartRoutine(h->Steps());
    h->StartRoutine(h->Real());
    Frames(20);
    auto has = [&](const char* s) { return std::find(h->log.begin(), h->log.end(), s) != h->log.end(); };
    EXPECT_TRUE(has("real"));
    // WaitFrame counts frames, not time, so "b" comes even at time scale 0, while the WaitSeconds
    // after it never ends.
    EXPECT_TRUE(has("b"));
    EXPECT_FALSE(has("c"));
}

TEST_F(CoreTest, EndOfFrameWaitResumesAfterLateCalls) {
    auto* h = engine().CreateObject("A")->AddComponent<Host>();
    h->noteLate = true;
    Frames(1);
    // Drops the "late" of the frame just run, leaving only what follows the start.
    h->log.clear();
    h->StartRoutine(h->EndOfFrame());
    Frames(1);
    EXPECT_EQ(h->log, (std::vector<std::string>{"late", "eof"}));
}

TEST_F(CoreTest, RoutinesStopWithTheirOwner) {
    GameObject* o = engine().CreateObject("A");
    auto* h = o->AddComponent<Host>();
    h->StartRoutine(h->Steps(), "steps");
    EXPECT_TRUE(h->IsRoutineRunning("steps"));
    // Deactivation ends the routine for good. Activating the owner again does not resume it, so
    // the name is free for a new start.
    o->SetActive(false);
    EXPECT_FALSE(h->IsRoutineRunning("steps"));
    o->SetActive(true);
    h->StartRoutine(h->Steps(), "steps");
    h->StopRoutine("steps");
    Frames(3);
    // Both starts log "a" at once. A "b" here would mean that one of the two outlived its stop.
    EXPECT_EQ(h->log, (std::vector<std::string>{"a", "a"}));
    h->StartRoutine(h->Steps(), "steps");
    engine().Destroy(o);
    Frames(3);
    // Asks the engine and not h, whose owner has been destroyed by now.
    EXPECT_EQ(engine().routines().count(), 0u);
}

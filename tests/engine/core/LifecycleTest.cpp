/*
 * Checks when component hooks run and when objects go away. Many of the tests add a Recorder,
 * clear the journal, run frames and compare the whole list, so both the order and the absence of
 * extra hooks count. Others hold handles across destruction or count physics steps against scaled
 * time. The last one ends a separate process with an object still alive.
 */
#include "CoreFixture.h"

using sky::GameObject;
using sky::Ref;

namespace {
std::vector<std::string>& J() { return Recorder::journal; }
}

TEST_F(CoreTest, HooksRunInFrameOrder) {
    J().clear();
    GameObject* o = engine().CreateObject("A");
    o->AddComponent<Recorder>();
    // Both hooks run inside AddComponent, before a frame has passed.
    EXPECT_EQ(J(), (std::vector<std::string>{"r:create", "r:enable"}));
    J().clear();
    // The frame below is exactly one fixed step long, so a single "step" is expected, between
    // start and frame.
    sky::Time::SetFixedDeltaTime(0.02f);
    engine().Frame(0.02f);
    EXPECT_EQ(J(), (std::vector<std::string>{"r:start", "r:step", "r:frame", "r:late"}));
}

TEST_F(CoreTest, InactiveObjectIsCreatedOnlyWhenFirstActivated) {
    sky::Time::SetFixedDeltaTime(1.0f);  // no physics steps in these frames
    J().clear();
    GameObject* parent = engine().CreateObject("P");
    parent->SetActive(false);
    GameObject* child = engine().CreateObject("C", parent);
    // The child is active itself but its parent isn't, so even OnCreate is held back.
    child->AddComponent<Recorder>();
    Frames(2);
    EXPECT_TRUE(J().empty());
    parent->SetActive(true);
    Frames(1);
    EXPECT_EQ(J(), (std::vector<std::string>{"r:create", "r:enable", "r:start", "r:frame", "r:late"}));
    J().clear();
    parent->SetActive(false);
    // Disable runs during SetActive, with no frame needed.
    EXPECT_EQ(J(), (std::vector<std::string>{"r:disable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    // Turning the parent off leaves the child's own flag alone.
    EXPECT_TRUE(child->activeSelf());
}

TEST_F(CoreTest, DisabledComponentStartsWhenEnabled) {
    sky::Time::SetFixedDeltaTime(1.0f);
    J().clear();
    GameObject* o = engine().CreateObject("A");
    auto* r = o->AddComponent<Recorder>();
    // Switched off before its first frame, so OnStart has not run yet and must wait until the
    // component is enabled again.
    r->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(J(), (std::vector<std::string>{"r:create", "r:enable", "r:disable"}));
    J().clear();
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(J(), (std::vector<std::string>{"r:enable", "r:start", "r:frame", "r:late"}));
}

TEST_F(CoreTest, DestructionIsDeferredAndHandlesGoStale) {
    sky::Time::SetFixedDeltaTime(1.0f);
    J().clear();
    GameObject* o = engine().CreateObject("A");
    GameObject* child = engine().CreateObject("B", o);
    auto* r = child->AddComponent<Recorder>();
    Ref<GameObject> ref(o);
    Ref<Recorder> cref(r);
    Frames(1);
    J().clear();
    engine().Destroy(o);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
    // The component still gets its hooks in the frame after Destroy, then disable and destroy
    // before that frame is over.
    EXPECT_EQ(J(), (std::vector<std::string>{"r:frame", "r:late", "r:disable", "r:destroy"}));
    // A new object reusing the slot is not mistaken for the old one.
    GameObject* fresh = engine().CreateObject("C");
    EXPECT_FALSE(ref);
    EXPECT_NE(ref.get(), fresh);
}

TEST_F(CoreTest, ComponentCanRemoveItself) {
    struct SelfRemover : sky::Component {
        int frames = 0;
        void OnFrame() override {
            // Destroy is called from inside the component's own hook, while the engine is still in
            // the frame. The three frames after it must run without the component.
            if (++frames == 2) Destroy();
        }
    };
    GameObject* o = engine().CreateObject("A");
    auto* s = o->AddComponent<SelfRemover>();
    Ref<SelfRemover> ref(s);
    Frames(5);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->GetComponent<SelfRemover>(), nullptr);
}

TEST_F(CoreTest, SlowFrameIsCappedAndPhysicsStepsFollowScaledTime) {
    struct Counter : sky::Component {
        int steps = 0;
        void OnPhysicsStep() override { ++steps; }
    };
    sky::Time::SetFixedDeltaTime(0.02f);
    auto* c = engine().CreateObject("A")->AddComponent<Counter>();
    engine().Frame(0.1f);
    // 0.1 s holds 0.1 / 0.02 = 5 steps.
    EXPECT_EQ(c->steps, 5);
    engine().Frame(10.0f);  // a hang: only the capped time is simulated
    // The 10 s count as maximumDeltaTime(), and the new steps are the whole ones that fit in it.
    // The 5 from before stay in the total.
    EXPECT_EQ(c->steps, 5 + static_cast<int>(sky::Time::maximumDeltaTime() / 0.02f));
    // At time scale 0 no physics time passes, while the unscaled delta still reports the real 0.1
    // s.
    sky::Time::SetTimeScale(0.0f);
    const int before = c->steps;
    engine().Frame(0.1f);
    EXPECT_EQ(c->steps, before);
    EXPECT_NEAR(sky::Time::unscaledDeltaTime(), 0.1f, 1e-6);
    sky::Time::SetFixedDeltaTime(0.0f);  // refused
    EXPECT_FLOAT_EQ(sky::Time::fixedDeltaTime(), 0.02f);
}

TEST_F(CoreTest, FocusReachesLiveComponents) {
    J().clear();
    engine().CreateObject("A")->AddComponent<Recorder>();
    GameObject* off = engine().CreateObject("B");
    // Renamed so that a focus hook sent to the inactive object would show up as "off:blur".
    off->AddComponent<Recorder>()->label = "off";
    off->SetActive(false);
    J().clear();
    engine().SetFocus(false);
    EXPECT_EQ(J(), (std::vector<std::string>{"r:blur"}));
}

// Objects still alive when the process exits are freed by the engine's own static
// destructor; that must not touch the (already gone) handle table.
TEST(CoreExit, ObjectsLeftAtExitAreFreedSafely) {
    // The statement runs in a child process. std::exit runs static destructors, so a crash in them
    // would keep the process from ending with code 0.
    EXPECT_EXIT(
        {
            sky::Engine::Instance().CreateObject("Left")->AddComponent<Recorder>();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

/*
 * Flies a helicopter over crates to check how its hook takes, carries, delivers and loses a load.
 * A test builds a small mission from CrateAt and ZoneAt text, loads it, and then moves the
 * helicopter while simulated time runs, mostly through PickUp and Deliver. Tests that loop over
 * cases finish a pass with TearDown and SetUp, so the next case starts on a fresh fixture and the
 * framework's own last TearDown still finds one that is set up. The checks compare hook, crate
 * tag, joint and mission counters, which have to change together.
 */
#include <algorithm>

#include "CargoFixture.h"

namespace sky::test {
namespace {

// Both helpers move and wait but assert nothing, so a test has to check IsTaken() after PickUp
// before it relies on the load.
class Hook : public CargoFixture {
protected:
    // Lowers onto the crate at x, waits for the hook to take it and climbs to y 12.
    void PickUp(const std::string& name) {
        // Read once, before the crate leaves the ground, so the climb goes straight up and does
        // not follow a swinging crate.
        const float x = crate(name)->gameObject().position().x;
        HoverAt(x, HoverOver(name, -0.4f));
        h.RunSeconds(1.5f);
        HoverAt(x, 12.0f);
        h.RunSeconds(0.5f);
    }
    // Carries the hooked load to x and lowers it until the crate hangs inside a zone standing there.
    void Deliver(float x) {
        // The load still swings when the flight ends. It gets three seconds to calm down before it
        // is lowered, and two more for the zone to respond.
        FlyTo(x, 5.0f);
        h.RunSeconds(3.0f);
        HoverAt(x, 8.5f);
        h.RunSeconds(2.0f);
    }
};

TEST_F(Hook, TheRopeBringsTheOneHookAndLiesOnTheGroundAtTheStart) {
    LoadMission(CrateAt("Crate", "Medicine", 20.0f));
    int hooks = 0;
    for (GameObject* root : h.engine().roots())
        root->ForEachInTree([&](const GameObject& o) {
            // Adds 1 for an exact name match and 0 otherwise, across the trees of all roots, so a
            // second hook anywhere in the scene would raise the count to 2.
            hooks += o.name() == "hook";
            return true;
        });
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(heli()->cargoCollector.get(), &hook()->gameObject());
    EXPECT_EQ(heli()->NumberOfSoldiersOrCargoCapacity(), 1);
    h.RunSeconds(1.0f);
    // A segment that fell through the ground would be well below zero after the second just
    // simulated; a resting one may sink by less than 0.05.
    for (const Ref<GameObject>& seg : hook()->ropes) EXPECT_GT(seg->position().y, -0.05f) << seg->name();
}

// dx shifts the hover sideways from the crate at x 20, gap goes to HoverOver, and hooked is the
// expected outcome.
struct Reach {
    const char* what;
    float dx, gap;
    bool hooked;
};

TEST_F(Hook, ACrateIsTakenWhenTheHookComesCloseEnough) {
    // The second and third cases change one value of the first, so a failure points at either
    // height or sideways reach. The third hovers at 20 + 2.3 = 22.3.
    for (const Reach& r : {Reach{"just above the lid", 0.0f, -0.4f, true}, Reach{"a little higher", 0.0f, 0.6f, false},
                           Reach{"to one side", 2.3f, -0.4f, false}}) {
        SCOPED_TRACE(r.what);
        LoadMission(CrateAt("Crate", "Medicine", 20.0f));
        PlayAndHover(20.0f + r.dx, HoverOver("Crate", r.gap));
        h.RunSeconds(2.0f);
        EXPECT_EQ(hook()->IsTaken(), r.hooked);
        EXPECT_EQ(crate("Crate")->gameObject().tag(), r.hooked ? "SavedCargo" : "Cargo");
        EXPECT_EQ(crate("Crate")->gameObject().GetComponent<FixedJoint>() != nullptr, r.hooked);
        EXPECT_EQ(crate("Crate")->Helper->activeSelf(), !r.hooked);
        // A quarter second is 15 frames at 60 a second, longer than the ten frames between the
        // controller's counts, so onHeli has caught up with the hook.
        h.RunSeconds(0.25f);
        EXPECT_EQ(heli()->NumberOfSoldiersAndCargoCarried(), r.hooked ? 1 : 0);
        EXPECT_EQ(gm()->onHeli, r.hooked ? 1 : 0);
        TearDown();
        SetUp();
    }
}

TEST_F(Hook, ACarryingHookIgnoresEveryOtherCrate) {
    // The crates stand 12 apart, far beyond the 2.3 that is already out of reach, so the hook
    // cannot meet the second one by itself.
    LoadMission(CrateAt("First", "Medicine", 20.0f) + CrateAt("Second", "Shells", 32.0f));
    PlayAndHover(20.0f, 12.0f);
    PickUp("First");
    ASSERT_TRUE(hook()->IsTaken());
    // The second crate touches the hook's volume, as if swung into it.
    hook()->OnTriggerEnter(*crate("Second")->gameObject().GetComponent<Collider>());
    h.Frames(1);
    EXPECT_EQ(hook()->cargo.get(), crate("First"));
    EXPECT_EQ(crate("First")->gameObject().tag(), "SavedCargo");
    EXPECT_EQ(crate("Second")->gameObject().tag(), "Cargo");
    EXPECT_EQ(crate("Second")->gameObject().GetComponent<FixedJoint>(), nullptr);
}

TEST_F(Hook, TheLoadSwingsWhenTheHelicopterStopsAndSettlesUnderItsHover) {
    LoadMission(CrateAt("Crate", "FuelDrums", 20.0f));
    PlayAndHover(20.0f, 12.0f);
    PickUp("Crate");
    ASSERT_TRUE(hook()->IsTaken());
    GameObject& box = crate("Crate")->gameObject();
    // The extremes start at the wrong ends, so the first call of watch replaces both.
    float longest = 0.0f, shortest = 1e9f;
    auto watch = [&] {
        const float d = glm::length(heli()->gameObject().position() - box.position());
        longest = std::max(longest, d);
        shortest = std::min(shortest, d);
        EXPECT_NEAR(box.position().z, 0.0f, 1e-3f);
    };
    FlyTo(45.0f, 6.0f);
    float swing = 0.0f;
    // These 120 frames, two seconds, catch the widest swing past the stopping point at x 45. The
    // 600 frames after them, ten seconds, let it die away.
    for (int i = 0; i < 120; ++i) {
        h.Frames(1);
        watch();
        swing = std::max(swing, std::abs(box.position().x - 45.0f));
    }
    EXPECT_GT(swing, 0.5f);
    for (int i = 0; i < 600; ++i) {
        h.Frames(1);
        watch();
    }
    EXPECT_LT(std::abs(box.position().x - 45.0f), 0.2f);
    // A crate near x 45 could just be passing through the lowest point of its swing; a low speed
    // as well shows that it has come to rest.
    EXPECT_LT(glm::length(box.GetComponent<Rigidbody>()->velocity()), 0.2f);
    // The rope neither stretches nor folds up on the way.
    EXPECT_LT(longest, 9.0f);
    EXPECT_GT(shortest, 5.0f);
}

struct Drop {
    const char* what;
    const char* boundFor;  // "" for any zone
    const char* over;
    bool delivered;
};

TEST_F(Hook, AHookedCrateIsDeliveredOnlyInAZoneThatAcceptsIt) {
    for (const Drop& d : {Drop{"any zone takes an unbound crate", "", "ZoneA", true},
                          Drop{"a crate bound elsewhere passes through", "/ZoneB", "ZoneA", false},
                          Drop{"its own zone takes it", "/ZoneB", "ZoneB", true}}) {
        SCOPED_TRACE(d.what);
        // Testing the first character tells "" from a path. "/ZoneB" becomes "Cargo.safeZones":
        // ["/ZoneB"], while "" adds no property and leaves the crate unbound.
        const std::string bound = *d.boundFor ? std::string(R"("Cargo.safeZones": [")") + d.boundFor + R"("])" : "";
        LoadMission(CrateAt("Crate", "Medicine", 20.0f, bound) + ZoneAt("ZoneA", 50.0f) + ZoneAt("ZoneB", 80.0f));
        PlayAndHover(20.0f, 12.0f);
        PickUp("Crate");
        ASSERT_TRUE(hook()->IsTaken());
        // A bound crate lights up its own zone while it is carried, even when the flight then goes
        // to the other one.
        EXPECT_EQ(zone("ZoneB")->highLighted, *d.boundFor ? 1 : 0);
        Deliver(std::string(d.over) == "ZoneA" ? 50.0f : 80.0f);
        GameObject& box = crate("Crate")->gameObject();
        EXPECT_EQ(box.tag(), d.delivered ? "Saved" : "SavedCargo");
        EXPECT_EQ(hook()->IsTaken(), !d.delivered);
        EXPECT_EQ(box.GetComponent<FixedJoint>() == nullptr, d.delivered);
        EXPECT_EQ(gm()->saved, d.delivered ? 1 : 0);
        // && binds tighter than ?:, so 1 is expected just for a crate that is bound and still on
        // the hook: 0, 1 and 0 for the three cases.
        EXPECT_EQ(zone("ZoneB")->highLighted, *d.boundFor && !d.delivered ? 1 : 0);
        if (d.delivered) {
            // It drops out of the zone's sight of the hook and stays delivered.
            HoverAt(box.position().x, 14.0f);
            h.RunSeconds(2.0f);
            EXPECT_LT(box.position().y, 1.5f);
            EXPECT_EQ(gm()->saved, 1);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(Hook, LosingTheHelicopterPutsTheCrateBackWhereItStarted) {
    struct Loss {
        const char* what;
        float after;    // seconds on the hook before the crash
        bool continues;  // the failure screen's continue fits a new helicopter and rope
    };
    // The first case flies to 24 + 6 * 1 = 30 before the crash, so the crate has to come back. The
    // second crashes above the starting place.
    for (const Loss& l : {Loss{"a crash on the way", 1.0f, false}, Loss{"a crash at once, then a continue", 0.0f, true}}) {
        SCOPED_TRACE(l.what);
        LoadMission(CrateAt("Crate", "Shells", 24.0f));
        PlayAndHover(24.0f, 12.0f);
        HoverAt(24.0f, HoverOver("Crate", -0.4f));
        // Stops at the first frame on which the hook holds the crate, so the crash can follow the
        // pick-up at once; two seconds is the limit.
        for (int i = 0; i < 120 && !hook()->IsTaken(); ++i) h.Frames(1);
        ASSERT_TRUE(hook()->IsTaken());
        FlyTo(24.0f + 6.0f * l.after, 6.0f);
        // The controller counts what is on board every ten frames; a crash may come first.
        if (l.after == 0.0f) gm()->ClearOnBoard();
        heli()->KillHeli(eDeathType::crash);
        h.Frames(1);
        if (l.continues) {
            MissionCheckpoints::ContinueGame(*gm());
            h.Frames(2);
        }
        GameObject& box = crate("Crate")->gameObject();
        EXPECT_EQ(box.tag(), "Cargo");
        EXPECT_FALSE(hook()->IsTaken());
        EXPECT_EQ(box.GetComponent<FixedJoint>(), nullptr);
        EXPECT_NEAR(box.position().x, 24.0f, 0.05f);
        EXPECT_NEAR(box.position().y, 0.0f, 0.1f);
        EXPECT_TRUE(crate("Crate")->Helper->activeSelf());
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace sky::test

namespace sky::test {
namespace {

TEST_F(Hook, TheCobraClimbsWithEveryKindOfCrateAndSinksWhenLetGo) {
    for (const char* kind : {"Medicine", "Shells", "FuelDrums", "BuildPiece"}) {
        SCOPED_TRACE(kind);
        LoadMission(CrateAt("Crate", kind, 20.0f));
        PlayAndHover(20.0f, 12.0f);
        PickUp("Crate");
        MoveTo({20.0f, 10.0f}, 3.0f);
        h.RunSeconds(2.0f);
        ASSERT_TRUE(hook()->IsTaken());
        // Flown from here on, by the keys.
        heli()->rigidbody()->SetKinematic(false);
        GameObject& o = heli()->gameObject();
        h.KeyDown("Left Ctrl");
        h.KeyDown("Right Ctrl");
        h.RunSeconds(2.5f);
        // The climb starts from y 10, so 2.5 seconds on both keys must gain more than two units
        // with the crate attached.
        EXPECT_GT(o.position().y, 12.0f);
        h.KeyUp("Left Ctrl");
        h.KeyUp("Right Ctrl");
        // Taken as the keys go up, when the helicopter may still be rising. It has to lose that
        // speed and end more than a unit lower within 1.5 seconds.
        const float top = o.position().y;
        h.RunSeconds(1.5f);
        EXPECT_LT(o.position().y, top - 1.0f);
        // The sinking must not have ended in a crash, and the crate must have stayed on through
        // both climb and descent.
        EXPECT_EQ(gm()->State, eState::inprogress);
        EXPECT_TRUE(hook()->IsTaken());
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace sky::test

/*
 * Covers enemy vehicles that capture soldiers, and groups of ambient soldiers that show some of
 * their members. The vehicles use the same SoldierCollector as the helicopter's cabin, so the
 * tests check that each keeps its own seats and fullness. TestCaptor plays the vehicle: a capture
 * sensor gives it a target, and loading that soldier clears the target again. The group tests move
 * the helicopter in and out of range to make a group draw anew.
 */
#include "RescueFixture.h"
#include "game/rescue/ISoldierCaptor.h"
#include "game/rescue/SoliderAnimActivator.h"

namespace sky::test {

// A convoy vehicle that goes after soldiers.
struct TestCaptor : Component, ISoldierCaptor {
    Ref<GameObject> target;
    GameObject* CaptureTarget() const override { return target.get(); }
    void SetCaptureTarget(GameObject* s) override { target = Ref<GameObject>(s); }
};

class Captors : public RescueFixture {
protected:
    void SetUp() override {
        RescueFixture::SetUp();
        // The engine exists only after the base set-up, and the type must be known before a
        // mission that names "TestCaptor" is loaded.
        h.engine().types().Add<TestCaptor>("TestCaptor");
    }
    // A two-seat enemy truck at x = 60 whose load is a non-friendly collector.
    static std::string Truck() {
        // The text starts with a comma because it is added to a list of objects. Seats are found
        // by path, so renaming Truck, Load or a seat breaks the slots.
        return R"(, {"name": "Truck", "tag": "Convoy", "position": [60, 0.5, 0], "components": [{"type": "TestCaptor"}],
            "children": [{"name": "Load", "components": [
                {"type": "Collider", "shape": "Box", "size": [2, 2, 2], "isTrigger": true},
                {"type": "SoldierCollector", "slots": [{"position": "Truck/Load/S0"}, {"position": "Truck/Load/S1"}]}],
              "children": [{"name": "S0"}, {"name": "S1"}]}]})";
    }
    SoldierCollector* load() { return h.engine().Find("Truck/Load")->GetComponent<SoldierCollector>(); }
    // Calls the trigger handler directly, so a capture needs no physics step and no driving.
    void Capture(Soldier& s) { load()->OnTriggerEnter(*s.gameObject().GetComponent<Collider>()); }
};

TEST_F(Captors, ADestroyedVehicleReleasesEveryPrisonerWhereverHeWasBoundAndKeepsItsSeatsTaken) {
    // A is bound for a zone on the far side of the map and B for none; neither may affect the
    // release.
    LoadMission(Truck() + SoldierAt("A", 70.0f, R"(, "safeZones": ["ZoneA"])") + SoldierAt("B", 72.0f) +
                ZoneAt("ZoneA", -60.0f));
    Play();
    // The target is set by hand so that the capture has something to clear. A target left in place
    // would have the vehicle chase a soldier it already carries.
    h.engine().Find("Truck")->GetComponent<TestCaptor>()->target = Ref<GameObject>(&soldier("A")->gameObject());
    Capture(*soldier("A"));
    EXPECT_EQ(h.engine().Find("Truck")->GetComponent<TestCaptor>()->CaptureTarget(), nullptr);
    Capture(*soldier("B"));
    ASSERT_TRUE(load()->isFull);
    const int savedBefore = gm()->saved;
    // No frame runs between this call and the checks, so the routine must free the prisoners
    // before its first wait.
    load()->StartRoutine(load()->EmptySlots(Ref<GameObject>(h.engine().Find("Truck"))));
    for (const char* n : {"A", "B"}) {
        SCOPED_TRACE(n);
        Soldier* s = soldier(n);
        EXPECT_TRUE(s->gameObject().CompareTag("Soldier"));
        EXPECT_EQ(s->gameObject().parent(), nullptr);
        EXPECT_TRUE(s->goToHeli);
        EXPECT_FALSE(s->rb->isKinematic);
    }
    // The seats still count as taken, so the wreck has no free place for the soldiers it has just
    // released.
    EXPECT_TRUE(load()->slots[0].isTaken && load()->slots[1].isTaken);
    EXPECT_EQ(gm()->saved, savedBefore);  // only the player's seats report
}

TEST_F(Captors, AVehicleTakesFullFromItsOwnSeatsNotFromTheHelicopter) {
    LoadMission(Truck() + SoldierAt("A", 70.0f) + SoldierAt("B", 72.0f) + SoldierAt("C", 30.0f) + SoldierAt("D", 32.0f) +
                SoldierAt("E", 34.0f));
    Play();
    for (const char* n : {"C", "D", "E"}) Board(*soldier(n));  // the helicopter is full
    Capture(*soldier("A"));
    // Twelve frames give a regular update the chance to overwrite isFull with the helicopter's
    // state. The truck has one of two seats taken and must stay not full.
    h.Frames(12);
    EXPECT_FALSE(load()->isFull);
    Capture(*soldier("B"));
    h.Frames(12);
    EXPECT_TRUE(load()->isFull);
    EXPECT_TRUE(cabin()->isFull);
}

TEST_F(Captors, TheCaptureSensorSteersTheVehicleToASoldierInsideIt) {
    // The sensor reaches 4 units around x = 60, from 56 to 64, so the soldier at 62 is inside. Its
    // own kinematic body keeps it in place while it takes part in trigger contacts.
    LoadMission(R"(, {"name": "Jeep", "position": [60, 0.5, 0], "components": [{"type": "TestCaptor"}],
        "children": [{"name": "Sensor", "components": [{"type": "Collider", "shape": "Sphere", "radius": 4, "isTrigger": true},
                                                       {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
                                                       {"type": "SoldierCapturer"}]}]})" +
                SoldierAt("A", 62.0f));
    Play(3);
    // Trigger contacts are reported in physics steps, so some time has to pass.
    h.RunSeconds(0.2f);
    EXPECT_EQ(h.engine().Find("Jeep")->GetComponent<TestCaptor>()->CaptureTarget(), &soldier("A")->gameObject());
}

TEST_F(Captors, AmbientGroupsShowAtMostWhatTheyListAndRedrawOnceTheHelicopterLeaves) {
    struct Case { int listed, maxActive, expectActive; };
    // The number shown is the smaller of the two: 2 listed and 5 wanted gives 2, 4 listed and 2
    // wanted gives 2. Wanting none shows none.
    for (const Case c : {Case{1, 1, 1}, Case{2, 5, 2}, Case{4, 2, 2}, Case{3, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.listed << " listed, " << c.maxActive << " wanted");
        std::string objects, refs;
        for (int i = 0; i < c.listed; ++i) {
            objects += R"(, {"name": "Amb)" + std::to_string(i) + R"("})";
            refs += std::string(i ? ", " : "") + "\"Amb" + std::to_string(i) + "\"";
        }
        LoadMission(objects + R"(, {"name": "Group", "position": [100, 0, 0], "components": [{"type": "SoliderAnimActivator",
            "distanceToCange": 30, "maxActiveAnim": )" + std::to_string(c.maxActive) + R"(, "soliders": [)" + refs + "]}]}");
        int active = 0;
        // Counts the active ones without asking which they are, since the choice within the group
        // is not what is tested.
        for (int i = 0; i < c.listed; ++i) active += h.engine().Find("Amb" + std::to_string(i))->activeSelf() ? 1 : 0;
        EXPECT_EQ(active, c.expectActive);
    }
}

TEST_F(Captors, AGroupDrawsAgainOnlyAfterTheHelicopterHasBeenInsideAndLeft) {
    LoadMission(R"(, {"name": "Amb0"}, {"name": "Amb1"}, {"name": "Amb2"}, {"name": "Group", "position": [100, 0, 0],
        "components": [{"type": "SoliderAnimActivator", "distanceToCange": 30, "maxActiveAnim": 1,
                        "soliders": ["Amb0", "Amb1", "Amb2"]}]})");
    Play(2);
    auto* group = h.engine().Find("Group")->GetComponent<SoliderAnimActivator>();
    EXPECT_TRUE(group->activatedSoilder);
    // Held kinematic so that it stays exactly where it is placed.
    heli()->rigidbody()->SetKinematic(true);
    // At x = 95 the helicopter is about 5 units from the group, well within 30, and this clears
    // the flag. Back at 0 it is 100 away, and the group draws once more and sets the flag again.
    heli()->gameObject().SetPosition({95.0f, 1.0f, 0.0f});
    h.Frames(1);
    EXPECT_FALSE(group->activatedSoilder);
    heli()->gameObject().SetPosition({0.0f, 1.0f, 0.0f});
    h.Frames(1);
    EXPECT_TRUE(group->activatedSoilder);
}

}  // namespace sky::test

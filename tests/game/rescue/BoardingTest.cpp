/*
 * Plays out how soldiers board the player's helicopter, in small missions built from JSON text. A
 * test loads soldiers at given x positions and starts play. It then lets time run so that they
 * walk, or calls Board to bring one straight to the cabin. Boarding shows in three places that
 * must agree: the tag changes from "Soldier" to "Saved", the soldier hangs under a seat, and the
 * cabin marks that seat taken. Play has to come before Board, since no seat is given in the
 * hangar.
 */
#include "RescueFixture.h"

namespace sky::test {

using Boarding = RescueFixture;

TEST_F(Boarding, ASoldierNearTheLandedHelicopterRunsToItAndTakesTheFirstSeat) {
    LoadMission(SoldierAt("Joe", 6.0f) + SoldierAt("Far", 40.0f));
    Play();
    Soldier* joe = soldier("Joe");
    // Three seconds are enough for Joe to cover the 6 units to the helicopter.
    h.RunSeconds(3.0f);
    EXPECT_TRUE(joe->gameObject().CompareTag("Saved"));
    EXPECT_STREQ(SeatOf(*joe), "S0");
    EXPECT_FALSE(joe->goToHeli);
    EXPECT_TRUE(cabin()->slots[0].isTaken);
    EXPECT_FALSE(cabin()->isEmpty);
    EXPECT_TRUE(heli()->soldierCollector->Find("Signal")->activeSelf());
    EXPECT_EQ(heli()->NumberOfSoldiersAndCargoCarried(), 1);
    // Out of the wake-up sphere: he never moved.
    EXPECT_TRUE(soldier("Far")->gameObject().CompareTag("Soldier"));
    EXPECT_NEAR(soldier("Far")->gameObject().position().x, 40.0f, 0.01f);
}

TEST_F(Boarding, ASoldierReachingTheCabinOfAHelicopterHoveringLowBoardsAndCountsAsPickedUpWithoutLanding) {
    LoadMission(SoldierAt("Joe", 5.0f));
    Play();
    // A kinematic body is not pulled down by gravity, so the helicopter stays at 1.8. The two
    // frames let isLanded catch up with the new height.
    heli()->rigidbody()->SetKinematic(true);
    heli()->gameObject().SetPosition({0.0f, 1.8f, 0.0f});
    h.Frames(2);
    ASSERT_FALSE(heli()->isLanded);
    // The count is kept in User and may not start at zero, so the difference is checked.
    const int before = User::PickedUpSoldiersWithoutLanding();
    h.RunSeconds(3.0f);
    EXPECT_TRUE(soldier("Joe")->gameObject().CompareTag("Saved"));
    EXPECT_EQ(User::PickedUpSoldiersWithoutLanding(), before + 1);
}

TEST_F(Boarding, NobodyTakesASeatWhileTheHelicopterStandsInTheHangar) {
    LoadMission(SoldierAt("Joe", 40.0f));
    Soldier& joe = *soldier("Joe");
    Board(joe);
    EXPECT_TRUE(joe.gameObject().CompareTag("Soldier")) << "a refit in the hangar would carry him off";
    EXPECT_TRUE(cabin()->isEmpty);
    EXPECT_EQ(gm()->onHeli, 0);
    Play();
    // The same call that was refused in the hangar succeeds once play has begun.
    Board(joe);
    EXPECT_TRUE(joe.gameObject().CompareTag("Saved"));
}

TEST_F(Boarding, SeatsFillInArrayOrderAndTheLastSeatMakesTheCabinFull) {
    // They stand far away so that the Board calls decide the order, not who arrives first.
    LoadMission(SoldierAt("A", 30.0f) + SoldierAt("B", 32.0f) + SoldierAt("C", 34.0f) + SoldierAt("D", 36.0f));
    Play();
    Board(*soldier("A"));
    Board(*soldier("B"));
    EXPECT_STREQ(SeatOf(*soldier("A")), "S0");
    EXPECT_STREQ(SeatOf(*soldier("B")), "S1");
    // The cabin has three seats, so two passengers do not fill it and the third does.
    EXPECT_FALSE(cabin()->isFull);
    Board(*soldier("C"));
    EXPECT_STREQ(SeatOf(*soldier("C")), "S2");
    EXPECT_TRUE(cabin()->isFull);
    // A full cabin ignores the next one.
    Board(*soldier("D"));
    EXPECT_TRUE(soldier("D")->gameObject().CompareTag("Soldier"));
    EXPECT_EQ(soldier("D")->gameObject().parent(), nullptr);
}

TEST_F(Boarding, TwoSoldiersEnteringInTheSameStepTakeTheFirstTwoSeats) {
    LoadMission(SoldierAt("A", 1.4f) + SoldierAt("B", -1.4f));
    Play(1);
    h.PhysicsSteps(3);
    h.Frames(1);
    // Which of the two comes first is not fixed, so the names are compared as a set. If both got
    // the same seat, the set would hold one name and the test would fail.
    std::set<std::string> seats{SeatOf(*soldier("A")), SeatOf(*soldier("B"))};
    EXPECT_EQ(seats, (std::set<std::string>{"S0", "S1"}));
}

TEST_F(Boarding, RunningSoldiersStopWhenTheCabinIsFullAndStaticOnesNeverMove) {
    LoadMission(SoldierAt("Runner", 7.0f) + SoldierAt("Statue", -6.0f, R"(, "StaticWaitForPickup": true)") +
                SoldierAt("A", 30.0f) + SoldierAt("B", 32.0f) + SoldierAt("C", 34.0f));
    Play(2);
    Soldier* statue = soldier("Statue");
    const float statueX = statue->gameObject().position().x;
    // Kept short so that the runner is still on his way when the others take the seats.
    h.RunSeconds(0.2f);
    // goToHeli is set for a static soldier too, so the flag alone does not mean that he moves.
    EXPECT_TRUE(statue->goToHeli);
    EXPECT_NEAR(statue->gameObject().position().x, statueX, 0.01f);

    Board(*soldier("A"));
    Board(*soldier("B"));
    Board(*soldier("C"));
    // The runner needs a frame to notice that the last seat has gone.
    h.Frames(1);
    Soldier* runner = soldier("Runner");
    EXPECT_FALSE(runner->goToHeli);
    const float x = runner->gameObject().position().x;
    // A running soldier would cover far more than 0.05 in a second, so this shows that he has
    // really stopped.
    h.RunSeconds(1.0f);
    EXPECT_NEAR(runner->gameObject().position().x, x, 0.05f);
    EXPECT_TRUE(runner->gameObject().CompareTag("Soldier"));
}

TEST_F(Boarding, ASeatedSoldierHighlightsEveryZoneHeIsBoundForUntilHeLeaves) {
    LoadMission(SoldierAt("A", 30.0f, R"(, "safeZones": ["ZoneA", "ZoneB"])") +
                SoldierAt("B", 32.0f, R"(, "safeZones": ["ZoneA"])") + ZoneAt("ZoneA", 60.0f) + ZoneAt("ZoneB", -60.0f));
    Play();
    Board(*soldier("A"));
    Board(*soldier("B"));
    // highLighted is a count, not a flag: A is bound for both zones and B for ZoneA, giving 2 and
    // 1. One passenger leaving must not turn off a zone that another still needs.
    EXPECT_EQ(zone("ZoneA")->highLighted, 2);
    EXPECT_EQ(zone("ZoneB")->highLighted, 1);
    // Each passenger takes back exactly what he added, so both counts return to 0.
    cabin()->DropSoldiers();
    EXPECT_EQ(zone("ZoneA")->highLighted, 0);
    EXPECT_EQ(zone("ZoneB")->highLighted, 0);
    EXPECT_TRUE(cabin()->isEmpty);
    EXPECT_EQ(soldier("A")->gameObject().parent(), nullptr);
    EXPECT_TRUE(soldier("A")->useFastPhys);
}

TEST_F(Boarding, DeathOfTheHelicopterThrowsEverySeatedSoldierOut) {
    LoadMission(SoldierAt("A", 30.0f, R"(, "safeZones": ["ZoneA"])") + SoldierAt("B", 32.0f) + ZoneAt("ZoneA", 60.0f));
    Play();
    Board(*soldier("A"));
    Board(*soldier("B"));
    heli()->KillHeli(eDeathType::crash);
    // All that boarding changed has to be undone, or a thrown-out soldier would stay attached,
    // without physics or unable to board again.
    for (const char* n : {"A", "B"}) {
        SCOPED_TRACE(n);
        Soldier* s = soldier(n);
        EXPECT_EQ(s->gameObject().parent(), nullptr);
        EXPECT_TRUE(s->gameObject().CompareTag("Soldier"));
        EXPECT_FALSE(s->rb->isKinematic);
        EXPECT_TRUE(s->cc->enabled());
        EXPECT_FALSE(s->takePlace);
        EXPECT_TRUE(s->gameObject().activeInHierarchy());
    }
    EXPECT_EQ(zone("ZoneA")->highLighted, 0);
    EXPECT_EQ(gm()->State, eState::failed);
}

}  // namespace sky::test

namespace sky::test {

class SleepingSoldiers : public RescueFixture {
protected:
    // A soldier whose body sleeps while no camera sees it.
    static std::string SleeperAt(const std::string& name, float x) {
        std::string s = SoldierAt(name, x);
        s.pop_back();  // reopen the object for its child
        // The closing brackets end the child's component list, the child, the list of children and
        // finally the soldier reopened above.
        return s + R"(, "children": [{"name": "Look", "components": [{"type": "DisableIfNotVisible"}]}]})";
    }
};

TEST_F(SleepingSoldiers, ASoldierOutOfViewSleepsAndTheCabinWakesHimToBoard) {
    LoadMission(SleeperAt("A", 30.0f) + SleeperAt("B", 32.0f) + SoldierAt("C", 34.0f) + SoldierAt("D", 36.0f) +
                SoldierAt("E", 38.0f));
    Play();
    Soldier* a = soldier("A");
    EXPECT_FALSE(a->enabled());
    // His component is disabled, so the cabin has to enable him before he can take the seat.
    Board(*a);
    EXPECT_TRUE(a->enabled());
    EXPECT_STREQ(SeatOf(*a), "S0");
    // The sleeping component is gone one frame after boarding. If it stayed, it could switch off a
    // passenger who is out of view.
    h.Frames(1);
    EXPECT_EQ(a->gameObject().GetComponentInChildren<DisableIfNotVisible>(true), nullptr);  // aboard he never sleeps
    // With A aboard, these two take the remaining seats.
    for (const char* n : {"C", "D"}) Board(*soldier(n));
    ASSERT_TRUE(cabin()->isFull);
    // No seat: he is put back to sleep where he stands.
    Soldier* b = soldier("B");
    Board(*b);
    EXPECT_FALSE(b->enabled());
    EXPECT_TRUE(b->gameObject().CompareTag("Soldier"));
    // Seen by a camera, he wakes; out of view again, he sleeps.
    auto* look = b->gameObject().GetComponentInChildren<DisableIfNotVisible>(true);
    // Called directly in place of a camera, so the test does not depend on rendering.
    look->OnVisible();
    EXPECT_TRUE(b->enabled());
    look->OnHidden();
    EXPECT_FALSE(b->enabled());
}

}  // namespace sky::test

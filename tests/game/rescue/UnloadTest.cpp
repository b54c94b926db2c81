/*
 * Follows soldiers from the cabin to the safe zone and on to the zone's marker. Most tests seat
 * soldiers directly, carry the helicopter away to x = -40, then place it in a zone and watch the
 * saved count, the seats and the screen. Others call BeSaved on the soldier and look only at his
 * run. Time is part of the rules here, so the number of frames between two checks is chosen to
 * fall before or after the next expected unload.
 */
#include "RescueFixture.h"

namespace sky::test {

using Unloading = RescueFixture;

// The helicopter is carried into the zone (kinematic) at the given height above the ground.
static void HoldHelicopterAt(Helicopter& heli, float x, float y) {
    // Without this, gravity and the hull's contact with the ground would move the helicopter off
    // the tested height.
    heli.rigidbody()->SetKinematic(true);
    heli.gameObject().SetPosition({x, y, 0.0f});
}

// A accepts only ZoneA, Other only ZoneB, and Any names no zone and accepts each. At ZoneA the
// count goes to 1 within three frames, to 2 after another second, and then stays at 2 because
// Other is not meant for this place.
TEST_F(Unloading, LandingUnloadsOneSoldierPerSecondOnlyThoseWhoAcceptTheZone) {
    LoadMission(SoldierAt("A", 30.0f, R"(, "safeZones": ["ZoneA"])") + SoldierAt("Other", 32.0f, R"(, "safeZones": ["ZoneB"])") +
                SoldierAt("Any", 34.0f) + ZoneAt("ZoneA", 0.0f) + ZoneAt("ZoneB", 80.0f));
    Play();
    for (const char* n : {"A", "Other", "Any"}) Board(*soldier(n));
    // Take the helicopter out and land it again so the zone sees a fresh stay.
    HoldHelicopterAt(*heli(), -40.0f, 0.5f);
    h.Frames(3);
    ASSERT_EQ(gm()->saved, 0);
    HoldHelicopterAt(*heli(), 0.0f, 0.5f);
    h.Frames(3);
    EXPECT_EQ(gm()->saved, 1);
    EXPECT_TRUE(soldier("A")->goToSave);
    EXPECT_FALSE(soldier("Any")->goToSave);
    // Slightly more than the one-second interval, so exactly one further soldier has left.
    h.RunSeconds(1.05f);
    EXPECT_EQ(gm()->saved, 2);
    EXPECT_TRUE(soldier("Any")->goToSave);
    h.RunSeconds(2.0f);
    EXPECT_EQ(gm()->saved, 2);
    EXPECT_STREQ(SeatOf(*soldier("Other")), "S1");
    EXPECT_FALSE(cabin()->isEmpty);
    // The signal is off while the helicopter is down in the zone, although Other is still aboard.
    EXPECT_FALSE(heli()->soldierCollector->Find("Signal")->activeSelf());
}

TEST_F(Unloading, HoveringAboveTheZoneUnloadsNothingUntilTheHelicopterComesDownTo1_4) {
    LoadMission(SoldierAt("A", 30.0f) + ZoneAt("ZoneA", 0.0f));
    Play();
    Board(*soldier("A"));
    HoldHelicopterAt(*heli(), -40.0f, 0.5f);
    h.Frames(3);
    // At 2.5 the helicopter is inside the zone's volume, which reaches up to 5, so altitude alone
    // holds the unload back. Lowering it to 1.2 passes the limit of 1.4.
    HoldHelicopterAt(*heli(), 0.0f, 2.5f);
    h.Frames(5);
    EXPECT_GT(heli()->altitude, 1.4f);
    EXPECT_EQ(gm()->saved, 0);
    HoldHelicopterAt(*heli(), 0.0f, 1.2f);
    h.Frames(3);
    EXPECT_LE(heli()->altitude, 1.4f);
    EXPECT_EQ(gm()->saved, 1);
}

TEST_F(Unloading, LeavingTheZoneStopsTheUnloadBetweenSoldiers) {
    LoadMission(SoldierAt("A", 30.0f) + SoldierAt("B", 32.0f) + ZoneAt("ZoneA", 0.0f));
    Play();
    Board(*soldier("A"));
    Board(*soldier("B"));
    HoldHelicopterAt(*heli(), -40.0f, 0.5f);
    h.Frames(3);
    HoldHelicopterAt(*heli(), 0.0f, 0.5f);
    h.Frames(3);
    ASSERT_EQ(gm()->saved, 1);
    HoldHelicopterAt(*heli(), -40.0f, 3.0f);
    // Long enough for B to leave at one soldier per second, had the unload gone on.
    h.RunSeconds(2.0f);
    EXPECT_EQ(gm()->saved, 1);
    EXPECT_STREQ(SeatOf(*soldier("B")), "S1");
    // Away from the zone with a passenger aboard, the signal is on again.
    EXPECT_TRUE(heli()->soldierCollector->Find("Signal")->activeSelf());
}

TEST_F(Unloading, AnUnloadedSoldierRunsTowardsTheZonesMarker) {
    LoadMission(SoldierAt("A", 30.0f) + ZoneAt("ZoneA", 0.0f));
    Play();
    Board(*soldier("A"));
    GameObject& zoneObject = zone("ZoneA")->gameObject();
    Soldier* a = soldier("A");
    // Bypasses the landing, so gm's saved count plays no part here.
    a->BeSaved(zoneObject);
    EXPECT_EQ(a->gameObject().parent(), nullptr);
    EXPECT_EQ(a->trP.get(), zoneObject.Find("Marker"));
    EXPECT_TRUE(a->gameObject().CompareTag("Saved"));
    const float x0 = a->gameObject().position().x;
    h.RunSeconds(2.0f);
    const float x1 = a->gameObject().position().x;
    // At speed 3 he could cover about 6 units in two seconds; asking for 3 leaves room for a slow
    // start.
    EXPECT_GT(x1 - x0, 3.0f);  // the marker is at +10
    EXPECT_NEAR(a->gameObject().position().y, 0.0f, 0.05f);  // kept on the ground
}

TEST_F(Unloading, AWaverWavesOnceAfterThreeToFiveSecondsThenRunsOnForGood) {
    LoadMission(SoldierAt("A", 30.0f) + ZoneAt("ZoneA", 0.0f));
    Play();
    Board(*soldier("A"));
    Soldier* a = soldier("A");
    a->BeSaved(zone("ZoneA")->gameObject());
    // Set by hand after BeSaved, so the test does not depend on what that call leaves in the flag.
    a->waver = true;
    const float dt = 1.0f / 60.0f;
    float t = 0.0f, waveStart = -1.0f, waveEnd = -1.0f, xAtWave = 0.0f;
    int waves = 0;
    bool waving = false;
    // The latest wave starts at 5 s and lasts 3 s, so it is over by 8. The remaining four seconds
    // would show a second one.
    while (t < 12.0f) {
        h.Frames(1, dt);
        t += dt;
        // waving holds the flag of the previous frame, so this branch sees the start of a wave and
        // the last one its end.
        if (a->waveGoodBye && !waving) {
            ++waves;
            waveStart = t;
            xAtWave = a->gameObject().position().x;
            EXPECT_FALSE(a->goToSave);
        }
        if (a->waveGoodBye && waving) {
            EXPECT_NEAR(a->gameObject().position().x, xAtWave, 0.01f);  // stands while waving
        }
        if (!a->waveGoodBye && waving) {
            waveEnd = t;
            EXPECT_TRUE(a->goToSave);
            EXPECT_FALSE(a->waver);
        }
        // Must come after the three checks, or no change between frames would be seen.
        waving = a->waveGoodBye;
    }
    EXPECT_EQ(waves, 1);
    // Both times begin at -1, so a wave that never happened fails here. The extra 0.05 above is
    // about three frames of 1/60 s.
    EXPECT_GE(waveStart, 3.0f);
    EXPECT_LE(waveStart, 5.05f);
    EXPECT_GE(waveEnd - waveStart, 1.0f);
    EXPECT_LE(waveEnd - waveStart, 3.05f);
}

TEST_F(Unloading, SavedSoldiersKeepRunningAfterTheMissionEndsWhileWaitingOnesStop) {
    LoadMission(SoldierAt("A", 30.0f) + SoldierAt("Waiting", 6.0f) + ZoneAt("ZoneA", 0.0f));
    Play(1);
    Board(*soldier("A"));
    soldier("A")->BeSaved(zone("ZoneA")->gameObject());
    heli()->KillHeli(eDeathType::crash);
    ASSERT_EQ(gm()->State, eState::failed);
    Soldier* waiting = soldier("Waiting");
    // Gives the order to run after the mission has failed; it must have no effect. His position is
    // read afterwards, so earlier steps do not count.
    waiting->GoToHeli(true);
    const float wx = waiting->gameObject().position().x;
    const float ax = soldier("A")->gameObject().position().x;
    h.RunSeconds(1.0f);
    EXPECT_NEAR(waiting->gameObject().position().x, wx, 0.01f);
    EXPECT_GT(soldier("A")->gameObject().position().x, ax + 1.0f);
}

TEST_F(Unloading, ACheckpointZoneOpensItsScreenOnlyOnceNothingIsLeftToUnloadThere) {
    const std::string bound = R"(, "safeZones": ["Check"])";
    LoadMission(SoldierAt("A", 30.0f, bound) + SoldierAt("B", 32.0f, bound) +
                ZoneAt("Check", 0.0f, R"(, "isCheckpoint": true)", "Checkpoint") + ZoneAt("Plain", -40.0f));
    Play();
    Board(*soldier("A"));
    Board(*soldier("B"));
    // Still in the start zone: the mission start armed nothing yet.
    h.RunSeconds(0.5f);
    EXPECT_EQ(screen()->shown, 0);
    EXPECT_EQ(gm()->saved, 0);
    HoldHelicopterAt(*heli(), -40.0f, 0.5f);  // a plain zone never opens it, nor takes them
    h.RunSeconds(0.5f);
    EXPECT_EQ(screen()->shown, 0);
    EXPECT_EQ(gm()->saved, 0);
    HoldHelicopterAt(*heli(), 0.0f, 0.5f);
    h.Frames(3);
    EXPECT_EQ(gm()->saved, 1);
    // B is still aboard and bound for this zone, so the screen has to wait although the zone
    // already counts as touched.
    EXPECT_EQ(screen()->shown, 0);
    EXPECT_TRUE(zone("Check")->touched);
    EXPECT_EQ(gm()->touchedcheckp, 1);
    h.RunSeconds(1.2f);
    EXPECT_EQ(gm()->saved, 2);
    h.RunSeconds(1.0f);
    // Only asks that the screen was requested, not how many times.
    EXPECT_GT(screen()->shown, 0);
}

}  // namespace sky::test

namespace sky::test {

TEST_F(Unloading, TheWakeUpSphereReachingIntoAZoneIsNotTheHelicopterArriving) {
    LoadMission(SoldierAt("A", 30.0f) + ZoneAt("ZoneA", 0.0f));
    Play();
    Board(*soldier("A"));
    HoldHelicopterAt(*heli(), -40.0f, 0.5f);
    h.Frames(3);
    // The sphere reaches to -2 and the zone begins at -4, so they overlap by 2, while the hull
    // ends at -9 and the cabin at -8.5. A accepts any zone, so a count of 0 can only mean that no
    // arrival was seen.
    HoldHelicopterAt(*heli(), -10.0f, 0.5f);  // the sphere (radius 8) overlaps the zone, the hull does not
    h.RunSeconds(1.0f);
    EXPECT_EQ(gm()->saved, 0);
    EXPECT_FALSE(gm()->isInSafeZone);
}

}  // namespace sky::test

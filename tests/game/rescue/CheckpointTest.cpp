/*
 * Drives the mission's save and restore path from start to end. A test loads a small scene, starts
 * play, takes a snapshot through a checkpoint zone or directly through MissionCheckpoints, changes
 * the world, and then checks what the restore brings back. The snapshot, the registry of saveable
 * objects and the player's coins are static state shared with the game code, so the order of save,
 * change, failure and reload matters. Further tests cover continuing without a snapshot, changing
 * the level and putting rope parts back.
 */
#include <stdexcept>

#include "RescueFixture.h"

namespace sky::test {

// A saveable piece whose save can be made to fail.
struct FlakySaveable : SaveableObject {
    bool failSave = false;
    int value = 0, saved_value = 0, resets = 0;
    // Throws before the copy, so a failed save leaves saved_value as it was.
    void Save() override {
        if (failSave) throw std::runtime_error("disk on fire");
        saved_value = value;
    }
    void Reset() override {
        value = saved_value;
        // Counts restores, which lets a test tell "was not reset" apart from "was reset to the
        // same value".
        ++resets;
    }
};

class Checkpoints : public RescueFixture {
protected:
    void SetUp() override {
        // The base registers the engine's types first; FlakySaveable has to be known before a
        // scene that names it is loaded. Only failSave is exposed to scene JSON, the other members
        // are set from the test.
        RescueFixture::SetUp();
        h.engine().types().Add<FlakySaveable>("FlakySaveable").Field("failSave", &FlakySaveable::failSave);
    }
    // The failure screen's checkpoint action.
    void Reload() {
        // LoadCheckpoint puts the mission controller back and ResetObjects then restores the saved
        // objects. Callers look at the result after one more frame.
        MissionCheckpoints::LoadCheckpoint(*gm());
        MissionCheckpoints::ResetObjects();
        h.Frames(1);
    }
};

TEST_F(Checkpoints, AReloadRestoresSoldiersCountersAndCoinsAndRemovesWhatCameLater) {
    LoadMission(SoldierAt("Seated", 30.0f) + SoldierAt("Waiting", 40.0f) + SoldierAt("Saved", 50.0f) +
                ZoneAt("Check", 20.0f, R"(, "isCheckpoint": true)", "Checkpoint"));
    Play();
    Board(*soldier("Seated"));
    Board(*soldier("Saved"));
    User::coins = 100;
    gm()->SetCollectedCoins(7);
    // Read directly before SaveState with no frame in between, so the restored time can be
    // compared with it as equal.
    const float playedAtSnapshot = gm()->elapsedTime;
    const glm::vec3 waitingAt = soldier("Waiting")->gameObject().position();

    zone("Check")->SaveState();
    EXPECT_TRUE(SaveableObject::Saved());
    // 100 coins plus the 7 collected in this mission give 107, and the collected count starts
    // again from 0.
    EXPECT_EQ(User::coins, 107);  // the controller's balance is banked
    EXPECT_EQ(gm()->CollectedCoins(), 0);
    // The zone stands at (20, 0, 0), so the recorded point lies 3 units above its origin.
    EXPECT_EQ(gm()->checkPoint, glm::vec3(20.0f, 3.0f, 0.0f));

    // After the checkpoint: one soldier delivered, one boarded, coins taken, a newcomer.
    soldier("Saved")->BeSaved(zone("Check")->gameObject());
    // The delivery is made by hand in two calls, one on the soldier and one on the controller,
    // because no landing takes place here.
    gm()->SoldierSaved(soldier("Saved")->gameObject());
    Board(*soldier("Waiting"));
    User::coins += 50;
    gm()->SetCollectedCoins(4);
    GameObject* late = h.engine().CreateObject("Late");
    // Being saveable but absent from the snapshot is what marks this object for removal on reload.
    late->AddComponent<FlakySaveable>();
    // Lets the mission clock run past the snapshot time; otherwise the restored elapsedTime would
    // prove nothing.
    h.RunSeconds(0.25f);
    heli()->KillHeli(eDeathType::shotDown);
    h.Frames(1);
    ASSERT_EQ(gm()->State, eState::failed);
    ASSERT_GT(gm()->elapsedTime, playedAtSnapshot + 0.01f);

    Reload();
    EXPECT_EQ(gm()->State, eState::inprogress);
    // A reload counts as one continue, unlike ContinueGame further down, which leaves the count at
    // 0.
    EXPECT_EQ(gm()->continues, 1);
    EXPECT_EQ(gm()->saved, 0);
    EXPECT_FLOAT_EQ(gm()->elapsedTime, playedAtSnapshot);
    // Both as they stood when the snapshot was taken, before the balance was banked.
    EXPECT_EQ(User::coins, 100);
    EXPECT_EQ(gm()->CollectedCoins(), 7);
    EXPECT_EQ(h.engine().Find("Late"), nullptr);

    EXPECT_TRUE(heli()->gameObject().activeSelf());
    EXPECT_FALSE(heli()->IsKilled());
    // Back at the checkpoint's x of 20 with the full 90 health of the test template, though it was
    // shot down.
    EXPECT_NEAR(heli()->gameObject().position().x, 20.0f, 0.01f);
    EXPECT_NEAR(gm()->health, 90.0f, 0.01f);

    for (const char* n : {"Seated", "Saved"}) {
        SCOPED_TRACE(n);
        Soldier* s = soldier(n);
        // The tag "Saved" is already worn by a soldier sitting in the cabin, not just by one who
        // was delivered.
        EXPECT_TRUE(s->gameObject().CompareTag("Saved"));
        // A seated soldier hangs under a seat, and the seat under the cabin, hence two steps up.
        // The check for a missing parent turns a wrong restore into a failed comparison instead of
        // a crash.
        EXPECT_EQ(s->gameObject().parent() ? s->gameObject().parent()->parent() : nullptr, heli()->soldierCollector.get());
        EXPECT_FALSE(s->goToSave);
        EXPECT_FALSE(s->cc->enabled());
    }
    Soldier* waiting = soldier("Waiting");
    EXPECT_TRUE(waiting->gameObject().CompareTag("Soldier"));
    EXPECT_EQ(waiting->gameObject().parent(), nullptr);
    EXPECT_NEAR(glm::distance(waiting->gameObject().position(), waitingAt), 0.0f, 0.05f);
    EXPECT_TRUE(waiting->cc->enabled());
    EXPECT_EQ(cabin()->TakenSlots(), 2);
    // Two soldiers were aboard at the snapshot, so the third seat has to be free again although
    // Waiting boarded later.
    EXPECT_FALSE(cabin()->slots[2].isTaken);
}

// The snapshot is not used up by a reload. A is waiting when it is taken, so after both rounds he
// is outside again and the cabin is empty, while continues goes 1, 2.
TEST_F(Checkpoints, ASecondFailureReloadsTheSameCheckpointAgain) {
    LoadMission(SoldierAt("A", 30.0f) + ZoneAt("Check", 20.0f, R"(, "isCheckpoint": true)", "Checkpoint"));
    Play();
    zone("Check")->SaveState();
    for (int i = 1; i <= 2; ++i) {
        Board(*soldier("A"));
        heli()->KillHeli(eDeathType::crash);
        h.Frames(1);
        Reload();
        EXPECT_EQ(gm()->continues, i);
        EXPECT_TRUE(soldier("A")->gameObject().CompareTag("Soldier"));
        EXPECT_TRUE(cabin()->isEmpty);
    }
}

// One throwing Save must neither spoil the snapshot of the other objects nor make its own object
// look like a newcomer. Steady goes 3, 9 and back to 3, while Flaky stays in the scene without
// being reset.
TEST_F(Checkpoints, AnObjectWhoseSaveFailedIsLoggedAndKeptNotRemovedAsNew) {
    LoadMission(R"(, {"name": "Flaky", "components": [{"type": "FlakySaveable", "failSave": true}]},
                   {"name": "Steady", "components": [{"type": "FlakySaveable"}]})" +
                ZoneAt("Check", 20.0f, R"(, "isCheckpoint": true)", "Checkpoint"));
    Play();
    auto* flaky = h.engine().Find("Flaky")->GetComponent<FlakySaveable>();
    auto* steady = h.engine().Find("Steady")->GetComponent<FlakySaveable>();
    steady->value = 3;
    zone("Check")->SaveState();
    EXPECT_FALSE(flaky->_saved);
    steady->value = 9;
    heli()->KillHeli(eDeathType::crash);
    h.Frames(1);
    Reload();
    // Has to stop the test on failure, since flaky is a raw pointer into this object and is read
    // on the next line.
    ASSERT_NE(h.engine().Find("Flaky"), nullptr);
    EXPECT_EQ(flaky->resets, 0);
    EXPECT_EQ(steady->value, 3);
    EXPECT_TRUE(h.log().ContainsPart("Flaky did not save"));
}

TEST_F(Checkpoints, ASnapshotKeepsTheSoldiersOwnActiveFlagNotTheOneOfHisParent) {
    // SoldierAt starts with a comma for use after other list items; substr(1) drops it because
    // Rider is the first child in his list.
    LoadMission(R"(, {"name": "Truck", "children": [)" + SoldierAt("Rider", 10.0f).substr(1) + "]}");
    Play();
    GameObject* truck = h.engine().Find("Truck");
    GameObject* rider = truck->Find("Rider");
    // Rider is now inactive in the hierarchy while his own flag is still true. Both flags are then
    // flipped, so a snapshot of the hierarchy state would bring him back inactive.
    truck->SetActive(false);
    MissionCheckpoints::SaveObjects();
    truck->SetActive(true);
    rider->SetActive(false);
    MissionCheckpoints::ResetObjects();
    EXPECT_TRUE(rider->activeSelf());
}

TEST_F(Checkpoints, ContinueGameReplacesAKilledHelicopterWithAFreshOneInPlay) {
    LoadMission(SoldierAt("A", 30.0f));
    Play();
    Board(*soldier("A"));
    // No snapshot is taken in this test; the new helicopter's place comes from this point alone.
    gm()->SetCheckpoint({15.0f, 4.0f, 0.0f});
    User::ActHelicopterType = heli()->Type;  // the profile still names the type that died
    Helicopter* dead = heli();
    dead->KillHeli(eDeathType::crash);
    h.Frames(1);
    ASSERT_EQ(gm()->State, eState::failed);
    MissionCheckpoints::ContinueGame(*gm());
    h.Frames(1);
    Helicopter* fresh = heli();
    ASSERT_NE(fresh, nullptr);
    // The old pointer is compared by address only, because the helicopter it named has been
    // replaced.
    EXPECT_NE(fresh, dead);
    EXPECT_TRUE(fresh->gameObject().activeInHierarchy());
    EXPECT_FALSE(fresh->IsKilled());
    EXPECT_NEAR(fresh->gameObject().position().x, 15.0f, 0.01f);
    EXPECT_EQ(gm()->State, eState::inprogress);
    EXPECT_TRUE(gm()->isHeliAlive);
    // A was aboard the lost helicopter, and the fresh one starts with nobody in it.
    EXPECT_EQ(gm()->onHeli, 0);
    EXPECT_EQ(gm()->continues, 0);
    EXPECT_TRUE(cabin()->isEmpty);
}

TEST_F(Checkpoints, ContinueGameKeepsALiveHelicopterOfTheSameType) {
    LoadMission();
    Play();
    User::ActHelicopterType = heli()->Type;
    Helicopter* alive = heli();
    MissionCheckpoints::ContinueGame(*gm());
    EXPECT_EQ(heli(), alive);
}

TEST_F(Checkpoints, ALevelChangeEmptiesTheRegistryAndForgetsTheSnapshot) {
    LoadMission(SoldierAt("A", 30.0f));
    Play();
    MissionCheckpoints::SaveObjects();
    ASSERT_TRUE(SaveableObject::Saved());
    LoadMission(SoldierAt("B", 30.0f));
    EXPECT_FALSE(SaveableObject::Saved());
    int live = 0;
    for (const auto& r : SaveableObject::objects()) {
        // An entry that tests false would refer to an object that went away with the first
        // mission.
        ASSERT_TRUE(r) << "an object of the old level is still registered";
        ++live;
    }
    EXPECT_GE(live, 2);  // the new controller, soldier and cabin
}

// P0 is recorded at (3, 5, 1) and comes back at (-7, 5, 1): x is taken from the helicopter, y and
// z from the record. P1 was never moved by the test and still follows in x.
TEST_F(Checkpoints, RopePartsComeBackAtTheHelicoptersXWithTheirRecordedHeightAndDepth) {
    LoadMission(R"(, {"name": "Rope", "children": [{"name": "P0", "position": [3, 5, 1]}, {"name": "P1", "position": [3, 4, 2]}]})");
    Play();
    MissionCheckpoints::CreateRopeSave(*h.engine().Find("Rope"));
    ASSERT_EQ(MissionCheckpoints::ropes.size(), 2u);
    h.engine().Find("Rope/P0")->SetPosition({40.0f, 0.0f, 0.0f});
    heli()->gameObject().SetPosition({-7.0f, 1.0f, 0.0f});
    MissionCheckpoints::ResetRopes(*gm());
    EXPECT_EQ(h.engine().Find("Rope/P0")->position(), glm::vec3(-7.0f, 5.0f, 1.0f));
    EXPECT_EQ(h.engine().Find("Rope/P1")->position(), glm::vec3(-7.0f, 4.0f, 2.0f));
}

}  // namespace sky::test

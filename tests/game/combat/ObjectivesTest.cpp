/*
 * Checks the things a mission is fought over: a cage with prisoners, a town of three buildings, a
 * volume that lets units open fire, and a wreck that bursts apart. Each test appends scene
 * fragments to the armed helicopter's scene, does its damage through real shots or by direct
 * calls, and runs some frames before it reads the result. The last two tests save and reset
 * through MissionCheckpoints, whose state is shared by the whole program, so the fixture clears it
 * before and after every test.
 */
#include <algorithm>

#include "CombatFixture.h"
#include "game/combat/Cage.h"
#include "game/combat/ExplodingDebris.h"
#include "game/combat/FireAllowedTrigger.h"
#include "game/combat/TargetObject.h"
#include "game/combat/TargetOjectContainer.h"
#include "game/mission/IEnemyUnit.h"
#include "game/rescue/MissionCheckpoints.h"
#include "game/rescue/Soldier.h"
#include "game/rescue/SoldierCollector.h"
#include "render/scene/ParticleSystem.h"

namespace sky::test {
namespace {

// A convoy member as the fire-allowed volume sees it.
struct TestUnit : Component, IEnemyUnit {
    float life = 10.0f;
    // Starts out true, so that a false reading proves the volume has switched it off.
    bool fireAllowed = true;
    bool MustBeDestroyed() const override { return false; }
    float Life() const override { return life; }
    void SetFireAllowed(bool allowed) override { fireAllowed = allowed; }
};

class Objectives : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        // The type has to be registered before a scene that names it is loaded. Exposing life as a
        // field lets the scene text create a unit that is already destroyed.
        h.engine().types().Add<TestUnit>("TestUnit").Field("life", &TestUnit::life);
        MissionCheckpoints::Clear();
    }
    void TearDown() override {
        // Cleared while the fixture is still up, so that no saved entry is carried past the scene
        // it belongs to.
        MissionCheckpoints::Clear();
        CombatFixture::TearDown();
    }

    // A two-prisoner cage at x = -8 with the given life; the prisoners stand inside it.
    static std::string CageWithPrisoners(float life) {
        // The fragment starts with a comma and refers to its own parts by path, such as
        // Cage/Prisoners/S0, so renaming an object means changing the paths as well. The trigger
        // box around Prisoners covers the place where the prisoners stand.
        std::string s = R"(, {"name": "Cage", "tag": "Cage", "layer": "Enemy", "position": [-8, 0.2, 0], "components": [
              {"type": "Collider", "shape": "Box", "size": [3, 2.8, 2.4], "center": [0, 1.4, 0]},
              {"type": "Cage", "collector": "Cage/Prisoners", "life": )" + std::to_string(life) +
                        R"(, "alive": "Cage/Bars", "destroyed": "Cage/Broken"}],
            "children": [{"name": "Bars"}, {"name": "Broken"},
              {"name": "Prisoners", "components": [
                {"type": "Collider", "shape": "Box", "size": [3, 2.6, 2.2], "center": [0, 1.3, 0], "isTrigger": true},
                {"type": "SoldierCollector", "slots": [{"position": "Cage/Prisoners/S0"}, {"position": "Cage/Prisoners/S1"}]}],
               "children": [{"name": "S0", "position": [-0.6, 0.1, 0]}, {"name": "S1", "position": [0.6, 0.1, 0]}]}]})";
        // The prisoners are written as separate root objects, not as children of the cage. The
        // collector has to take them in once the scene runs, which is why the tests run a few
        // frames after loading.
        for (const char* n : {"P1", "P2"})
            s += R"(, {"name": ")" + std::string(n) + R"(", "tag": "Soldier", "position": [-8, 0.4, 0], "components": [
                  {"type": "Rigidbody", "mass": 1, "constraints": ["FreezeRotationX", "FreezeRotationZ"]},
                  {"type": "Collider", "shape": "Capsule", "radius": 0.3, "height": 1.6, "center": [0, 0.8, 0]},
                  {"type": "Soldier", "speed": 3}]})";
        return s;
    }
    // Three buildings of 1000 under one group; the first at x = 30.
    static std::string Town() {
        // The group is given no position of its own. The buildings stand at x = 30, 40 and 50, and
        // each names its Intact and Ruin children by path.
        std::string s = R"(, {"name": "Town", "components": [{"type": "TargetOjectContainer"}], "children": [)";
        for (int i = 0; i < 3; ++i)
            s += std::string(i ? ", " : "") + R"({"name": "B)" + std::to_string(i) + R"(", "layer": "Player", "position": [)" +
                 std::to_string(30 + 10 * i) + R"(, 0, 0], "components": [
                  {"type": "Collider", "shape": "Box", "size": [4, 4, 4], "center": [0, 2, 0]},
                  {"type": "TargetObject", "health": 1000, "alive": "Town/B)" + std::to_string(i) + R"(/Intact", "dead": "Town/B)" +
                 std::to_string(i) + R"(/Ruin"}],
                "children": [{"name": "Intact"}, {"name": "Ruin"}]})";
        return s + "]}";
    }

    Cage* cage() { return h.engine().Find("/Cage")->GetComponent<Cage>(); }
    // Looks the prisoner up by name among all soldiers, not by path, because his parent changes
    // when he is taken in or released. Returns null if there is none of that name.
    Soldier* prisoner(const char* name) {
        for (Soldier* s : h.engine().FindObjectsOfType<Soldier>(true))
            if (s->gameObject().name() == name) return s;
        return nullptr;
    }
    // The town must still be found after it has switched itself off, since the tests read its
    // health and state then.
    TargetOjectContainer* town() { return h.engine().FindObjectOfType<TargetOjectContainer>(true); }
    TargetObject* building(int i) { return town()->objects[i].get(); }
};

TEST_F(Objectives, ACageShotOpenReleasesEveryPrisonerAtOnce) {
    LoadArmed(CageWithPrisoners(20.0f));
    // Gives the collector time to seat both prisoners before the shooting starts.
    h.Frames(3);
    // Kept from before the cage breaks, so that the same collector can be checked after its slots
    // have been emptied.
    SoldierCollector* held = cage()->collector.get();
    ASSERT_EQ(held->TakenSlots(), 2) << "the prisoners sit in the cage from the start";
    Play();
    h.RunSeconds(3.0f);
    ASSERT_TRUE(cage()->isKilled) << "the door guns open it";
    for (const char* n : {"P1", "P2"}) {
        SCOPED_TRACE(n);
        Soldier* s = prisoner(n);
        EXPECT_TRUE(s->gameObject().CompareTag("Soldier"));
        // A prisoner in the cage hangs under it and would vanish when it is switched off, so the
        // release has to cut him loose first.
        EXPECT_EQ(s->gameObject().parent(), nullptr);
        EXPECT_TRUE(s->goToHeli);
        EXPECT_FALSE(s->rb->isKinematic);
    }
    EXPECT_FALSE(cage()->gameObject().activeSelf());
    EXPECT_FALSE(held->gameObject().activeSelf());
    // Searched at the root: the cage object itself is switched off, and the broken model could not
    // be seen if it were still a child.
    GameObject* broken = h.engine().Find("/Broken");
    ASSERT_NE(broken, nullptr) << "the broken cage stands on its own";
    EXPECT_TRUE(broken->activeInHierarchy());
    for (int i = 0; i < 2; ++i) {
        // The guns were firing at the cage, so its end has to reach them as a kill and clear their
        // target.
        EXPECT_EQ(gun(i)->target.get(), nullptr);
        EXPECT_FALSE(gun(i)->attacking);
    }
}

TEST_F(Objectives, TheTownsTotalCountsARuinAsNothing) {
    struct Case { const char* name; std::vector<float> damage; float total; bool standing; };
    // A building 200 below zero counts as 0, so the total is 2000 and not 1800. In the third case
    // 700 + 1 + 1000 makes 1701, since a building with 1 left still stands.
    for (const Case& k : {Case{"untouched", {0, 0, 0}, 3000, true},
                          Case{"one ruin 200 below zero", {1200, 0, 0}, 2000, true},
                          Case{"hit but standing", {300, 999, 0}, 1701, true},
                          Case{"all down", {1000, 1500, 1000}, 0, false}}) {
        SCOPED_TRACE(k.name);
        LoadArmed(Town());
        EXPECT_FLOAT_EQ(town()->GetFullHealth(), 3000.0f);
        EXPECT_NEAR(town()->gameObject().position().x, 40.0f, 1e-4f) << "the group sits in the middle";
        // Moving a parent normally carries its children along, so when the group moves to the
        // middle the buildings have to be put back where they were.
        EXPECT_NEAR(building(0)->gameObject().position().x, 30.0f, 1e-4f) << "the buildings stay put";
        for (int i = 0; i < 3; ++i) building(i)->AddHealth(-k.damage[i]);
        h.Frames(1);
        EXPECT_FLOAT_EQ(town()->GetHealth(), k.total);
        EXPECT_EQ(town()->gameObject().activeSelf(), k.standing);
        for (int i = 0; i < 3; ++i) {
            // Damage of exactly 1000 leaves nothing, so it already counts as down.
            const bool down = k.damage[i] >= 1000;
            EXPECT_EQ(building(i)->gameObject().activeSelf(), !down) << i;
            // The ruin of a fallen building is looked for at the root, because its building is
            // switched off and would hide it. A standing building keeps its ruin as a child.
            GameObject* ruin = h.engine().Find(down ? "/Ruin" : "Town/B" + std::to_string(i) + "/Ruin");
            if (down) {
                EXPECT_TRUE(ruin && ruin->activeInHierarchy()) << i;
            }
        }
    }
}

TEST_F(Objectives, AnEnemyShotThatReachesABuildingTakesItsDamage) {
    DefineShot("EnemyTestShot", "Enemy_Shot", 20, 0.5f, "", "[]", "EnemyProjectile");
    // Turned 90 degrees about y, the shell faces along x from 22 towards the first building, whose
    // box begins at x = 28.
    LoadArmed(Town() + R"(, {"template": "EnemyTestShot", "name": "Shell", "position": [22, 2, 0], "rotation": [0, 90, 0]})");
    GameObject* shell = h.engine().Find("/Shell");
    ASSERT_FALSE(shell->activeSelf());
    // The shell is loaded switched off, and switching it on is what launches it.
    shell->SetActive(true);
    h.RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(building(0)->health, 990.0f);
    EXPECT_FLOAT_EQ(town()->GetHealth(), 2990.0f);
}

TEST_F(Objectives, AFireAllowedVolumeHoldsItsUnitsUntilEachDrivesIn) {
    // U1 has the default life of 10 and waits at x = 20, outside the volume that spans x 28 to 32.
    // U2 stands further off and has a life of 0, so it counts as destroyed.
    const std::string unit = R"(, {"name": "U1", "position": [20, 3, 0], "components": [
          {"type": "Rigidbody", "mass": 1, "useGravity": false}, {"type": "Collider", "shape": "Box", "size": [1, 1, 1]},
          {"type": "TestUnit"}]}, {"name": "U2", "position": [-40, 3, 0], "components": [
          {"type": "Rigidbody", "mass": 1, "useGravity": false}, {"type": "Collider", "shape": "Box", "size": [1, 1, 1]},
          {"type": "TestUnit", "life": 0}]})";
    LoadArmed(unit + R"(, {"name": "Road", "position": [30, 3, 0], "components": [
        {"type": "Collider", "shape": "Box", "size": [4, 4, 4], "isTrigger": true},
        {"type": "FireAllowedTrigger", "objectsToActivate": ["/U1", "/U2", "/Rock"]}]}, {"name": "Rock"},
        {"name": "Nothing", "position": [60, 3, 0], "components": [
        {"type": "Collider", "shape": "Box", "size": [4, 4, 4], "isTrigger": true}, {"type": "FireAllowedTrigger"}]})");
    auto* u1 = h.engine().Find("/U1")->GetComponent<TestUnit>();
    auto* u2 = h.engine().Find("/U2")->GetComponent<TestUnit>();
    // Loading the scene is enough to hold the units back: no frame has been run and nothing has
    // entered the volume yet.
    EXPECT_FALSE(u1->fireAllowed);
    EXPECT_FALSE(u2->fireAllowed);
    EXPECT_FALSE(h.engine().Find("/Nothing")->activeSelf()) << "an empty list has nothing to do";
    // Rock is in the list but has no enemy unit component. It is reported in the log, and the
    // other units in the list are still handled.
    EXPECT_TRUE(h.log().ContainsPart("FireAllowedTrigger 'Road': 'Rock' is no enemy unit"));
    h.engine().Find("/U1")->SetPosition({30, 3, 0});
    h.engine().Find("/U2")->SetPosition({30, 3, 0});
    // The units were moved by setting their positions, so the physics needs a moment to notice
    // that they are inside the volume.
    h.RunSeconds(0.2f);
    EXPECT_TRUE(u1->fireAllowed);
    EXPECT_FALSE(u2->fireAllowed) << "a destroyed unit stays quiet";
}

TEST_F(Objectives, AWreckScattersAndSmokesEachTimeItIsShown) {
    LoadArmed(R"(, {"name": "Wreck", "active": false, "position": [20, 1, 0], "components": [{"type": "ExplodingDebris"}],
        "children": [{"name": "Piece", "components": [{"type": "Rigidbody", "mass": 1, "useGravity": false},
                                                      {"type": "Collider", "shape": "Box", "size": [0.5, 0.5, 0.5]}]},
                     {"name": "Coin", "tag": "Coin", "position": [3, 0, 0], "components": [{"type": "Rigidbody", "mass": 1, "useGravity": false},
                                                      {"type": "Collider", "shape": "Sphere", "radius": 0.2}]},
                     {"name": "smoke", "active": false, "components": [{"type": "ParticleSystem", "preset": "smoke"}]}]})");
    GameObject* wreck = h.engine().Find("/Wreck");
    GameObject* smoke = wreck->Find("smoke");
    // The second pass proves that the burst and the smoke start anew whenever the wreck is
    // switched on, not just the first time.
    for (int shown = 0; shown < 2; ++shown) {
        SCOPED_TRACE(shown);
        wreck->SetActive(true);
        h.RunSeconds(0.1f);
        EXPECT_GT(glm::length(wreck->Find("Piece")->GetComponent<Rigidbody>()->velocity()), 0.1f);
        EXPECT_LT(glm::length(wreck->Find("Coin")->GetComponent<Rigidbody>()->velocity()), 1e-4f) << "coins burst on their own";
        EXPECT_TRUE(smoke->activeSelf());
        h.RunSeconds(10.0f);
        EXPECT_FALSE(smoke->GetComponent<ParticleSystem>()->isEmitting());
        // Emission ends before the object is switched off, so smoke already in the air can fade.
        // After 10 seconds it no longer emits but is still active, and 5 seconds later it is off.
        EXPECT_TRUE(smoke->activeSelf());
        h.RunSeconds(5.0f);
        EXPECT_FALSE(smoke->activeSelf());
        wreck->SetActive(false);
        // The piece is brought to rest so that the speed measured in the second pass can only come
        // from a new burst.
        wreck->Find("Piece")->GetComponent<Rigidbody>()->SetVelocity(glm::vec3(0.0f));
        h.Frames(1);
    }
}

TEST_F(Objectives, ACheckpointBringsBackWhatWasStandingAtIt) {
    LoadArmed(CageWithPrisoners(20.0f) + Town());
    h.Frames(2);
    building(2)->AddHealth(-1000.0f);  // down before the checkpoint: stays down
    // The save sits between the two kinds of damage: the third building is already down and must
    // stay so, while everything done after this line has to be undone.
    MissionCheckpoints::SaveObjects();
    building(0)->AddHealth(-1000.0f);
    building(1)->AddHealth(-400.0f);
    // Killed directly, since the guns play no part here. This releases the prisoners and moves the
    // broken model out, and the reset has to reverse both.
    cage()->Kill();
    h.Frames(2);
    MissionCheckpoints::ResetObjects();
    h.Frames(2);

    EXPECT_TRUE(building(0)->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(building(0)->health, 1000.0f);
    EXPECT_TRUE(h.engine().Find("Town/B0/Intact")->activeSelf());
    GameObject* ruin = h.engine().Find("Town/B0/Ruin");
    ASSERT_NE(ruin, nullptr) << "the ruin goes back under its building";
    EXPECT_FALSE(ruin->activeSelf());
    // This building was only damaged, from 1000 to 600, so the reset must restore health as well
    // as bring back what fell.
    EXPECT_FLOAT_EQ(building(1)->health, 1000.0f);
    EXPECT_FALSE(building(2)->gameObject().activeSelf());
    // The two restored buildings give 1000 each and the third, down since before the save, adds
    // nothing.
    EXPECT_FLOAT_EQ(town()->GetHealth(), 2000.0f);
    EXPECT_TRUE(town()->gameObject().activeSelf());

    EXPECT_FALSE(cage()->isKilled);
    EXPECT_TRUE(cage()->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(cage()->life, 20.0f);
    EXPECT_TRUE(h.engine().Find("Cage/Bars")->activeSelf());
    ASSERT_NE(h.engine().Find("Cage/Broken"), nullptr);
    EXPECT_FALSE(h.engine().Find("Cage/Broken")->activeSelf());
    EXPECT_TRUE(cage()->collector->gameObject().activeSelf());
    // The kill had set the prisoners free at the root, so being under the cage again shows that
    // the reset has put them back inside.
    for (const char* n : {"P1", "P2"}) EXPECT_TRUE(prisoner(n)->gameObject().IsChildOf(&cage()->gameObject())) << n;
}

TEST_F(Objectives, ATownAllDownAtTheCheckpointStaysDown) {
    LoadArmed(Town());
    for (int i = 0; i < 3; ++i) building(i)->AddHealth(-1000.0f);
    h.Frames(1);
    ASSERT_FALSE(town()->gameObject().activeSelf());
    // Saved and reset with nothing in between, so the reset must bring back the fallen state as it
    // was and not switch the town or its buildings on again.
    MissionCheckpoints::SaveObjects();
    MissionCheckpoints::ResetObjects();
    // The frames give the town a chance to recount its health, which must not bring it back
    // either.
    h.Frames(2);
    EXPECT_FLOAT_EQ(town()->GetHealth(), 0.0f);
    EXPECT_FALSE(town()->gameObject().activeSelf());
}

}  // namespace
}  // namespace sky::test

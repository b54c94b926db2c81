// The game's enemy templates on the debug range, loaded with every component type the game
// registers; the helicopter hovers where each case puts it.
#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "FreshProfile.h"
#include "GameTypes.h"
#include "Harness.h"
#include "core/Euler.h"
#include "core/Resources.h"
#include "core/Templates.h"
#include "core/Time.h"
#include "game/combat/Ammo.h"
#include "game/combat/DebrisDestroyer.h"
#include "game/combat/EnemyMG.h"
#include "game/combat/JeepController.h"
#include "game/combat/MultiTankController.h"
#include "game/combat/RocketShooter.h"
#include "game/combat/TankController.h"
#include "game/helicopter/CameraManager.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/rescue/MissionCheckpoints.h"
#include "game/root/CGame.h"
#include "game/root/GameSettings.h"
#include "game/root/Storage.h"
#include "map/MapLoader.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/PhysicsSystem.h"
#include "physics/Rigidbody.h"

namespace sky::test {
namespace {

// SetUp loads the debug map and starts the mission once per test. Table tests then reuse that
// scene, so each loop body destroys what it spawned, including wrecks, before the next case.
class Enemies : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(SKYHOOK_ASSETS);
        // The component types and the map loader have to be in place before the scene is loaded,
        // since loading builds objects from them.
        RegisterGameTypes(h.engine().types());
        MapLoader::Install(h.engine());
        physics = std::make_unique<PhysicsSystem>();
        ASSERT_EQ(h.engine().LoadSceneNow({40, "MissionDEBUG", "maps/MissionDEBUG.tmj"}).message(), "");
        h.Frames(1);
        gm = GameManager::Current();
        ASSERT_NE(gm, nullptr);
        gm->PlayFromHangar();
        // The helicopter is checked after two frames and not straight after the start from the
        // hangar.
        h.Frames(2);
        ASSERT_NE(gm->helicopter, nullptr);
    }
    void TearDown() override {
        // The engine drops its objects while the physics system still exists; the other way round,
        // bodies and colliders would outlive the system they belong to.
        h.engine().Reset();
        physics.reset();
    }

    // The helicopter held still at (x, y).
    void HoverAt(float x, float y) {
        GameObject& o = gm->helicopter->gameObject();
        // A kinematic body is not pulled down by gravity, so the helicopter stays at the given
        // height for the whole case.
        o.GetComponent<Rigidbody>()->SetKinematic(true);
        o.SetPosition({x, y, 0.0f});
    }
    // A template facing the helicopter's side (-x), standing on the ground at x.
    GameObject* Spawn(const std::string& name, float x) {
        // A yaw of -90 turns forward to -x. On failure the helper returns null after recording it,
        // because ASSERT cannot be used in a function that returns a value, so callers assert on
        // the pointer.
        auto made = h.engine().templates().Create(name, {x, 0.1f, 0.0f}, QuatFromEuler({0.0f, -90.0f, 0.0f}));
        EXPECT_EQ(made.message(), "");
        return made ? *made : nullptr;
    }
    float Health() const { return gm->health; }

    Harness h;
    GameSettings tables;
    FreshProfile profile;
    // Held by pointer so that SetUp and TearDown choose when physics starts and ends relative to
    // the engine.
    std::unique_ptr<PhysicsSystem> physics;
    GameManager* gm = nullptr;
};

// Adds up bullets and rockets, so one check serves units with either weapon. It counts what was
// fired, whether or not it hit.
int Fired(GameObject& unit) {
    int n = 0;
    for (EnemyMG* g : unit.GetComponentsInChildren<EnemyMG>(true)) n += g->shots;
    for (RocketShooter* r : unit.GetComponentsInChildren<RocketShooter>(true)) n += r->launches;
    return n;
}

TEST_F(Enemies, AUnitInTheWakeUpVolumeClosesToItsKeepingDistanceAndFires) {
    struct Case { const char* unit; float x; bool wakes; };
    const Case cases[] = {
        {"Enemies/Jeep", 24.0f, true},
        {"Enemies/ArmedTruck", 24.0f, true},
        {"Enemies/Tank", 24.0f, true},
        {"Enemies/Jeep", 52.0f, false},  // outside the 40-unit volume
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " at " + std::to_string(c.x));
        HoverAt(0.0f, 5.0f);
        GameObject* o = Spawn(c.unit, c.x);
        ASSERT_NE(o, nullptr);
        auto* unit = o->GetComponent<EnemyController>();
        ASSERT_NE(unit, nullptr);
        // Twelve seconds cover waking, driving closer, and enough fire for some of it to hit.
        h.RunSeconds(12.0f);
        const float x = o->position().x;
        if (c.wakes) {
            EXPECT_EQ(unit->target.get(), &gm->helicopter->gameObject());
            EXPECT_LT(x, c.x - 4.0f) << "drove towards the helicopter";
            // With the helicopter 5 up, a distance of 14.5 is about 13.6 along the ground.
            // Together with the check above, the unit must end between roughly 13.6 and 20.
            EXPECT_GT(glm::distance(o->position(), gm->helicopter->gameObject().position()), 14.5f) << "kept its distance";
            EXPECT_GT(Fired(*o), 0);
            EXPECT_LT(Health(), gm->maxHealth) << "its fire reached the helicopter";
        } else {
            EXPECT_EQ(unit->target.get(), nullptr);
            // The small margin allows for settling on the ground, not for driving.
            EXPECT_NEAR(x, c.x, 0.2f);
            EXPECT_EQ(Fired(*o), 0);
        }
        h.engine().Destroy(o);
        // Damage from this case would otherwise carry over and make the next health check
        // meaningless.
        gm->RestoreHealth(gm->maxHealth);
        h.Frames(1);
    }
}

TEST_F(Enemies, AUnitIsDestroyedOnceByDamageOrByTippingOver) {
    struct Case { const char* how; float damage; bool flip; };
    // Units take damage as a negative number, unlike EnemyWeapon::Damage, which takes a positive
    // one. The flip row passes 0, so there the tipping alone must destroy the unit.
    const Case cases[] = {{"damage to its life", -60.0f, false}, {"more than its life", -500.0f, false},
                          {"flipped on its roof at full life", 0.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // The helicopter is 70 units away along x, which keeps fighting out of this test.
        HoverAt(-60.0f, 20.0f);
        GameObject* o = Spawn("Enemies/Jeep", 10.0f);
        ASSERT_NE(o, nullptr);
        h.Frames(2);
        auto* unit = o->GetComponent<JeepController>();
        // Fetched before the kill, because the wreck leaves the unit and has to be destroyed
        // separately at the end.
        GameObject* wreck = unit->destroyed.get();
        const int before = gm->destroyedEnemies;
        unit->AddDamage(c.damage);
        if (c.flip) o->SetRotation(QuatFromEuler({0.0f, 0.0f, 180.0f}));
        h.Frames(2);
        EXPECT_TRUE(unit->IsKilled());
        // The unit itself is switched off while its wreck stays active, which can hold only if the
        // wreck is no longer its child.
        EXPECT_FALSE(o->activeSelf());
        EXPECT_TRUE(wreck->activeInHierarchy()) << "the wreck stays in the world";
        EXPECT_EQ(gm->destroyedEnemies, before + 1);
        // A further hit on a unit already destroyed must not add to the count again.
        unit->AddDamage(-100.0f);
        h.Frames(3);
        EXPECT_EQ(gm->destroyedEnemies, before + 1) << "counted once";
        h.engine().Destroy(wreck);
        h.engine().Destroy(o);
        h.Frames(1);
    }
}

TEST_F(Enemies, ABossAdvancesStageByStageAndIsBeatenOnlyAfterTheLast) {
    struct Case { const char* what; bool lastStageShootable; };
    // The second case covers a boss whose last stage cannot be hit; waiting for it would make the
    // boss impossible to beat.
    for (const Case& c : {Case{"every stage can be shot", true}, Case{"the last stage has no collider", false}}) {
        SCOPED_TRACE(c.what);
        HoverAt(0.0f, 8.0f);
        GameObject* o = Spawn("Enemies/BossTank", 20.0f);
        ASSERT_NE(o, nullptr);
        auto* boss = o->GetComponent<MultiTankController>();
        ASSERT_NE(boss, nullptr);
        ASSERT_EQ(boss->Stages.size(), 2u);
        // Switched off before the first frames run, so the boss sees a stage without a collider
        // when it works out beatable.
        if (!c.lastStageShootable) boss->Stages[1].weapons[0]->collider()->SetEnabled(false);
        h.Frames(2);
        EXPECT_EQ(boss->active_stage, 0);
        EXPECT_TRUE(boss->Stages[0].weapons[0]->gameObject().activeInHierarchy());
        EXPECT_FALSE(boss->Stages[1].weapons[0]->gameObject().activeInHierarchy()) << "later stages wait";
        EXPECT_FALSE(boss->CanBeTargeted());
        EXPECT_EQ(boss->Stages[1].beatable, c.lastStageShootable);

        // The hull is emptied first on purpose: life stops at 0, but the boss must survive until
        // its stages are done. This also sets up the final check, where no further hull damage is
        // dealt.
        boss->AddDamage(-1000.0f);
        h.Frames(2);
        EXPECT_FALSE(boss->IsKilled()) << "the hull holds while stages are left";
        EXPECT_EQ(boss->life, 0.0f);

        // The stage is over after all of its weapons are destroyed, so the loop hits each one.
        for (const Ref<EnemyWeapon>& w : boss->Stages[0].weapons) w->Damage(1000.0f);
        h.Frames(2);
        EXPECT_EQ(boss->active_stage, 1);
        // With a shootable last stage the boss must hold on until that stage's weapon is gone. In
        // the other case active_stage has just reached 1 and the checks below already expect the
        // boss to be beaten.
        if (c.lastStageShootable) {
            EXPECT_TRUE(boss->Stages[1].weapons[0]->gameObject().activeInHierarchy());
            EXPECT_FALSE(boss->CanBeTargeted());
            EXPECT_FALSE(boss->IsKilled());
            boss->Stages[1].weapons[0]->Damage(1000.0f);
            h.Frames(2);
            EXPECT_EQ(boss->active_stage, 2) << "past the last stage";
        }
        EXPECT_TRUE(boss->AllStagesBeaten());
        EXPECT_TRUE(boss->IsKilled()) << "an emptied hull goes once the stages are beaten";
        // With two stages, an index of 2 is one past the end. These extra frames show that a
        // beaten boss does not keep counting up.
        h.Frames(30);
        EXPECT_LE(boss->active_stage, 2) << "never indexed past the last";
        h.engine().Destroy(boss->destroyed.get());
        h.engine().Destroy(o);
        h.Frames(1);
    }
}

TEST_F(Enemies, AnEmplacementIsDestroyedOnceAndPaysItsCoinsOnce) {
    ASSERT_EQ(h.engine().templates().Define("TestCoin", nlohmann::json::parse(R"({"name": "Coin", "tag": "Coin"})")).message(), "");
    // A bare object with the "Coin" tag stands in as the coin template, so coins can be counted by
    // tag.
    Storage::Instance->p_coin = TemplateRef{"TestCoin"};
    for (const char* name : {"Enemies/MGNest", "Enemies/RocketSite"}) {
        SCOPED_TRACE(name);
        HoverAt(-60.0f, 20.0f);
        GameObject* o = Spawn(name, 10.0f);
        ASSERT_NE(o, nullptr);
        h.Frames(2);
        EnemyWeapon* gun = o->GetComponentInChildren<EnemyWeapon>();
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(gun->gameObject().tag(), "EnemyWeapon");
        GameObject* wreck = gun->dead.get();
        ASSERT_FALSE(wreck->activeSelf());
        // Half of the lives are taken: the gun survives, and its smoke starts with a size of 0.5.
        gun->Damage(gun->lives / 2.0f);
        EXPECT_FALSE(gun->IsDestroyed());
        ASSERT_NE(gun->smoke, nullptr);
        EXPECT_TRUE(gun->smoke->gameObject().activeSelf()) << "smokes when hurt";
        EXPECT_NEAR(gun->smoke->settings().startSize, 0.5f, 1e-4f);
        // More than the half that is left, so lives must stop at 0. The second hit and the direct
        // DestroyWeapon call then try to destroy it again, and neither may pay more coins.
        gun->Damage(gun->max_lives);
        gun->Damage(gun->max_lives);
        gun->DestroyWeapon();
        h.Frames(2);
        EXPECT_TRUE(gun->IsDestroyed());
        EXPECT_EQ(gun->lives, 0.0f);
        EXPECT_FALSE(gun->gameObject().activeSelf());
        EXPECT_TRUE(wreck->activeInHierarchy());
        int coins = 0;
        // Coins are looked for among the wreck's direct children; a matching tag adds 1 and any
        // other child adds 0.
        for (GameObject* c : wreck->children()) coins += c->CompareTag("Coin");
        EXPECT_EQ(coins, gun->coinNum);
        h.engine().Destroy(wreck);
        h.engine().Destroy(o);
        h.Frames(1);
    }
}

TEST_F(Enemies, ACheckpointResetBringsBackWhatWasDestroyedAfterIt) {
    // Keeps the helicopter far from both enemies, so nothing but the test damages or moves them.
    HoverAt(-60.0f, 20.0f);
    GameObject* jeep = Spawn("Enemies/Jeep", 10.0f);
    GameObject* nest = Spawn("Enemies/MGNest", 20.0f);
    ASSERT_TRUE(jeep && nest);
    h.Frames(2);
    auto* unit = jeep->GetComponent<JeepController>();
    EnemyWeapon* gun = nest->GetComponentInChildren<EnemyWeapon>();
    const glm::vec3 at = jeep->position();
    // Both enemies are whole at this point, so the reset has to bring back full life and inactive
    // wrecks.
    MissionCheckpoints::SaveObjects();

    unit->AddDamage(-1000.0f);
    gun->Damage(1000.0f);
    h.Frames(2);
    ASSERT_TRUE(unit->IsKilled());
    ASSERT_TRUE(gun->IsDestroyed());

    // Restores the objects in place: the pointers taken before the save are still used afterwards.
    MissionCheckpoints::ResetObjects();
    h.Frames(2);
    EXPECT_FALSE(unit->IsKilled());
    EXPECT_TRUE(jeep->activeSelf());
    EXPECT_TRUE(unit->alive->activeSelf());
    EXPECT_FALSE(unit->destroyed->activeSelf());
    EXPECT_EQ(unit->destroyed->parent(), jeep) << "the wreck rides with the unit again";
    EXPECT_FLOAT_EQ(unit->life, unit->max_life);
    EXPECT_NEAR(jeep->position().x, at.x, 0.1f);
    EXPECT_FALSE(gun->IsDestroyed());
    EXPECT_TRUE(gun->gameObject().activeSelf());
    EXPECT_FALSE(gun->dead->activeSelf());
    EXPECT_FLOAT_EQ(gun->lives, gun->max_lives);

    // Taken after the reset, so the check does not depend on what the reset does to the count.
    const int before = gm->destroyedEnemies;
    unit->AddDamage(-1000.0f);
    h.Frames(2);
    EXPECT_TRUE(unit->IsKilled()) << "and it can be destroyed again";
    EXPECT_EQ(gm->destroyedEnemies, before + 1);
}

// Every kind of wreck throws its loose pieces, which come to rest on the ground and sleep;
// a piece out of every camera's sight for a minute is put away.
TEST_F(Enemies, AWreckThrowsItsPiecesThatSettleAndArePutAwayOutOfSight) {
    HoverAt(-60.0f, 20.0f);
    for (const char* name : {"Enemies/Jeep", "Enemies/ArmedTruck", "Enemies/Tank", "Enemies/MGNest", "Enemies/RocketSite"}) {
        SCOPED_TRACE(name);
        GameObject* o = Spawn(name, 10.0f);
        ASSERT_NE(o, nullptr);
        h.Frames(2);
        GameObject* wreck = nullptr;
        // Vehicles carry an EnemyController on their root, while emplacements have an EnemyWeapon
        // somewhere below it. The two also take damage with opposite signs.
        if (auto* unit = o->GetComponent<EnemyController>()) {
            wreck = unit->destroyed.get();
            unit->AddDamage(-10000.0f);
        } else {
            EnemyWeapon* gun = o->GetComponentInChildren<EnemyWeapon>();
            wreck = gun->dead.get();
            gun->Damage(10000.0f);
        }
        ASSERT_NE(wreck, nullptr);
        std::vector<DebrisDestroyer*> pieces = wreck->GetComponentsInChildren<DebrisDestroyer>(true);
        // At least two, because the end of the test hides the first piece and expects the last to
        // remain.
        ASSERT_GE(pieces.size(), 2u);
        std::vector<glm::vec3> rest;
        // No frame has run since the damage, so these are the positions the pieces are thrown
        // from, not where they end up.
        for (DebrisDestroyer* p : pieces) rest.push_back(p->gameObject().position());
        h.RunSeconds(0.3f);
        // Checked early, while the pieces are still flying; after ten seconds they must be asleep.
        for (DebrisDestroyer* p : pieces) EXPECT_GT(glm::length(p->gameObject().GetComponent<Rigidbody>()->velocity()), 0.5f) << "thrown out";
        h.RunSeconds(10.0f);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            GameObject& piece = pieces[i]->gameObject();
            EXPECT_TRUE(piece.GetComponent<Rigidbody>()->IsSleeping()) << piece.name();
            EXPECT_GT(glm::distance(piece.position(), rest[i]), 0.3f) << piece.name() << " lies where it landed";
            RaycastHit below;
            // The ray starts 2 above the piece and hits only layer 9, so other pieces do not block
            // it. A distance below 3 puts the ground at most 1 below the piece's position.
            ASSERT_TRUE(Physics::Raycast(piece.position() + glm::vec3(0.0f, 2.0f, 0.0f), {0.0f, -1.0f, 0.0f}, below, 10.0f, 1u << 9))
                << piece.name();
            EXPECT_LT(below.distance, 3.0f) << piece.name() << " rests on the ground";
        }
        DebrisDestroyer* first = pieces.front();
        // Visibility is set by hand. Forty seconds hidden and then forty seen make eighty in
        // total, so a timer that kept running after the piece was seen would have put it away.
        first->OnHidden();
        h.RunSeconds(40.0f);
        first->OnVisible();
        h.RunSeconds(40.0f);
        EXPECT_TRUE(first->gameObject().activeSelf()) << "seen again before the minute was up";
        first->OnHidden();
        // Just over a minute hidden without a break, which is what it takes to switch the piece
        // off.
        h.RunSeconds(61.0f);
        EXPECT_FALSE(first->gameObject().activeSelf());
        EXPECT_TRUE(pieces.back()->gameObject().activeSelf()) << "only the piece out of sight goes";
        h.engine().Destroy(wreck);
        h.engine().Destroy(o);
        h.Frames(1);
    }
}

// The enemy sensor tells the follow camera of units that come near in the helicopter's cave
// and of each that leaves, is destroyed, or is taken away by a reload.
TEST_F(Enemies, TheFollowCameraHearsOfNearUnitsUntilTheyGo) {
    auto* cam = dynamic_cast<CameraManager*>(CGame::cameraManager.get());
    ASSERT_NE(cam, nullptr);
    // Compares addresses, so it works for units that are switched off but needs the object to
    // still exist.
    auto knows = [cam](const GameObject* o) {
        return std::any_of(cam->enemies().begin(), cam->enemies().end(), [o](const Ref<GameObject>& e) { return e.get() == o; });
    };
    HoverAt(0.0f, 5.0f);
    GameObject* near = Spawn("Enemies/Jeep", 24.0f);
    GameObject* caved = Spawn("Enemies/Tank", 28.0f);
    GameObject* far = Spawn("Enemies/Jeep", 60.0f);
    ASSERT_TRUE(near && caved && far);
    // Set before any frame runs, so the tank is in another cave by the time the sensor could
    // report it.
    caved->GetComponent<EnemyController>()->caveID = 3;
    h.RunSeconds(0.5f);
    EXPECT_TRUE(knows(near));
    EXPECT_FALSE(knows(caved)) << "in a cave the helicopter is not in";
    EXPECT_FALSE(knows(far)) << "outside the sensor";

    near->GetComponent<EnemyController>()->AddDamage(-10000.0f);
    h.Frames(2);
    EXPECT_FALSE(knows(near)) << "destroyed";

    // The same jeep is moved in and out by hand, which tests entering and leaving without waiting
    // for it to drive.
    far->SetPosition({20.0f, 0.1f, 0.0f});
    h.RunSeconds(0.5f);
    ASSERT_TRUE(knows(far));
    far->SetPosition({90.0f, 0.1f, 0.0f});
    h.RunSeconds(0.5f);
    EXPECT_FALSE(knows(far)) << "left the sensor";

    // Brought back onto the list first, so that destroying it really tests the removal.
    far->SetPosition({20.0f, 0.1f, 0.0f});
    h.RunSeconds(0.5f);
    ASSERT_TRUE(knows(far));
    h.engine().Destroy(far);
    h.Frames(1);
    // After the destroy the old pointer may no longer be used for comparing, so the test asks for
    // any live entry instead. The first jeep has been dropped and the tank was not listed, so
    // there should be none.
    EXPECT_TRUE(std::none_of(cam->enemies().begin(), cam->enemies().end(), [](const Ref<GameObject>& e) { return bool(e); }))
        << "a unit a reload replaced is gone from the camera's list";
}

TEST_F(Enemies, AnEnemyShellHurtsTheHelicopterOnlyWhereItIsSolid) {
    struct Case { const char* what; float miss; bool hurts; };
    // A miss of 4 sends the shell past at height 10 with the helicopter at 6: through its trigger
    // volumes but clear of the hull.
    const Case cases[] = {{"passing 4 units away, inside the wake-up volumes", 4.0f, false}, {"hitting the hull", 0.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HoverAt(0.0f, 6.0f);
        h.Frames(2);
        gm->RestoreHealth(gm->maxHealth);
        // Fired from the right, level, flying left past (or into) the helicopter.
        auto made = h.engine().templates().Create("Projectiles/EnemyShell", {20.0f, 6.0f + c.miss, 0.0f},
                                                  QuatFromEuler({0.0f, -90.0f, 0.0f}));
        ASSERT_EQ(made.message(), "");
        GameObject* shell = *made;
        // The shell gets a parent of its own, so destroying the pool at the end clears it away
        // whether or not it hit something.
        GameObject* pool = h.engine().CreateObject("Pool");
        shell->SetParent(pool, true);
        shell->SetActive(true);
        // Two seconds are enough for the shell to cover the 20 units to the helicopter.
        h.RunSeconds(2.0f);
        if (c.hurts) {
            EXPECT_LT(Health(), gm->maxHealth);
        } else {
            EXPECT_FLOAT_EQ(Health(), gm->maxHealth);
        }
        h.engine().Destroy(pool);
        h.Frames(1);
    }
}

TEST_F(Enemies, ARocketSiteWarnsWithItsLineAndHoldsFireBehindAHill) {
    struct Case { const char* what; bool blocked; };
    for (const Case& c : {Case{"in the open", false}, Case{"behind a wall", true}}) {
        SCOPED_TRACE(c.what);
        HoverAt(0.0f, 8.0f);
        GameObject* wall = nullptr;
        if (c.blocked) {
            wall = h.engine().CreateObject("Wall");
            wall->SetTag("Ground");
            // Layer 9 is also the layer the wreck test's ground ray looks for, so the wall counts
            // as terrain.
            wall->SetLayer(9);
            // The wall reaches from the ground to 10. A line from the site at 20 to the helicopter
            // at height 8 crosses x 10 at a height of about 4, well inside it.
            wall->SetPosition({10.0f, 5.0f, 0.0f});
            wall->AddComponent<Collider>()->size = {1.0f, 10.0f, 10.0f};
        }
        GameObject* site = Spawn("Enemies/RocketSite", 20.0f);
        ASSERT_NE(site, nullptr);
        auto* launcher = site->GetComponentInChildren<RocketShooter>();
        ASSERT_NE(launcher, nullptr);
        bool lineSeen = false;
        int lineFrames = 0;
        // Twelve seconds at 60 frames per second, stepped one frame at a time so that even a line
        // shown for a single frame is noticed.
        for (int f = 0; f < 60 * 12; ++f) {
            h.Frames(1);
            lineSeen |= launcher->AimingLineShown();
            lineFrames += launcher->AimingLineShown();
        }
        // Checked in both cases: the wall stops the shot, not the waking.
        EXPECT_TRUE(launcher->IsEngaged()) << "woken by the helicopter";
        if (c.blocked) {
            EXPECT_EQ(launcher->launches, 0);
            EXPECT_FALSE(lineSeen) << "an attempt that finds the wall ends within its frame";
        } else {
            EXPECT_TRUE(lineSeen);
            EXPECT_GT(launcher->launches, 0);
            // Half a second is 30 frames; 25 leaves some slack at either end.
            EXPECT_GE(lineFrames, 25) << "half a second of warning before each rocket";
        }
        h.engine().Destroy(site);
        if (wall) h.engine().Destroy(wall);
        h.Frames(1);
    }
}

TEST_F(Enemies, AStationaryUnitHasNoBodyAndStillFightsHidesAndComesBack) {
    // Derived from the normal jeep with one field changed, so the rest of the unit stays as the
    // game defines it.
    ASSERT_EQ(h.engine().templates().Define("StationaryJeep", nlohmann::json::parse(
                  R"({"template": "Enemies/Jeep", "overrides": {"JeepController.stationary": true}})")).message(), "");
    HoverAt(0.0f, 5.0f);
    GameObject* o = Spawn("StationaryJeep", 24.0f);
    ASSERT_NE(o, nullptr);
    auto* unit = o->GetComponent<JeepController>();
    h.Frames(2);
    EXPECT_EQ(o->GetComponent<Rigidbody>(), nullptr) << "its body is removed";
    // Saved after the body is gone, so the later reset has to restore a unit without one.
    MissionCheckpoints::SaveObjects();
    h.RunSeconds(6.0f);
    EXPECT_NEAR(o->position().x, 24.0f, 0.01f) << "it never moves";
    EXPECT_GT(Fired(*o), 0);

    // Into a cave of its own and out again, then back to the checkpoint: no body to freeze or stop.
    gm->helicopter->caveIDs = {7};
    h.Frames(2);
    EXPECT_FALSE(o->GetComponent<Collider>()->enabled());
    gm->helicopter->caveIDs = {0};
    h.Frames(2);
    EXPECT_TRUE(o->GetComponent<Collider>()->enabled());
    unit->AddDamage(-1000.0f);
    h.Frames(2);
    EXPECT_TRUE(unit->IsKilled());
    MissionCheckpoints::ResetObjects();
    h.Frames(2);
    EXPECT_FALSE(unit->IsKilled());
    EXPECT_TRUE(o->activeSelf());
}

TEST_F(Enemies, APauseFreezesARocketBetweenItsWarningAndItsLaunch) {
    HoverAt(0.0f, 8.0f);
    GameObject* site = Spawn("Enemies/RocketSite", 20.0f);
    ASSERT_NE(site, nullptr);
    auto* launcher = site->GetComponentInChildren<RocketShooter>();
    // Stops at the first frame that shows the line, so nearly the whole half second of warning is
    // still to come.
    for (int f = 0; f < 60 * 8 && !launcher->AimingLineShown(); ++f) h.Frames(1);
    ASSERT_TRUE(launcher->AimingLineShown());
    const int before = launcher->launches;
    Time::SetTimeScale(0.0f);
    // At 60 frames per second this is two seconds, four times the warning, so a timer that ignored
    // the pause would have fired.
    h.Frames(120);
    EXPECT_EQ(launcher->launches, before) << "paused: the half second does not pass";
    EXPECT_TRUE(launcher->AimingLineShown());
    // The time scale is global, so it must be back at 1 before the test ends. The checks made
    // while paused are EXPECTs, which do not return early and skip this line.
    Time::SetTimeScale(1.0f);
    // Slightly more than the half second: long enough for the pending rocket, too short for a
    // second one.
    h.RunSeconds(0.6f);
    EXPECT_EQ(launcher->launches, before + 1);
}

}  // namespace
}  // namespace sky::test

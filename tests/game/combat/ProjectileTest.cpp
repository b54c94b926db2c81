/*
 * Plays the life of single projectiles from launch to return and checks what they do to the things
 * they meet. Scenes are put together from JSON text, so a test first defines any shot template of
 * its own, then loads the launcher with its targets, starts play, and only then fires. Switching a
 * pooled shot on launches it: it leaves the pool, is counted by the game manager, and goes back
 * when its flight ends. After running frames on the shared harness, the tests read the shot's
 * counters, its place in the pool and the health of whatever was hit.
 */
#include "CombatFixture.h"

#include <algorithm>
#include <cmath>

#include "core/Time.h"
#include "game/combat/JeepConvoy.h"
#include "render/scene/ParticleSystem.h"

namespace sky::test {
namespace {

using Weapon = WeaponInfo::eType;

// A launcher stands at (x, 1.5) facing +x with a pool of shots of one template; shots are fired
// by hand the way a weapon does it.
class Projectiles : public CombatFixture {
protected:
    // The text starts with a comma because it is appended to a list of scene objects, so it can't
    // stand first in one. Inside the pool the comma is put before each shot except the first,
    // which keeps the JSON valid for a count of 0 or 1 too. A yaw of 90 faces +x and -90 faces -x.
    static std::string Launcher(const std::string& shot, int count, float x = 3.0f, float yaw = 90.0f, float y = 1.5f) {
        std::string shots;
        for (int i = 0; i < count; ++i) shots += std::string(i ? ", " : "") + R"({"template": ")" + shot + R"("})";
        return R"(, {"name": "Launcher", "position": [)" + std::to_string(x) + ", " + std::to_string(y) + R"(, 0], "rotation": [0, )" +
               std::to_string(yaw) + R"(, 0], "children": [{"name": "Pool", "children": [)" + shots + "]}]}";
    }
    GameObject* pool() { return h.engine().Find("/Launcher/Pool"); }
    // Takes the shot at the front of the pool, so at least one must be waiting there. Returned
    // shots queue at the back, which makes the front one the longest unused. Its local angles are
    // zeroed before it is switched on, so it starts along the launcher's facing whatever turn it
    // had, and the target is given after the launch.
    Ammo* Fire(GameObject* target = nullptr) {
        GameObject* shot = pool()->children().front();
        shot->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        shot->SetActive(true);
        Ammo* a = shot->GetComponent<Ammo>();
        if (target) a->SetTarget(target);
        return a;
    }
    // Both halves are needed: a shot hanging under the pool but still switched on has not finished
    // its return.
    bool InPool(const Ammo& a) { return a.gameObject().parent() == pool() && !a.gameObject().activeSelf(); }
    // The controller's list holds references to non-const components, so the const has to be cast
    // away to build one to compare with; nothing is changed through it.
    bool Counted(const Ammo& a) {
        return std::find(gm()->ammos.begin(), gm()->ammos.end(), Ref<Component>(const_cast<Ammo*>(&a))) != gm()->ammos.end();
    }
};

TEST_F(Projectiles, FlyAlongTheirForwardAndComeBackToThePoolForTheNextShot) {
    LoadArmed(Launcher("TestShot", 2));
    Play();
    const std::size_t objects = h.engine().objectCount();
    Ammo* a = Fire();
    const glm::vec3 from = a->gameObject().position();
    EXPECT_TRUE(Counted(*a)) << "the controller counts it while it flies";
    EXPECT_EQ(a->gameObject().parent(), nullptr) << "it leaves the pool";
    h.RunSeconds(0.5f);
    const glm::vec3 moved = a->gameObject().position() - from;
    EXPECT_NEAR(moved.x, 10.0f, 0.5f) << "20 units a second along its forward, +x";
    EXPECT_NEAR(moved.y, 0.0f, 1e-3f);
    // Together with the 0.5 s before, 1.1 s have now passed, just over the shot's life of 1 s.
    h.RunSeconds(0.6f);
    EXPECT_TRUE(InPool(*a)) << "back after its life of 1 s";
    EXPECT_EQ(a->gameObject().localPosition(), a->startPos);
    EXPECT_FALSE(Counted(*a));
    EXPECT_EQ(pool()->children().size(), 2u);
    EXPECT_EQ(pool()->children().back(), &a->gameObject()) << "queued behind the one not yet fired";

    // The pool now holds the unused shot in front and the returned one behind it, so the first
    // call launches the other shot and the second call must hand back the same object as at the
    // start.
    Fire();
    Ammo* again = Fire();
    EXPECT_EQ(again, a) << "the pool is used again";
    EXPECT_EQ(a->flights, 2);
    h.RunSeconds(1.5f);
    EXPECT_EQ(a->returns, 2);
    EXPECT_EQ(h.engine().objectCount(), objects) << "no projectile is made or destroyed in play";
}

// A flight can be ended by its own clock, by EndFlight or by switching the object off, and these
// can overlap. Each case must still give one return, since a second one would put the shot into
// the pool twice or pull it out of its next flight.
TEST_F(Projectiles, ReturnOncePerFlightHoweverTheyAreSwitchedOff) {
    DefineShot("Trailed", "M60", 20, 0.5f, R"(, "myParticle": "Trail")",
               R"([{"name": "Trail", "components": [{"type": "ParticleSystem", "preset": "smoke", "playOnAwake": false}]}])");
    struct Case {
        const char* what;
        const char* shot;
        float offAfter;   // seconds after launch it is switched off, < 0: never
        bool endFirst;    // its end is started in the same frame
    };
    // Trailed lives 0.5 s, so switching it off at 1.0 s falls after its flying but before its
    // trail has faded. TestShot lives 1 s, so 0.2 s and 0.3 s are both in mid-flight.
    const Case cases[] = {
        {"switched off in flight", "TestShot", 0.3f, false},
        {"switched off while its trail fades", "Trailed", 1.0f, false},
        {"ended and switched off in one frame", "TestShot", 0.2f, true},
        {"ends by itself", "Trailed", -1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadArmed(Launcher(c.shot, 1));
        Play();
        Ammo* a = Fire();
        if (c.offAfter >= 0.0f) {
            h.RunSeconds(c.offAfter);
            // Ending the flight and then switching the object off gives two reasons to return
            // within one frame.
            if (c.endFirst) a->EndFlight();
            a->gameObject().SetActive(false);
            EXPECT_TRUE(InPool(*a)) << "back at once";
            EXPECT_FALSE(Counted(*a));
        }
        // Long enough for any return still pending from the first flight to come due; it would
        // show as a second return.
        h.RunSeconds(5.0f);
        EXPECT_TRUE(InPool(*a));
        EXPECT_EQ(a->returns, 1);
        EXPECT_EQ(pool()->children().size(), 1u);
        // The pool holds a single shot, so this launches the one just returned and shows that no
        // state of the old flight blocks it.
        Fire();
        EXPECT_TRUE(a->isActive) << "and flies again";
        EXPECT_TRUE(Counted(*a));
    }
}

// The shot starts at x = 8 facing -x and at 10 units a second passes x = 0 after 0.8 s. Its life
// is 3 s, so when it is back in the pool after 1.5 s, the hit has brought it there and not its
// clock.
TEST_F(Projectiles, AShotThatHitsTheHelicopterIsSwitchedOffAndStillReturns) {
    DefineShot("EnemyShot", "Enemy_Shot", 10, 3, "", "[]", "EnemyProjectile");
    LoadArmed(Launcher("EnemyShot", 1, 8.0f, -90.0f, 0.5f));
    Play();
    const float before = gm()->health;
    Ammo* a = Fire();
    h.RunSeconds(1.5f);
    EXPECT_FLOAT_EQ(gm()->health, before - 10.0f) << "the helicopter takes the hit once";
    EXPECT_TRUE(InPool(*a));
    EXPECT_EQ(a->returns, 1);
    EXPECT_FALSE(Counted(*a));
    EXPECT_TRUE(gm()->enemyAmmos.empty());
}

TEST_F(Projectiles, TriggerHitsDamageOnceAndEndTheFlightOnlyWhereTheyShould) {
    struct Case {
        const char* what;
        std::string tag;
        bool ends;
        float damage;  // taken by the target
    };
    const Case cases[] = {
        {"a vehicle", "Tank", true, 10.0f},
        {"a jeep", "Jeep", true, 10.0f},
        {"a convoy truck", "Convoy", true, 10.0f},
        {"an emplacement is passed through", "EnemyWeapon", false, 10.0f},
        {"the ground", "Ground", true, 10.0f},
        {"anything else", "Untagged", false, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadArmed(Launcher("TestShot", 1) + Target("T", 8.0f, 1.5f, c.tag));
        Play();
        Ammo* a = Fire();
        // At 20 units a second 0.45 s is 9 units, so a shot that isn't stopped gets from x = 3 to
        // about x = 12, clear of the 10 checked below. It is also less than half its life, so an
        // inactive shot here was ended by the hit.
        h.RunSeconds(0.45f);  // through the target's box, 2.5 to 4.5 units out, and past it
        EXPECT_FLOAT_EQ(target("T")->health, 100.0f - c.damage);
        EXPECT_EQ(!a->isActive, c.ends);
        if (!c.ends) {
            EXPECT_GT(a->gameObject().position().x, 10.0f) << "flew on";
        }
    }

    // The same tag as the ground case above, but on a trigger collider: the tag alone must not end
    // the flight.
    SCOPED_TRACE("a ground-tagged volume");
    LoadArmed(Launcher("TestShot", 1) + R"(, {"name": "V", "tag": "Ground", "layer": "Enemy", "position": [8, 1.5, 0],
        "components": [{"type": "Collider", "size": [2, 2, 2], "isTrigger": true}]})");
    Play();
    Ammo* a = Fire();
    h.RunSeconds(0.45f);
    EXPECT_TRUE(a->isActive) << "a volume is no body to hit";
}

// The expected damage is 100 * (1 - (distance / 10)^2): 5 units give 100 * (1 - 0.25) = 75. At 12
// units the formula would be negative, so 0 there shows that a blast never heals. Distance runs to
// the object's middle, not to its nearest face, which would be 4 units away in the 5 unit case.
TEST_F(Projectiles, AreaDamageFallsOffWithTheSquaredDistanceOncePerCollider) {
    DefineShot("Blast", "Rocket", 10, 2, R"(, "areaDamageRadius": 10, "damage": 100)");
    struct Case { float distance; int colliders; float damage; };
    const Case cases[] = {{0.0f, 1, 100.0f}, {5.0f, 1, 75.0f}, {5.0f, 2, 150.0f}, {10.0f, 1, 0.0f}, {12.0f, 1, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.distance) + " units, " + std::to_string(c.colliders) + " colliders");
        // The second collider sits on a child at the same spot without health of its own. Its 75
        // goes to the dummy on the parent, which makes 150 in all.
        const std::string second = c.colliders > 1 ? R"(, "children": [{"name": "Cab", "tag": "Jeep", "layer": "Enemy",
            "components": [{"type": "Collider", "shape": "Box", "size": [1, 1, 1]}]}])" : "";
        LoadArmed(Launcher("Blast", 1, -40.0f) +
                  R"(, {"name": "J", "tag": "Jeep", "layer": "Enemy", "position": [)" + std::to_string(40.0f + c.distance) +
                  R"(, 1, 0], "components": [{"type": "Collider", "shape": "Box", "size": [2, 2, 2]},
                     {"type": "TargetDummy", "health": 1000}])" + second + "}");
        Play();
        Ammo* a = Fire();
        // The blast is set off by hand at x = 40, while the shot itself is far away near x = -40
        // and can't touch the target.
        a->AreaDamage({40.0f, 1.0f, 0.0f}, nullptr);
        EXPECT_NEAR(target("J")->health, 1000.0f - c.damage, 1e-3f);
    }
}

// A truck keeps its life in JeepConvoy and not in a TargetDummy, so this covers another receiver
// of the same blast: 5 units away it loses 75 of 90.
TEST_F(Projectiles, AGrenadeBlastHurtsAConvoyTruckBesideIt) {
    DefineShot("Blast", "Rocket", 10, 2, R"(, "areaDamageRadius": 10, "damage": 100)");
    LoadArmed(Launcher("Blast", 1, -40.0f) + R"(, {"name": "Truck", "tag": "Convoy", "layer": "Enemy", "position": [45, 1, 0],
        "components": [{"type": "Collider", "shape": "Box", "size": [2, 2, 4]}, {"type": "JeepConvoy", "life": 90}]})");
    Play();
    Ammo* a = Fire();
    a->AreaDamage({40.0f, 1.0f, 0.0f}, nullptr);
    EXPECT_NEAR(h.engine().Find("/Truck")->GetComponent<JeepConvoy>()->life, 90.0f - 75.0f, 1e-3f);
}

TEST_F(Projectiles, AHomingMissileTurnsSlowlyAtFullSpeed) {
    struct Case { float rotationSpeed; float minTurned, maxTurned; };  // degrees turned in 1 s, target 90 degrees off
    const Case cases[] = {{0.1f, 4.0f, 15.0f}, {1.0f, 35.0f, 88.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotationSpeed);
        DefineShot("Missile", "TOW", 10, 5, R"(, "rotationSpeed": )" + std::to_string(c.rotationSpeed));
        LoadArmed(Launcher("Missile", 1, 30.0f) + R"(, {"name": "Aim", "position": [30, 60, 0]})");
        Play();
        Ammo* a = Fire(h.engine().Find("/Aim"));
        // Copied before any frame runs, since the shot starts turning at once. The aim point is
        // straight above the launcher, 90 degrees off this heading and too far to be reached in
        // the 1 s measured.
        const glm::vec3 heading = a->gameObject().forward();
        float travelled = 0.0f;
        glm::vec3 last = a->gameObject().position();
        for (int f = 0; f < 60; ++f) {
            h.Frames(1);
            // Summed frame by frame because the path is curved; the straight line from start to
            // end would be shorter and hide the real speed.
            travelled += glm::distance(a->gameObject().position(), last);
            last = a->gameObject().position();
        }
        const glm::vec3 now = a->gameObject().forward();
        // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
        // hence the clamp.
        const float turned = glm::degrees(std::acos(std::clamp(glm::dot(heading, now), -1.0f, 1.0f)));
        EXPECT_GT(turned, c.minTurned);
        EXPECT_LT(turned, c.maxTurned);
        EXPECT_GT(now.y, 0.0f) << "towards the target above";
        EXPECT_NEAR(travelled, 10.0f, 0.2f) << "full speed all the way";
    }
}

TEST_F(Projectiles, ANoseGrenadeTipsOverAndFallsToTheGround) {
    DefineShot("NoseGrenade", "GrenadeLauncherNose", 12, 6);
    LoadArmed(Launcher("NoseGrenade", 1, 30.0f));
    Play();
    Ammo* a = Fire();
    float lowest = a->gameObject().position().y;
    // The 240 frames are 4 s, short of the grenade's 6 s life, so an end within the loop comes
    // from the ground. The lowest height is kept along the way because a finished shot goes back
    // to its start position.
    for (int f = 0; f < 240 && a->isActive; ++f) {
        h.Frames(1);
        lowest = std::min(lowest, a->gameObject().position().y);
    }
    EXPECT_FALSE(a->isActive) << "it came down and ended on the ground";
    EXPECT_LT(lowest, 0.5f);
}

TEST_F(Projectiles, TheHitEffectStaysWhereTheShotEndedThenRidesAlongAgain) {
    DefineShot("Sparky", "M60", 20, 3, R"(, "hitParticle": "Hit")",
               R"([{"name": "Hit", "components": [{"type": "ParticleSystem", "preset": "sparks", "playOnAwake": false},
                                                  {"type": "HitEffect"}]}])");
    LoadArmed(Launcher("Sparky", 1) + Target("T", 8.0f, 1.5f));
    Play();
    Ammo* a = Fire();
    // Looked up before the impact, because the effect is detached from the shot when it hits and
    // could no longer be found as its child.
    GameObject* hit = a->gameObject().FindChild("Hit");
    ASSERT_NE(hit, nullptr);
    h.RunSeconds(0.4f);
    ASSERT_FALSE(a->isActive) << "it hit the target";
    EXPECT_EQ(hit->parent(), nullptr) << "left behind at the impact";
    EXPECT_NEAR(hit->position().x, 7.0f, 0.6f) << "at the target's near face";
    EXPECT_TRUE(hit->activeInHierarchy());
    // By now 2 s have passed since launch, enough for the sparks to finish and the effect to
    // rejoin its shot.
    h.RunSeconds(1.6f);
    EXPECT_EQ(hit->parent(), &a->gameObject()) << "back on its shot, ready for the next impact";
    EXPECT_EQ(hit->localPosition(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace sky::test

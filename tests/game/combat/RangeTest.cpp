// The game's own weapon and projectile templates and the debug range, loaded with every
// component type the game registers.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "FreshProfile.h"
#include "GameTypes.h"
#include "Harness.h"
#include "core/Layers.h"
#include "core/Resources.h"
#include "core/Templates.h"
#include "game/combat/Ammo.h"
#include "game/combat/HeliWeapon.h"
#include "game/combat/HitEffect.h"
#include "game/combat/TargetDummy.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/profile/User.h"
#include "game/root/GameSettings.h"
#include "game/root/Storage.h"
#include "map/MapLoader.h"
#include "physics/Collider.h"
#include "physics/PhysicsSystem.h"
#include "physics/Rigidbody.h"
#include "render/scene/ParticleSystem.h"

namespace sky::test {
namespace {

using Weapon = WeaponInfo::eType;

// Runs the real templates and map on a bare harness. Component types and the map loader are
// registered with the engine before a test loads the scene, because the loader has to know them by
// then.
class Range : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(SKYHOOK_ASSETS);
        RegisterGameTypes(h.engine().types());
        MapLoader::Install(h.engine());
        physics = std::make_unique<PhysicsSystem>();
    }
    // The engine is emptied first, so colliders and bodies go while the physics system still
    // exists. Left to the destructors the order would be reversed: physics is declared last and
    // would be destroyed first.
    void TearDown() override {
        h.engine().Reset();
        physics.reset();
    }
    // An empty message means the load succeeded. A failed ASSERT in here leaves this helper but
    // not the calling test, which is why tests check the pointers they fetch afterwards.
    void LoadRange() {
        ASSERT_EQ(h.engine().LoadSceneNow({40, "MissionDEBUG", "maps/MissionDEBUG.tmj"}).message(), "");
        h.Frames(1);
    }

    // Tests never name tables or profile. Both exist before SetUp runs and last as long as the
    // test, while the values are read and set through the statics of GameSettings and User.
    Harness h;
    GameSettings tables;
    FreshProfile profile;
    std::unique_ptr<PhysicsSystem> physics;
};

// Walks the weapon table itself, so a weapon type added there without a template fails here.
TEST_F(Range, EveryWeaponTypeHasATurretAndAPoolThatKeepsUpWithItsRate) {
    LoadRange();
    const Storage* storage = Storage::Instance.get();
    ASSERT_NE(storage, nullptr);
    for (const WeaponInfo& info : *GameSettings::Weapons()) {
        const std::string name(*WeaponInfo::TypeName(static_cast<int>(info.Type)));
        SCOPED_TRACE(name);
        const TemplateRef* ref = storage->GetWeapon(info.Type);
        ASSERT_NE(ref, nullptr);
        GameObject* o = h.engine().templates().Instantiate(*ref, {0, 50, 0}, glm::quat(1, 0, 0, 0));
        ASSERT_NE(o, nullptr);
        auto* w = o->GetComponent<HeliWeapon>();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Type, info.Type);
        EXPECT_EQ(o->layer(), Layers::FromName("DynamicEnemy"));
        // One trigger sphere among the turret's colliders is enough; other colliders may be of any
        // kind.
        bool sensor = false;
        for (Collider* c : o->GetComponents<Collider>()) sensor |= c->isTrigger && c->shape == Collider::Shape::Sphere;
        EXPECT_TRUE(sensor);
        ASSERT_NE(w->ammoBox, nullptr);
        ASSERT_NE(w->muzzleMesh, nullptr);
        EXPECT_FALSE(w->muzzleMesh->activeSelf());
        ASSERT_FALSE(w->ammoBox->children().empty());
        const Ammo* a = w->ammoBox->children().front()->GetComponent<Ammo>();
        ASSERT_NE(a, nullptr);
        // A shot with a trail stays out of the pool until the trail has faded, so that time counts
        // as flight. At 10 shots a second and 1.5 s of flight, for instance, the pool would need
        // 15 shots, or the gun would find it empty.
        const float flight = a->life + (a->myParticle ? Ammo::kTrailFade : 0.0f);
        EXPECT_GE(static_cast<float>(w->ammoBox->children().size()), w->rateOfFire * flight)
            << "shots in flight at the rate fit in the pool";
        EXPECT_GE(a->speed * a->life, w->fireDistance) << "a shot reaches as far as the gun looks";
        // Shots must wait switched off, since switching one on launches it. The kinematic body
        // keeps gravity and forces from moving it, which leaves its path to its own code.
        for (GameObject* shot : w->ammoBox->children()) {
            EXPECT_FALSE(shot->activeSelf());
            EXPECT_EQ(shot->tag(), "Projectile");
            EXPECT_EQ(shot->layer(), Layers::FromName("PlayerProjectile"));
            const auto* body = shot->GetComponent<Rigidbody>();
            ASSERT_NE(body, nullptr);
            EXPECT_TRUE(body->isKinematic);
            EXPECT_NE(shot->GetComponent<Ammo>()->hitParticle, nullptr);
        }
        // Each turret is made at the same point, so it is removed before the next one appears
        // there.
        h.engine().Destroy(o);
    }
}

TEST_F(Range, EnemyShotsAreSlowEnoughToDodge) {
    LoadRange();
    for (const char* name : {"Projectiles/EnemyShell", "Projectiles/EnemyRocket"}) {
        SCOPED_TRACE(name);
        auto made = h.engine().templates().Create(name, {0, 50, 0}, glm::quat(1, 0, 0, 0));
        // The message is checked before the result is dereferenced, as a failed creation has no
        // object to give.
        ASSERT_EQ(made.message(), "");
        GameObject* o = *made;
        EXPECT_EQ(o->layer(), Layers::FromName("EnemyProjectile"));
        const Ammo* a = o->GetComponent<Ammo>();
        ASSERT_NE(a, nullptr);
        EXPECT_LE(a->speed, 16.0f) << "about the helicopter's own cruising speed";
        h.engine().Destroy(o);
    }
}

TEST_F(Range, TheDefaultHelicoptersDoorGunsDestroyTheRangeTarget) {
    // The profile is set before the scene loads, because the helicopter's guns are already counted
    // before play starts.
    User::ActLevel = 5;
    User::SetActDoorWeaponType(Weapon::MinimiDoorMounted);
    LoadRange();
    GameManager* gm = GameManager::Current();
    ASSERT_NE(gm, nullptr);
    Helicopter* heli = gm->helicopter.get();
    ASSERT_NE(heli, nullptr);
    ASSERT_EQ(heli->mainWeapons.size(), 2u) << "two door guns";
    GameObject* target = h.engine().Find("/Targets/Target1");
    ASSERT_NE(target, nullptr);
    auto* dummy = target->GetComponent<TargetDummy>();
    ASSERT_NE(dummy, nullptr);

    gm->PlayFromHangar();
    h.Frames(10);
    // Take off and fly left towards the target, then let the helicopter sink past it.
    h.KeyDown("Left Ctrl");
    h.KeyDown("Right Ctrl");
    h.Frames(70);
    h.KeyUp("Right Ctrl");
    h.Frames(420);
    h.KeyUp("Left Ctrl");
    // Gives the guns up to 20 s at 60 frames a second and stops as soon as the target is down.
    for (int f = 0; f < 60 * 20 && !dummy->destroyed; ++f) h.Frames(1);
    EXPECT_TRUE(dummy->destroyed);
    EXPECT_FALSE(target->FindChild("Intact")->activeSelf());
    EXPECT_TRUE(target->FindChild("Wreck")->activeSelf());
    EXPECT_EQ(gm->destroyedEnemies, 1);
    EXPECT_LT(heli->ammo[Weapon::MinimiDoorMounted], 800);
    EXPECT_FALSE(heli->IsKilled());

    // No shot may be in the air when the counters are compared, or its flight would be counted
    // without its return. The 4 s let the last ones come back.
    h.RunSeconds(4.0f);
    for (Ammo* a : h.engine().FindObjectsOfType<Ammo>(true)) EXPECT_EQ(a->returns, a->flights) << "every shot came back";
}

TEST_F(Range, EveryMountOfTheGamesHelicoptersShootsAtATargetBelow) {
    User::ActLevel = 20;
    User::SetActDoorWeaponType(Weapon::MinimiDoorMounted);
    User::SetActMainWeaponType(Weapon::M60);
    User::SetActWingInnerWeaponType(Weapon::Gunpod);
    User::SetActWingMiddleWeaponType(Weapon::TOW);
    User::SetActWingOuterWeaponType(Weapon::Rocket);
    // The count covers all weapons of the helicopter. The sign of targetX picks the side on which
    // the target stands.
    struct Case { HelicopterInfo::eType heli; float targetX; std::size_t mounts; };
    const Case cases[] = {{HelicopterInfo::eType::Sokol, 13.0f, 2}, {HelicopterInfo::eType::Sokol, -13.0f, 2},
                          {HelicopterInfo::eType::Cobra, 13.0f, 5}, {HelicopterInfo::eType::Cobra, -13.0f, 5},
                          {HelicopterInfo::eType::Hind, -13.0f, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(*HelicopterInfo::TypeName(static_cast<int>(c.heli))) + " at " + std::to_string(c.targetX));
        LoadRange();
        GameManager* gm = GameManager::Current();
        // Set after the load and before the start of play, so the helicopter is fetched only after
        // PlayFromHangar has acted on the choice.
        User::ActHelicopterType = c.heli;  // the hangar's choice
        gm->PlayFromHangar();
        Helicopter* heli = gm->helicopter.get();
        ASSERT_EQ(heli->AllWeapons().size(), c.mounts);
        // Kinematic, it hangs still at 11 units without any keys, so the angles below depend on
        // the aiming alone.
        heli->rigidbody()->SetKinematic(true);
        heli->gameObject().SetPosition({0.0f, 11.0f, 0.0f});
        auto made = h.engine().templates().Create("Weapons/RangeTarget", {c.targetX, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0));
        ASSERT_EQ(made.message(), "");
        (*made)->GetComponent<TargetDummy>()->health = 1e9f;
        // The point aimed at lies 1.2 units above the target's base. The huge health set above
        // keeps the target standing, so no mount loses it before having fired.
        const glm::vec3 at = (*made)->position() + glm::vec3(0.0f, 1.2f, 0.0f);
        h.RunSeconds(1.5f);  // turned towards it
        std::map<const Ammo*, int> seen;
        // Flights made while the turrets were still turning are noted here, so that they are not
        // judged later.
        for (Ammo* a : h.engine().FindObjectsOfType<Ammo>(true)) seen[a] = a->flights;
        std::map<const HeliWeapon*, int> shots;
        for (int f = 0; f < 360; ++f) {  // a TOW fires every 2 s, its first 6 s after the start
            h.Frames(1);
            for (Component* w : heli->AllWeapons()) {
                auto* m = dynamic_cast<HeliWeapon*>(w);
                for (Ammo* a : h.engine().FindObjectsOfType<Ammo>(true)) {
                    // A shot belongs to the mount whose ammo box it came from. A flight count
                    // different from the noted one means a new launch, and noting it at once makes
                    // each flight count once, in the first frame it is seen, while its heading is
                    // still close to the barrel's.
                    if (a->pTr.get() != m->ammoBox.get() || !a->isActive || seen[a] == a->flights) continue;
                    seen[a] = a->flights;
                    const glm::vec3 want = glm::normalize(at - a->gameObject().position());
                    const float off = glm::degrees(std::acos(std::clamp(glm::dot(want, a->gameObject().forward()), -1.0f, 1.0f)));
                    // The allowance is wider than the gun's own cone: a cone of 10 degrees would
                    // allow 10 * 1.5 + 4 = 19.
                    EXPECT_LT(off, m->fireCone * 1.5f + 4.0f) << *WeaponInfo::TypeName(static_cast<int>(m->Type));
                    ++shots[m];
                }
            }
        }
        // Indexing the map adds a 0 for a mount that never fired, so a silent one fails here and
        // isn't skipped.
        for (Component* w : heli->AllWeapons()) EXPECT_GT(shots[dynamic_cast<HeliWeapon*>(w)], 0) << "every mount fires";
    }
}

}  // namespace
}  // namespace sky::test

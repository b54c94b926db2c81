// The game's own weapon and projectile templates and the debug range, loaded with every
// component type the game registers.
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

class Range : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(SKYHOOK_ASSETS);
        RegisterGameTypes(h.engine().types());
        MapLoader::Install(h.engine());
        physics = std::make_unique<PhysicsSystem>();
    }
    void TearDown() override {
        h.engine().Reset();
        physics.reset();
    }
    void LoadRange() {
        ASSERT_EQ(h.engine().LoadSceneNow({40, "MissionDEBUG", "maps/MissionDEBUG.tmj"}).message(), "");
        h.Frames(1);
    }

    Harness h;
    GameSettings tables;
    FreshProfile profile;
    std::unique_ptr<PhysicsSystem> physics;
};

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
        bool sensor = false;
        for (Collider* c : o->GetComponents<Collider>()) sensor |= c->isTrigger && c->shape == Collider::Shape::Sphere;
        EXPECT_TRUE(sensor);
        ASSERT_NE(w->ammoBox, nullptr);
        ASSERT_NE(w->muzzleMesh, nullptr);
        EXPECT_FALSE(w->muzzleMesh->activeSelf());
        ASSERT_FALSE(w->ammoBox->children().empty());
        const Ammo* a = w->ammoBox->children().front()->GetComponent<Ammo>();
        ASSERT_NE(a, nullptr);
        const float flight = a->life + (a->myParticle ? Ammo::kTrailFade : 0.0f);
        EXPECT_GE(static_cast<float>(w->ammoBox->children().size()), w->rateOfFire * flight)
            << "shots in flight at the rate fit in the pool";
        EXPECT_GE(a->speed * a->life, w->fireDistance) << "a shot reaches as far as the gun looks";
        for (GameObject* shot : w->ammoBox->children()) {
            EXPECT_FALSE(shot->activeSelf());
            EXPECT_EQ(shot->tag(), "Projectile");
            EXPECT_EQ(shot->layer(), Layers::FromName("PlayerProjectile"));
            const auto* body = shot->GetComponent<Rigidbody>();
            ASSERT_NE(body, nullptr);
            EXPECT_TRUE(body->isKinematic);
            EXPECT_NE(shot->GetComponent<Ammo>()->hitParticle, nullptr);
        }
        h.engine().Destroy(o);
    }
}

TEST_F(Range, EnemyShotsAreSlowEnoughToDodge) {
    LoadRange();
    for (const char* name : {"Projectiles/EnemyShell", "Projectiles/EnemyRocket"}) {
        SCOPED_TRACE(name);
        auto made = h.engine().templates().Create(name, {0, 50, 0}, glm::quat(1, 0, 0, 0));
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
    for (int f = 0; f < 60 * 20 && !dummy->destroyed; ++f) h.Frames(1);
    EXPECT_TRUE(dummy->destroyed);
    EXPECT_FALSE(target->FindChild("Intact")->activeSelf());
    EXPECT_TRUE(target->FindChild("Wreck")->activeSelf());
    EXPECT_EQ(gm->destroyedEnemies, 1);
    EXPECT_LT(heli->ammo[Weapon::MinimiDoorMounted], 800);
    EXPECT_FALSE(heli->IsKilled());

    h.RunSeconds(4.0f);
    for (Ammo* a : h.engine().FindObjectsOfType<Ammo>(true)) EXPECT_EQ(a->returns, a->flights) << "every shot came back";
}

}  // namespace
}  // namespace sky::test

/*
 * Builds a small armed mission out of JSON text, so that weapon tests need no map or asset of
 * their own. SetUp defines templates for a shot, a gun and a helicopter; LoadArmed then loads a
 * scene whose storage names the helicopter and gun templates. Tests add objects by passing text
 * from Target to LoadArmed, and read the results through gun, Stock, target and Flying. The
 * helpers join raw strings, so names must need no JSON escaping and added pieces must bring their
 * own commas.
 */
#pragma once
#include <string>

#include "MissionFixture.h"
#include "render/scene/RegisterRenderTypes.h"
#include "game/combat/Ammo.h"
#include "game/combat/HeliWeapon.h"
#include "game/combat/TargetDummy.h"

namespace sky::test {

// A mission with an armed test helicopter: two door mounts (a cargo helicopter) fitted with
// a small test gun whose pool holds three shots, and static targets placed by each test.
class CombatFixture : public MissionFixture {
protected:
    void SetUp() override {
        MissionFixture::SetUp();
        RegisterRenderTypes(h.engine().types());
        User::ActLevel = 5;
        // The same weapon type appears in the gun template, in the storage entry of LoadArmed and
        // in Stock; change them together.
        User::SetActDoorWeaponType(WeaponInfo::eType::MinimiDoorMounted);
        // Speed 20 for a life of 1 covers 20 units, the same as the fire distance of the gun
        // below.
        DefineShot("TestShot", "M60", 20, 1);
        DefineGun("TestGun", "MinimiDoorMounted", 4, 20, 0, "TestShot", 3);
        ASSERT_EQ(h.engine().templates().Define("TestHeli", nlohmann::json::parse(HeliTemplate(
                      R"(, "MainWeaponPositions": [[-1, 0, 0], [1, 0, 0]])"))).message(), "");
    }

    // The text in more lands right after the damage value, so it must be empty or start with a
    // comma; children must be a whole JSON array. A failed assert leaves only this helper, and the
    // caller runs on with the failure recorded.
    void DefineShot(const std::string& name, const std::string& type, float speed, float life,
                    const std::string& more = "", const std::string& children = "[]",
                    const std::string& layer = "PlayerProjectile") {
        const std::string t = R"({"name": ")" + name + R"(", "tag": "Projectile", "layer": ")" + layer + R"(", "active": false,
            "components": [{"type": "Rigidbody", "mass": 0.1, "isKinematic": true, "useGravity": false},
                           {"type": "Collider", "shape": "Capsule", "direction": "Z", "radius": 0.1, "height": 0.6, "isTrigger": true},
                           {"type": "Ammo", "Type": ")" + type + R"(", "speed": )" + std::to_string(speed) +
                              R"(, "life": )" + std::to_string(life) + R"(, "damage": 10)" + more + R"(}],
            "children": )" + children + "}";
        ASSERT_EQ(h.engine().templates().Define(name, nlohmann::json::parse(t)).message(), "");
    }
    void DefineGun(const std::string& name, const std::string& type, float rate, float distance, float cone,
                   const std::string& shot, int pool) {
        std::string shots;
        // The comma goes before each entry but the first, so a pool of 0 gives a valid empty list
        // and a pool of 3 gives three shots.
        for (int i = 0; i < pool; ++i) shots += std::string(i ? ", " : "") + R"({"template": ")" + shot + R"("})";
        // The gun finds its pool and muzzle flash by the names Pool and Flash, which are the
        // children at the end of this text. Rename both ends together.
        const std::string t = R"({"name": ")" + name + R"(", "layer": "DynamicEnemy", "components": [
              {"type": "HeliWeapon", "Type": ")" + type + R"(", "rateOfFire": )" + std::to_string(rate) +
                              R"(, "fireDistance": )" + std::to_string(distance) + R"(, "fireCone": )" + std::to_string(cone) +
                              R"(, "ammoBox": "Pool", "muzzleMesh": "Flash"},
              {"type": "Collider", "shape": "Sphere", "radius": 1, "isTrigger": true}],
            "children": [{"name": "Flash", "active": false}, {"name": "Pool", "position": [0, 0, 0.5], "children": [)" +
                              shots + "]}]}";
        ASSERT_EQ(h.engine().templates().Define(name, nlohmann::json::parse(t)).message(), "");
    }

    // A static target on the enemy layer; its box stands on the ground at x.
    static std::string Target(const std::string& name, float x, float y = 1.0f, const std::string& tag = "Tank",
                              float health = 100.0f, const std::string& more = "") {
        // Starts with a comma so that it can follow the last object of LoadArmed's scene, and
        // several targets can be strung together. The box is 2 high, so the default y of 1 makes
        // it span 0 to 2, right on the ground.
        return R"(, {"name": ")" + name + R"(", "tag": ")" + tag + R"(", "layer": "Enemy", "position": [)" + std::to_string(x) +
               ", " + std::to_string(y) + R"(, 0], "components": [
                 {"type": "Collider", "shape": "Box", "size": [2, 2, 2]},
                 {"type": "TargetDummy", "health": )" + std::to_string(health) + more + "}]}";
    }

    // The mission with the test gun in the store; the door guns are fitted at load.
    void LoadArmed(const std::string& extra = "", const std::string& gun = "TestGun") {
        // The extra text goes inside the objects array after the GameManager entry, so it must be
        // empty or begin with a comma. The ground polygon's top edge lies at y 0. Another gun
        // template can be named, but it is stored under the same weapon type.
        const std::string scene = R"({"name": "Mission", "objects": [
            {"name": "GameRoot", "components": [{"type": "CGame"}]},
            {"name": "Storage", "components": [{"type": "Storage", "p_dogtag": "Dogtag",
                "p_helicopters": [{"type": "Sokol", "template": "TestHeli"}],
                "p_weapons": [{"type": "MinimiDoorMounted", "template": ")" + gun + R"("}]}]},
            {"name": "Camera", "tag": "MainCamera", "position": [0, 3, -12]},
            {"name": "Ground", "tag": "Ground", "layer": "Ground", "components": [
                {"type": "GroundPolygon", "points": [[-300, -5], [300, -5], [300, 0], [-300, 0]], "depth": 40}]},
            {"name": "GameManager", "components": [{"type": "GameManager", "control": "Hold"},
                                                   {"type": "CameraManager"}]})" + extra + "]}";
        ASSERT_TRUE(h.LoadScene(scene, 3));
        h.Frames(1);
    }

    // Gives null when there is no helicopter, when i is past the last mount or when the weapon
    // there is not a HeliWeapon. With two mounts 0 and 1 are valid; i must not be negative.
    HeliWeapon* gun(int i = 0) {
        if (!heli() || static_cast<int>(heli()->mainWeapons.size()) <= i) return nullptr;
        return dynamic_cast<HeliWeapon*>(heli()->mainWeapons[i].get());
    }
    // Unlike gun, this needs a helicopter to be present.
    int Stock() { return heli()->ammo[WeaponInfo::eType::MinimiDoorMounted]; }
    // Looks at the scene root, where LoadArmed puts the targets. The name must exist, since the
    // result is used unchecked.
    TargetDummy* target(const std::string& name) { return h.engine().Find("/" + name)->GetComponent<TargetDummy>(); }
    // Shots of a pool that are out flying (not its children any more).
    static int Flying(const HeliWeapon& w, int poolSize) {
        // The pool size must be the one given to DefineGun. With 3 shots and 1 child left in the
        // box, 2 are out; a shot counts as back once it is a child again.
        return poolSize - static_cast<int>(w.ammoBox->children().size());
    }
};

}  // namespace sky::test

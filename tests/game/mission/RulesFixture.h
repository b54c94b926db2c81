/*
 * Gives the mission rule tests fake enemies, convoys, buildings, radar and HUD, and scenes to put
 * them in. String helpers build JSON for objects, LoadMode picks a scene for the wanted mode and
 * adds a HUD and a base zone, and the rules then find the fakes through their interfaces. Tests
 * set fields on the fakes and read back what the rules told them. Everything is found by name at
 * the scene's root, so names must be unique there.
 */
#pragma once
#include <string>
#include <vector>

#include "MissionFixture.h"
#include "game/mission/IConvoy.h"
#include "game/mission/IDefendedTargets.h"
#include "game/mission/IEnemyUnit.h"
#include "game/mission/IMissionHud.h"
#include "game/mission/IMissionRadar.h"

namespace sky::test {

// Small stand-ins for the parts the rules read: enemies, convoys, defended buildings and the
// HUD with its radar. Each only holds what the tests set and records what it is told.
struct FakeEnemy : Component, IEnemyUnit {
    // Marks the enemy as an objective; precision strike counts just these.
    bool mustBeDestroyed = false;
    bool MustBeDestroyed() const override { return mustBeDestroyed; }
};

struct FakeConvoy : Component, IConvoy {
    // Changed only by the tests; nothing in the fake brings a dead convoy back or kills one whose
    // members are lost.
    bool alive = true;
    bool enemyManager = true;
    int respawnCount = 1;
    int killed = 0;
    int respawns = 0;
    std::vector<Ref<GameObject>> members;
    eRelation relation = eRelation::eR_Enemy;

    bool IsAlive() const override { return alive; }
    bool IsEnemyConvoyManager() const override { return enemyManager; }
    // Leaves out empty references and objects without a FakeEnemy, so the list can be shorter than
    // MemberCount(), which counts every reference.
    std::vector<IEnemyUnit*> Members() const override {
        std::vector<IEnemyUnit*> out;
        for (const Ref<GameObject>& m : members)
            if (m)
                if (auto* e = m->GetComponent<FakeEnemy>()) out.push_back(e);
        return out;
    }
    int MemberCount() const override { return static_cast<int>(members.size()); }
    int RespawnCount() const override { return respawnCount; }
    int GetKilledMemberCount() const override { return killed; }
    // Just counts the request and leaves alive as it is, so a dead convoy can be asked again in
    // the next frame.
    void RespawnNewMembers() override { ++respawns; }
    void SetRelation(eRelation r) override { relation = r; }
};

struct FakeTargets : Component, IDefendedTargets {
    float health = 100.0f;
    float fullHealth = 100.0f;
    float GetHealth() const override { return health; }
    float GetFullHealth() const override { return fullHealth; }
};

struct FakeRadar : Component, IMissionRadar {
    eRadarMode mode = eRadarMode::eRM_ShowTargets;
    std::vector<std::string> highlighted;
    eRadarMode Mode() const override { return mode; }
    void SetMode(eRadarMode m) override { mode = m; }
    void HighLight(GameObject& zone, bool on) override {
        // Removing the name first keeps it in the list at most once, however often the zone is
        // lit, and is all that switching it off needs.
        std::erase(highlighted, zone.name());
        if (on) highlighted.push_back(zone.name());
    }
    void Add(GameObject&, eRelation) override {}
    void Remove(GameObject&) override {}
    void SetHighlighted(GameObject&, bool) override {}
};

struct FakeHud : Component, IMissionHud {
    // -1 means the HUD was never told a value, which keeps that apart from a real 0.
    int goalMax = -1, goal = -1, onBoardMax = -1, onBoard = -1;
    void Init() override {}
    void SetGoalMax(int v) override { goalMax = v; }
    void ShowGoal(int v) override { goal = v; }
    void SetOnBoardMax(int v) override { onBoardMax = v; }
    void ShowOnBoard(int v) override { onBoard = v; }
    void ShowHealth(float) override {}
    void ShowTime(float) override {}
    void HideControlButtons() override {}
    void CollectAmmoTypes() override {}
    void ShowCoins() override {}
    void EmptyAmmoAchi() override {}
    // The radar sits beside the HUD on the same object, as the TestHud template sets up.
    IMissionRadar* Radar() override { return gameObject().GetComponent<FakeRadar>(); }
};

// A mission of any mode with the fakes registered, a HUD and a base zone on the pad.
class RulesFixture : public MissionFixture {
protected:
    using Mode = Mission::eMissionMode;

    void SetUp() override {
        // Runs first because it registers the engine's own types and defines the base templates.
        MissionFixture::SetUp();
        auto& t = h.engine().types();
        t.Add<FakeEnemy>("FakeEnemy").Field("mustBeDestroyed", &FakeEnemy::mustBeDestroyed);
        // These names are the JSON keys that Convoy() writes; a field left out of the JSON keeps
        // its default from the struct.
        t.Add<FakeConvoy>("FakeConvoy")
            .Field("alive", &FakeConvoy::alive)
            .Field("enemyManager", &FakeConvoy::enemyManager)
            .Field("respawnCount", &FakeConvoy::respawnCount)
            .Field("members", &FakeConvoy::members);
        t.Add<FakeTargets>("FakeTargets").Field("health", &FakeTargets::health).Field("fullHealth", &FakeTargets::fullHealth);
        t.Add<FakeRadar>("FakeRadar");
        t.Add<FakeHud>("FakeHud");
        ASSERT_EQ(h.engine().templates().Define("TestHud", nlohmann::json::parse(
                      R"({"name": "Hud", "components": [{"type": "FakeHud"}, {"type": "FakeRadar"}]})")).message(), "");
    }

    // The scene of the first mission of that mode (the debug scene, set to Test, for Test).
    void LoadMode(Mode mode, const std::string& extra = "", const std::string& gmFields = "") {
        // Used for Test, and also when no mission has the wanted mode; the check at the end then
        // reports the mismatch.
        int scene = static_cast<int>(eApplicationLevel::missionDEBUG);
        for (const Mission& m : *GameSettings::Missions())
            if (m.Mode == mode && m.AppLevel != eApplicationLevel::tutorial) {
                scene = static_cast<int>(m.AppLevel);
                break;
            }
        LoadScene(scene, extra, gmFields);
        if (mode == Mode::Test) {
            // The mode is changed on a copy after loading, so the objectives are those of the
            // debug scene and the rules are chosen again by SetMission.
            Mission test = gm()->mission;
            test.Mode = Mode::Test;
            gm()->SetMission(test);
        }
        ASSERT_EQ(gm()->rules()->mode(), mode);
    }
    void LoadScene(int scene, const std::string& extra = "", const std::string& gmFields = "") {
        // Both strings are appended inside existing JSON, so extra and gmFields must each begin
        // with a comma when not empty.
        LoadMission(scene, extra + R"(,
            {"name": "Base", "tag": "BaseZone", "components": [{"type": "SafeZone"}]})",
                    R"(, "p_HUD": "TestHud")" + gmFields);
    }
    // Lands in the base zone and rests there long enough for the delayed completion.
    void RestInBase(float seconds = 2.5f) {
        // Reports the zone directly without moving the helicopter, so it must already be on the
        // ground. The default 2.5 seconds outlasts the two-second delay.
        gm()->InSafeZone(true, h.engine().Find("/Base")->GetComponent<SafeZone>());
        h.RunSeconds(seconds);
    }

    static std::string Object(const std::string& name, const std::string& tag, const std::string& components,
                              const std::string& more = "") {
        // components is the inside of the list, without brackets, while more follows the list and
        // must begin with a comma.
        return R"(, {"name": ")" + name + R"(", "tag": ")" + tag + R"(", "components": [)" + components + "]" + more + "}";
    }
    // The tag decides how a loss is counted: Tank is hostile, while Player makes it a friendly
    // one.
    static std::string Enemy(const std::string& name, bool must = false, bool active = true, const std::string& tag = "Tank") {
        return Object(name, tag, std::string(R"({"type": "FakeEnemy", "mustBeDestroyed": )") + (must ? "true" : "false") + "}",
                      active ? "" : R"(, "active": false)");
    }
    static std::string Convoy(const std::string& name, const std::vector<std::string>& members, int respawnCount = 1) {
        std::string refs;
        // Turns names into root paths with commas between them, so V1 and V2 become "/V1", "/V2";
        // the members must be objects at the root.
        for (const std::string& m : members) refs += (refs.empty() ? "\"/" : ", \"/") + m + "\"";
        return Object(name, "Convoy", R"({"type": "FakeConvoy", "respawnCount": )" + std::to_string(respawnCount) +
                                          R"(, "members": [)" + refs + "]}");
    }

    // Null until the controller has made its HUD, which needs p_HUD in the scene.
    FakeHud* hud() { return gm()->hudObject ? gm()->hudObject->GetComponent<FakeHud>() : nullptr; }
    FakeRadar* radar() { return gm()->hudObject ? gm()->hudObject->GetComponent<FakeRadar>() : nullptr; }
    // The object is used without a check, so the name must exist in the loaded scene.
    FakeConvoy* convoy(const std::string& name) { return h.engine().Find("/" + name)->GetComponent<FakeConvoy>(); }
    FakeEnemy* enemy(const std::string& name) { return h.engine().Find("/" + name)->GetComponent<FakeEnemy>(); }
    GameObject* object(const std::string& name) { return h.engine().Find("/" + name); }
};

}  // namespace sky::test

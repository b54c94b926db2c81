/*
 * Gives HUD tests a small mission built from JSON, with the real HUD and popup templates and
 * weapons that do nothing but hold ammunition. SetUp registers the types, LoadHudMission builds
 * the scene from them, and the accessors then reach the HUD, radar and popups through the game
 * manager and CGame. Mount adds weapons to the helicopter once there is one.
 */
#pragma once
#include <string>

#include "../mission/MissionFixture.h"
#include "core/Resources.h"
#include "game/mission/IHeliWeapon.h"
#include "game/platform/PlatformTypes.h"
#include "game/screens/HUD.h"
#include "game/screens/PopupLayer.h"
#include "game/screens/Radar.h"
#include "game/screens/ScreensTypes.h"
#include "render/Font.h"
#include "render/FontLibrary.h"
#include "ui/RegisterUiTypes.h"
#include "game/localisation/LocalisationTypes.h"
#include "ui/UiSystem.h"

namespace sky::test {

// A weapon mount that only holds its ammunition.
struct FakeWeapon : Component, IHeliWeapon {
    WeaponInfo::eType type = WeaponInfo::eType::M60;
    // Plain numbers without any clamping, so a test can set up odd cases such as a maximum of 0.
    int current = 0, max = 0;
    WeaponInfo::eType WeaponType() const override { return type; }
    int CurrentAmmo() const override { return current; }
    void SetCurrentAmmo(int ammo) override { current = ammo; }
    int MaxAmmo() const override { return max; }
    void Mount(Helicopter&, eWeaponSlot, const glm::vec3*) override {}
    void LoadWeapon() override {}
    void UnloadWeapon() override {}
    void ResetWeapon() override {}
    void SaveAmmos() override {}
    void StopFiringSound() override {}
    void UpdateShotReverb() override {}
};

// The small test mission with the real HUD and radar templates, the popup layer and a UI
// system that lays the screens out at 1280 x 720.
class HudFixture : public MissionFixture {
protected:
    // The base fixture goes first because the rest builds on its engine. The types must be known
    // before LoadHudMission, whose scene names them by string.
    void SetUp() override {
        MissionFixture::SetUp();
        Resources::SetRoot(SKYHOOK_ASSETS);
        auto& t = h.engine().types();
        RegisterPlatformTypes(t);
        RegisterUiTypes(t);
        RegisterLocalisationTypes(t);
        RegisterScreensTypes(t);
        t.Add<FakeWeapon>("FakeWeapon");
        h.engine().AddSystem(&ui);
    }
    // The engine holds the address of a member of this fixture, so the UI system is taken out
    // before the base class tears the rest down.
    void TearDown() override {
        h.engine().RemoveSystem(&ui);
        Time::SetTimeScale(1.0f);
        MissionFixture::TearDown();
    }
    // extra: more scene objects, each with a leading comma.
    void LoadHudMission(int buildIndex = 3, const std::string& extra = "") {
        // The extra objects are pasted between the last object and the closing bracket, which is
        // why they bring their own leading comma.
        const std::string scene = R"({"name": "Mission", "objects": [
            {"name": "GameRoot", "components": [{"type": "CGame", "layerType": "Game", "p_PopupLayer": "Screens/PopupLayer"}]},
            {"name": "Storage", "components": [{"type": "Storage", "p_dogtag": "Dogtag",
                "p_helicopters": [{"type": "Sokol", "template": "TestHeli"}]}]},
            {"name": "Camera", "tag": "MainCamera", "position": [0, 3, -12]},
            {"name": "Ground", "tag": "Ground", "layer": "Ground", "components": [
                {"type": "GroundPolygon", "points": [[-300, -5], [300, -5], [300, 0], [-300, 0]], "depth": 40}]},
            {"name": "GameManager", "components": [{"type": "GameManager", "control": "Hold", "p_HUD": "Screens/HUD"},
                                                   {"type": "CameraManager"}]})" + extra + "]}";
        ASSERT_TRUE(h.LoadScene(scene, buildIndex));
        h.Frames(1);
    }
    // Null until the game manager has created its HUD object, so a test should load the mission
    // before using it.
    HUD* hud() { return gm() && gm()->hudObject ? gm()->hudObject->GetComponent<HUD>() : nullptr; }
    Radar* radar() { return hud() ? hud()->radar.get() : nullptr; }
    PopupLayer* popups() { return dynamic_cast<PopupLayer*>(CGame::popupLayer.get()); }
    // The maximum comes before the current amount. The helicopter's object owns the component and
    // the returned pointer is for changing its ammunition later. A HUD that is already set up
    // learns of new types through CollectAmmoTypes.
    FakeWeapon* Mount(WeaponInfo::eType type, int max, int current) {
        auto* w = heli()->gameObject().AddComponent<FakeWeapon>();
        w->type = type;
        w->max = max;
        w->current = current;
        heli()->mainWeapons.push_back(Ref<Component>(w));
        return w;
    }

    // Declared before the UI system, which is built from it and must be destroyed before it.
    FontLibrary fonts{FontLibrary::DefaultDirectory()};
    UiSystem ui{fonts};
};

}  // namespace sky::test

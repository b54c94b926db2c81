/*
 * Test base that puts the menu or mission 1 on screen from the real assets and gives short ways to
 * reach the running game. SetUp only prepares the engine; a test then calls PlayMission1 or
 * OpenMenu before it uses the accessors. These look their object up afresh through the current
 * manager or popup layer, so they follow a scene change, while a pointer kept across a load may go
 * stale.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "FreshProfile.h"
#include "GameTypes.h"
#include "Harness.h"
#include "core/GameObject.h"
#include "core/Resources.h"
#include "core/Time.h"
#include "game/helicopter/ControlManager.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/platform/AdvertisingSystem.h"
#include "game/profile/User.h"
#include "game/rescue/SafeZone.h"
#include "game/root/CGame.h"
#include "game/root/GameSettings.h"
#include "game/screens/AlertToast.h"
#include "game/screens/CheckpointGUI.h"
#include "game/screens/HUD.h"
#include "game/screens/OutOfFuelGUI.h"
#include "game/screens/PopupLayer.h"
#include "game/screens/ShopPopupGUI.h"
#include "map/MapLoader.h"
#include "physics/PhysicsSystem.h"
#include "physics/Rigidbody.h"
#include "render/Font.h"
#include "render/FontLibrary.h"
#include "ui/UiSystem.h"
#include "store/KeyValueStore.h"

namespace sky::test {

// The menu and mission 1 as the game loads them, with the real popup layer, HUD and screens.
class CoinScreensFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(SKYHOOK_ASSETS);
        RegisterGameTypes(h.engine().types());
        MapLoader::Install(h.engine());
        // The loaders below pick from this list by position, not by the number in the entry:
        // position 0 is the menu (1) and position 1 is mission 1 (3).
        h.engine().SetSceneList({{1, "Menu", "scenes/Menu.json"}, {3, "Mission1", "maps/Mission1.tmj"}});
        AdvertisingSystem::SetBridge(nullptr);
        h.engine().AddSystem(&ui);
    }
    void TearDown() override {
        h.engine().Reset();
        // ui is declared after h and so destroyed before it; left registered, the engine would
        // hold a pointer to a dead system.
        h.engine().RemoveSystem(&ui);
        AdvertisingSystem::SetBridge(nullptr);
        Time::SetTimeScale(1.0f);
    }
    // Mission 1 in play; fit() chooses the profile's helicopter and weapons first.
    void PlayMission1(const std::function<void()>& fit = {}) {
        // A failed ASSERT returns from this helper only, not from the test that called it.
        ASSERT_EQ(h.engine().LoadSceneNow(h.engine().sceneList()[1]).message(), "");
        h.Frames(1);
        ASSERT_NE(gm(), nullptr);
        if (fit) fit();
        gm()->PlayFromHangar();
        h.Frames(2);
        ASSERT_EQ(gm()->State, eState::inprogress);
        ControlManager::ControlManagerUpdateInput = true;
    }
    void OpenMenu() {
        ASSERT_EQ(h.engine().LoadSceneNow(h.engine().sceneList()[0]).message(), "");
        h.Frames(2);
    }

    GameManager* gm() { return GameManager::Current(); }
    Helicopter* heli() { return gm() ? gm()->helicopter.get() : nullptr; }
    HUD* hud() { return gm() && gm()->hudObject ? gm()->hudObject->GetComponent<HUD>() : nullptr; }
    PopupLayer* popups() { return dynamic_cast<PopupLayer*>(CGame::popupLayer.get()); }
    // Takes the slot as a pointer to member, so one body serves every screen; null means no layer,
    // an empty slot or no such component.
    template <class T> T* Slot(Ref<GameObject> PopupLayer::*slot) {
        GameObject* o = popups() ? (popups()->*slot).get() : nullptr;
        return o ? o->GetComponent<T>() : nullptr;
    }
    CheckpointGUI* checkpoint() { return Slot<CheckpointGUI>(&PopupLayer::checkpointGUI); }
    // Needs an open popup layer with its checkpoint instance made, as nothing is tested for null
    // here.
    CheckpointGUI& checkpointInstance() { return *popups()->checkpointGUIInstance->GetComponent<CheckpointGUI>(); }
    ShopPopupGUI* shop() { return Slot<ShopPopupGUI>(&PopupLayer::shopPopupGUI); }
    OutOfFuelGUI* refuel() { return Slot<OutOfFuelGUI>(&PopupLayer::outOfFuelGUI); }
    AlertToast* toast() { return AlertToast::Current(); }
    std::string ToastText() {
        AlertToast* t = toast();
        return t && t->IsShowing() && t->label ? t->label->text : std::string();
    }
    SafeZone* zone(const std::string& name) {
        for (SafeZone* z : h.engine().FindObjectsOfType<SafeZone>(true))
            if (z->gameObject().name() == name) return z;
        return nullptr;
    }
    // Puts the helicopter at rest at a point of the play plane.
    void PlaceHeli(float x, float y) {
        heli()->gameObject().SetPosition({x, y, 0.0f});
        if (Rigidbody* b = heli()->rigidbody()) {
            b->SetVelocity(glm::vec3(0.0f));
            b->WakeUp();
        }
        h.PhysicsSteps(1);
    }
    // Writes the field directly, so a share of 0.25 with a maximum of 200 leaves 50 and AddHealth
    // is not called.
    void SetHealth(float share) { gm()->health = gm()->maxHealth * share; }

    test::Harness h;
    test::FreshProfile profile;
    KeyValueStore* store = profile.store();
    GameSettings tables;
    PhysicsSystem physics;
    FontLibrary fonts{FontLibrary::DefaultDirectory()};
    UiSystem ui{fonts};
};

}  // namespace sky::test

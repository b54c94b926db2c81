/*
 * Dresses and animates a helicopter for show. OnStart freezes the body and calls AddWeapons, which
 * draws one weapon type for the main mounts and one for each wing list, and has Place build a
 * weapon at each position from the scene's storage. After that OnFrame only turns the rotors, at a
 * speed that follows from velocity. The weapon slots, their count and the main weapon type are
 * static, so all instances share them and a later AddWeapons starts again at slot 0.
 */
#include "game/screens/HelicopterMenu.h"

#include <string>
#include <utility>

#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Random.h"
#include "core/Templates.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "game/combat/HeliWeapon.h"
#include "game/root/Storage.h"
#include "log/Log.h"
#include "physics/Rigidbody.h"

namespace sky {

using W = WeaponInfo::eType;

// Only Cargo takes the door mounted types; Attack and Multi share the others. A draw outside 1 to
// 3 gives None.
W HelicopterMenu::MainWeaponOf(int draw, HelicopterInfo::ePurpose purpose) {
    const bool door = purpose == HelicopterInfo::ePurpose::Cargo;
    switch (draw) {
        case 1: return door ? W::M60DoorMounted : W::M60;
        case 2: return door ? W::GrenadeLauncherDoorMounted : W::GrenadeLauncherNose;
        case 3: return door ? W::MinigunDoorMounted : W::Minigun;
        default: return W::None;
    }
}

W HelicopterMenu::WingWeaponOf(int draw) {
    switch (draw) {
        case 1: return W::TOW;
        case 2: return W::Rocket;
        case 3: return W::Gunpod;
        case 4: return W::GunpodGatling;
        default: return W::None;
    }
}

void HelicopterMenu::OnStart() {
    if (auto* body = gameObject().GetComponent<Rigidbody>()) {
        // Read before the freeze, while the body still has its speed. Without a body, velocity
        // keeps the value it was given.
        velocity = glm::length(body->velocity());
        body->SetConstraints(FreezeAll);
    }
    AddWeapons();
}

// Returns null and leaves count alone when the storage, the template or the new object is missing,
// so callers must check the result. Both at and euler are local to the parent, which is playable
// if set, else this object.
GameObject* HelicopterMenu::Place(W type, const glm::vec3& at, const glm::vec3& euler) {
    const Storage* storage = Storage::Instance.get();
    const TemplateRef* ref = storage ? storage->GetWeapon(type) : nullptr;
    if (!ref) {
        log::Debug("HelicopterMenu: the scene's storage has no weapon {}", static_cast<int>(type));
        return nullptr;
    }
    GameObject* parent = playable ? playable.get() : &gameObject();
    GameObject* o = Engine::Instance().templates().Instantiate(*ref, parent->position(), parent->rotation(), parent);
    if (!o) return nullptr;
    o->SetLocalPosition(at);
    o->SetLocalEulerAngles(euler);
    // Shown, never fired: its sight and its body would reach into the menu's world.
    for (Component* c : o->GetComponents<Component>()) c->SetEnabled(false);
    // Only as many weapons as the array holds, ten, get a slot; count still rises for later ones,
    // so check it before using it as an index.
    if (count < static_cast<int>(heliweapons.size())) heliweapons[count] = Ref<GameObject>(o);
    ++count;
    return o;
}

void HelicopterMenu::AddWeapons() {
    count = 0;
    if (!MainWeaponPositions.empty()) {
        weptype = MainWeaponOf(Random::Range(1, 4), Purpose);
        const bool cargo = Purpose == HelicopterInfo::ePurpose::Cargo;
        for (std::size_t i = 0; i < MainWeaponPositions.size(); ++i) {
            // Cargo mounts alternate: even entries turn to -90 degrees, odd ones to -90 + 180 =
            // 90.
            const glm::vec3 euler = !cargo ? rotAttacker : i % 2 == 0 ? rot : rot + glm::vec3(0.0f, 180.0f, 0.0f);
            if (GameObject* o = Place(weptype, MainWeaponPositions[i], euler))
                if (auto* w = o->GetComponent<HeliWeapon>()) w->originalRotation = cargo ? glm::vec3(30.0f, 0.0f, 0.0f) : euler;
        }
    }
    for (const std::vector<glm::vec3>* wing : {&WingInnerWeaponPositions, &WingMiddleWeaponPositions, &WingOuterWeaponPositions}) {
        if (wing->empty()) continue;
        // One draw per list, so its mounts match each other while the lists may differ.
        const W type = WingWeaponOf(Random::Range(1, 5));
        for (const glm::vec3& at : *wing) Place(type, at, glm::vec3(0.0f, 180.0f, 180.0f));
    }
}

void HelicopterMenu::OnFrame() {
    const float dt = Time::deltaTime();
    auto spin = [](const Ref<GameObject>& rotor, float degrees) {
        if (GameObject* r = rotor.get())
            r->SetLocalRotation(r->localRotation() * glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)));
    };
    // At velocity 5 this is 5 * 100 + 1000 = 1500 degrees a second, or 30 in a frame of 0.02 s; at
    // velocity 0 the 1000 still keeps the rotors turning.
    spin(rotorMain, dt * (velocity * 100.0f + 1000.0f));
    spin(rotorSecondary, dt * (-velocity * 100.0f - 1000.0f));
}

void HelicopterMenu::RegisterType(TypeRegistry& types) {
    types.Add<HelicopterMenu>("HelicopterMenu")
        .Enum("Type", &HelicopterMenu::Type, HelicopterInfo::TypeNames())
        .Enum("Purpose", &HelicopterMenu::Purpose, {{"Cargo", 0}, {"Attack", 1}, {"Multi", 2}})
        .Field("rotorMain", &HelicopterMenu::rotorMain)
        .Field("rotorSecondary", &HelicopterMenu::rotorSecondary)
        .Field("velocity", &HelicopterMenu::velocity)
        .Field("playable", &HelicopterMenu::playable)
        .Field("MainWeaponPositions", &HelicopterMenu::MainWeaponPositions)
        .Field("WingInnerWeaponPositions", &HelicopterMenu::WingInnerWeaponPositions)
        .Field("WingMiddleWeaponPositions", &HelicopterMenu::WingMiddleWeaponPositions)
        .Field("WingOuterWeaponPositions", &HelicopterMenu::WingOuterWeaponPositions);
}

}  // namespace sky

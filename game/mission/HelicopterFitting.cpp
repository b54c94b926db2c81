/*
 * Builds the player's helicopter for a mission and arms it, writing the results into the
 * GameManager it was given. A change of type discards the old body, makes the new one from its
 * template, hangs the rope the mission mode calls for, copies its figures to the manager and then
 * fits the weapons. The four weapon changes share one routine that clears a mount and fills it
 * again. The helicopter reference in the manager links these steps: it has to be set before ropes,
 * figures or weapons are handled, as each of them does nothing without it.
 */
#include "game/mission/HelicopterFitting.h"

#include "core/Engine.h"
#include "core/Templates.h"
#include "game/cargo/CargoCollector.h"
#include "game/helicopter/CameraManager.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/mission/IHeliWeapon.h"
#include "game/mission/IMissionHud.h"
#include "game/mission/PartLookup.h"
#include "game/profile/User.h"
#include "game/rescue/MissionCheckpoints.h"
#include "game/rescue/SoldierCollector.h"
#include "game/root/Storage.h"
#include "log/Log.h"

namespace sky {
namespace {

using Mode = Mission::eMissionMode;
using HeliType = HelicopterInfo::eType;
using Weapon = WeaponInfo::eType;

// Only the main kind can become a door mount; the wing kinds differ just in the slot they report
// to the weapon.
enum MountKind { kMain = 0, kWingInner, kWingMiddle, kWingOuter };

// The seats a fast rope's end gets when the helicopter brings none of its own.
constexpr const char* kRopeCollector = "Helicopters/RopeCollector";

// Used for warnings, where a type without a name is shown by its number.
std::string TypeLabel(HeliType t) {
    const auto n = HelicopterInfo::TypeName(static_cast<int>(t));
    return n ? std::string(*n) : std::to_string(static_cast<int>(t));
}

// Where a fitted helicopter stands: the pad, or the last checkpoint after a failure.
glm::vec3 StartPosition(const GameManager& gm) {
    // Only a failed mission uses the checkpoint, and its position is flattened to z 0; the other
    // states start one unit above the origin.
    return gm.State == eState::failed ? glm::vec3(gm.checkPoint.x, gm.checkPoint.y, 0.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
}

}  // namespace

void HelicopterFitting::ChangeHelicopter(HelicopterInfo::eType type) {
    // Repeating the current type is a cheap no-op, so it neither refills health nor refits
    // weapons.
    if (gm_.helicopter && gm_.helicopter->Type == type) return;
    Engine& engine = Engine::Instance();
    gm_.DiscardHelicopter();
    GameObject* made = nullptr;
    if (type != HeliType::None) {
        const Storage* storage = Storage::Instance.get();
        if (const TemplateRef* ref = storage ? storage->GetHelicopter(type) : nullptr)
            made = engine.templates().Instantiate(*ref, StartPosition(gm_), gm_.gameObject().rotation(), &gm_.gameObject());
    }
    Helicopter* h = made ? made->GetComponent<Helicopter>() : nullptr;
    // Covers three cases at once: type None, no template or a failed copy, and a copy without a
    // Helicopter component. The last one has to be destroyed here because nothing else refers to
    // it yet.
    if (!h) {
        if (made) engine.Destroy(made);
        if (type != HeliType::Sokol) {
            log::Warn("ChangeHelicopter: no helicopter template for {}; fitting the Sokol", TypeLabel(type));
            // The second call can't recurse again, since a Sokol that fails takes the other branch
            // and leaves no helicopter fitted.
            ChangeHelicopter(HeliType::Sokol);
        } else {
            log::Warn("ChangeHelicopter: no helicopter template for Sokol either; no helicopter is fitted");
        }
        return;
    }
    gm_.helicopter = Ref<Helicopter>(h);
    h->SetExtraAmmoAndReload(gm_.ExtraAmmoMultiplier);
    // Done in every mode, so a rope from an earlier cargo fitting doesn't remain when the new
    // mission uses none.
    if (GameObject* r = gm_.rope.get()) engine.Destroy(r);
    gm_.rope.reset();

    const Mode m = gm_.mission.Mode;
    if (m == Mode::Cargo || m == Mode::Build) {
        // Entry 1 of p_ropes is the cargo rope; without it the helicopter is still fitted, but
        // with no hook to collect cargo.
        if (gm_.p_ropes.size() > 1 && gm_.p_ropes[1]) {
            const glm::vec3 at = made->position() - 0.8f * made->up();
            if (GameObject* r = engine.templates().Instantiate(gm_.p_ropes[1], at, gm_.gameObject().rotation())) {
                gm_.rope = Ref<GameObject>(r);
                h->cargoCollector = Ref<GameObject>(r->Find("hook"));
                MissionCheckpoints::CreateRopeSave(*r);
            }
        }
    } else if (m == Mode::DeployFastRope && h->Info().Purpose != HelicopterInfo::ePurpose::Attack) {
        CreateRopeCollector();
    }
    // The figures are taken before the weapons go on, and both steps work on the reference stored
    // above.
    TakeHelicopter();
    FitProfileWeapons();
    if (IMissionHud* hud = gm_.Hud(); hud && h->Info().Purpose != HelicopterInfo::ePurpose::Attack)
        hud->SetOnBoardMax(h->NumberOfSoldiersOrCargoCapacity());
}

// Hands the flight figures to the manager's flight part and fills health to the new maximum, then
// lets the camera adapt to the new body.
void HelicopterFitting::TakeHelicopter() {
    Helicopter* h = gm_.helicopter.get();
    if (!h) return;
    gm_.flight.TakeParameters(*h);
    gm_.health = gm_.maxHealth = h->maxHealth;
    if (auto* camera = gm_.gameObject().GetComponent<CameraManager>()) camera->SetHelicopterParams();
}

void HelicopterFitting::FitProfileWeapons() {
    const Helicopter* h = gm_.helicopter.get();
    if (!h) return;
    const bool cargo = h->Purpose == HelicopterInfo::ePurpose::Cargo;
    // The tutorial set is fixed and its inner wing stays empty: passing None still clears whatever
    // was mounted there.
    if (gm_.IsTutorialMission()) {
        ChangeWeapon(cargo ? Weapon::MinimiDoorMounted : Weapon::M60);
        ChangeWingInnerWeapon(Weapon::None);
        ChangeWingMiddleWeapon(Weapon::Gunpod);
        ChangeWingOuterWeapon(Weapon::Rocket);
    } else {
        ChangeWeapon(cargo ? User::ActDoorWeaponType() : User::ActMainWeaponType());
        ChangeWingInnerWeapon(User::ActWingInnerWeaponType());
        ChangeWingMiddleWeapon(User::ActWingMiddleWeaponType());
        ChangeWingOuterWeapon(User::ActWingOuterWeaponType());
    }
}

void HelicopterFitting::ResetHelicopterForStart(HelicopterInfo::eType type) {
    Helicopter* h = gm_.helicopter.get();
    // With the right type already fitted, only parent and pose are restored; damage and spent ammo
    // are not touched here.
    if (!h || h->Type != type) {
        ChangeHelicopter(type);
        return;
    }
    GameObject& o = h->gameObject();
    o.SetParent(&gm_.gameObject(), true);
    o.SetPositionAndRotation(StartPosition(gm_), gm_.gameObject().rotation());
}

void HelicopterFitting::ChangeWeapon(WeaponInfo::eType type) {
    if (gm_.helicopter) FitMount(gm_.helicopter->mainWeapons, gm_.helicopter->MainWeaponPositions, type, kMain);
}

void HelicopterFitting::ChangeWingInnerWeapon(WeaponInfo::eType type) {
    if (gm_.helicopter) FitMount(gm_.helicopter->wingInnerWeapons, gm_.helicopter->WingInnerWeaponPositions, type, kWingInner);
}

void HelicopterFitting::ChangeWingMiddleWeapon(WeaponInfo::eType type) {
    if (gm_.helicopter) FitMount(gm_.helicopter->wingMiddleWeapons, gm_.helicopter->WingMiddleWeaponPositions, type, kWingMiddle);
}

void HelicopterFitting::ChangeWingOuterWeapon(WeaponInfo::eType type) {
    if (gm_.helicopter) FitMount(gm_.helicopter->wingOuterWeapons, gm_.helicopter->WingOuterWeaponPositions, type, kWingOuter);
}

// The mount list passed in must be one of the current helicopter's own, since it is emptied and
// refilled in place while the weapons are attached to that helicopter.
void HelicopterFitting::FitMount(std::vector<Ref<Component>>& mount, const std::vector<glm::vec3>& positions,
                           WeaponInfo::eType type, int mountKind) {
    Helicopter* h = gm_.helicopter.get();
    if (!h || positions.empty()) return;
    Engine& engine = Engine::Instance();
    for (const Ref<Component>& w : mount)
        if (Component* c = w.get()) engine.Destroy(&c->gameObject());
    mount.clear();
    const bool tutorial = gm_.IsTutorialMission();
    const Storage* storage = Storage::Instance.get();
    const TemplateRef* ref = storage && type != Weapon::None ? storage->GetWeapon(type) : nullptr;
    // Weapons hang under the playable part when the helicopter has one, otherwise under its root,
    // and the local positions below are relative to that parent.
    GameObject* parent = h->playable ? h->playable.get() : &h->gameObject();
    // By now the old weapons are gone, so a locked type disarms the mount outside the tutorial.
    if (ref && (User::IsWeaponUnlocked(type) || tutorial)) {
        const bool door = mountKind == kMain && h->Purpose == HelicopterInfo::ePurpose::Cargo;
        for (std::size_t i = 0; i < positions.size(); ++i) {
            GameObject* o = engine.templates().Instantiate(*ref, h->gameObject().position() + positions[i],
                                                           h->gameObject().rotation(), parent);
            if (!o) continue;
            IHeliWeapon* w = PartOf<IHeliWeapon>(o);
            if (!w) {
                log::Warn("ChangeWeapon: the template of weapon {} has no weapon component", static_cast<int>(type));
                engine.Destroy(o);
                continue;
            }
            // Overrides the spawn position, which ignored the body's rotation, with the offset in
            // the parent's space.
            o->SetLocalPosition(positions[i]);
            glm::vec3 euler(0.0f, 180.0f, 180.0f);
            // With two door positions, index 0 faces -90 degrees and index 1 faces 90, so the guns
            // point to opposite sides.
            if (door) euler = glm::vec3(0.0f, i % 2 == 0 ? -90.0f : 90.0f, 0.0f);
            o->SetLocalEulerAngles(euler);
            static const glm::vec3 kNoseOriginal(0.0f, 180.0f, 180.0f), kDoorOriginal(30.0f, 0.0f, 0.0f);
            eWeaponSlot slot = eWeaponSlot::Nose;
            // Stays null for the wings; the main mount passes a rest angle that differs between
            // door and nose.
            const glm::vec3* original = nullptr;
            switch (mountKind) {
                case kMain:
                    slot = door ? eWeaponSlot::Door : eWeaponSlot::Nose;
                    original = door ? &kDoorOriginal : &kNoseOriginal;
                    break;
                case kWingInner: slot = eWeaponSlot::WingInner; break;
                case kWingMiddle: slot = eWeaponSlot::WingMiddle; break;
                default: slot = eWeaponSlot::WingOuter; break;
            }
            w->Mount(*h, slot, original);
            mount.emplace_back(dynamic_cast<Component*>(w));
            w->LoadWeapon();
            // Unloading comes after LoadWeapon, so the tutorial weapon ends up empty.
            if (tutorial) w->UnloadWeapon();
        }
    }
    // Needed even if no weapon was added, because the clearing above may have taken ammo away.
    h->RefreshAmmo();
}

void HelicopterFitting::CreateRopeCollector() {
    Helicopter* h = gm_.helicopter.get();
    if (!h || gm_.p_ropes.size() < 4 || !gm_.p_ropes[3]) return;
    Engine& engine = Engine::Instance();
    Ref<GameObject>* ropes[] = {&h->ropeSoldier1, &h->ropeSoldier2};
    Ref<GameObject>* collectors[] = {&h->ropeSoldierCollector1, &h->ropeSoldierCollector2};
    for (int i = 0; i < 2; ++i) {
        const glm::vec3 at = h->gameObject().position() - 0.8f * h->gameObject().up();
        GameObject* r = engine.templates().Instantiate(gm_.p_ropes[3], at, gm_.gameObject().rotation());
        // Stops the whole setup; if the second rope fails, the first stays attached and usable.
        if (!r) return;
        *ropes[i] = Ref<GameObject>(r);
        GameObject* hook = r->Find("hook");
        GameObject* hookModel = hook ? hook->Find("hookModel") : nullptr;
        if (CargoCollector* side = PartOf<CargoCollector>(hook)) side->SetSide(i == 0 ? 1.0f : -1.0f);
        GameObject* collector = collectors[i]->get();
        // Seats the helicopter already carries are kept and only straightened, so the template is
        // needed just for a helicopter without them.
        if (collector) collector->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        else if (engine.templates().Exists(kRopeCollector)) {
            collector = engine.templates().Instantiate(kRopeCollector);
            // Seats made for a checkpoint reload join the snapshot empty: the reload then resets
            // them instead of clearing them away as newcomers.
            if (SoldierCollector* seats = PartOf<SoldierCollector>(collector); seats && SaveableObject::Saved()) {
                seats->Save();
                seats->_saved = true;
            }
        }
        if (!collector || !hookModel) continue;
        // The rope end answers for the player in the safe zones: they look at the collector's parent.
        hookModel->SetTag(collector->tag());
        // Parenting comes before the zero offset, so the seats sit exactly on the hook model and
        // swing with the rope's end.
        collector->SetParent(hookModel, false);
        collector->SetLocalPosition({0.0f, 0.0f, 0.0f});
        *collectors[i] = Ref<GameObject>(collector);
    }
}

}  // namespace sky

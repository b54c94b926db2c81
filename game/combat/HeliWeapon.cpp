/*
 * Runs an automatic helicopter gun: trigger callbacks keep a list of colliders in range, and
 * OnFrame prunes it, sorts it by distance and looks for a target the ground does not hide. OnFrame
 * decides whether a shot is due, Aim turns the barrel, and Shoot releases a pooled round. Rounds
 * are counted twice, per mount in currentAmmo_ and per weapon type in the helicopter's ammo map,
 * and it is the map that permits firing. OnStart has to run before the first frame, since it picks
 * the part to turn and converts the firing rate to a period.
 */
#include "game/combat/HeliWeapon.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "audio/EventInstance.h"
#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Random.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "game/audio/SoundManager.h"
#include "game/combat/Ammo.h"
#include "game/combat/CombatLayers.h"
#include "game/combat/CombatParts.h"
#include "game/combat/JeepConvoy.h"
#include "game/helicopter/CameraManager.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/mission/IEnemyUnit.h"
#include "game/mission/PartLookup.h"
#include "game/profile/User.h"
#include "game/root/GameSettings.h"
#include "game/root/CGame.h"
#include "log/Log.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"

namespace sky {
namespace {

using Weapon = WeaponInfo::eType;
using Sound = SoundManager::eSoundType;

using combat::BodyOf;

bool IsTargetTag(const GameObject& o) {
    return o.CompareTag("EnemyWeapon") || o.CompareTag("Tank") || o.CompareTag("Jeep") || o.CompareTag("Convoy") ||
           o.CompareTag("Cage");
}

// Looks for the unit through the object first and then up its parents; null when neither has one.
IEnemyUnit* UnitOf(const GameObject& o) {
    if (IEnemyUnit* u = PartOf<IEnemyUnit>(&o)) return u;
    return o.GetComponentInParent<IEnemyUnit>();
}

// Returns false and leaves out unwritten for a type with no sound, so callers must test the result
// before reading it.
bool FiringSound(Weapon t, Sound& out) {
    switch (t) {
        case Weapon::M60: case Weapon::M60DoorMounted: case Weapon::MinimiDoorMounted: case Weapon::Gunpod:
            out = Sound::M60_Shoot;
            return true;
        case Weapon::Minigun: case Weapon::MinigunDoorMounted: case Weapon::GunpodGatling:
            out = Sound::Minigun_Shoot;
            return true;
        case Weapon::Rocket: out = Sound::Rocket_Shoot; return true;
        case Weapon::TOW: out = Sound::MissileLaunch; return true;
        case Weapon::GrenadeLauncherNose: case Weapon::GrenadeLauncherDoorMounted: out = Sound::GrenadeLaunch; return true;
        default: return false;
    }
}

}  // namespace

// Fallback for LoadWeapon when the settings give no positive Ammo; a type without an entry gets 0.
int HeliWeapon::BaseAmmo(WeaponInfo::eType type) {
    switch (type) {
        case Weapon::MinimiDoorMounted: return 400;
        case Weapon::M60DoorMounted: return 300;
        case Weapon::MinigunDoorMounted: return 800;
        case Weapon::M60: return 300;
        case Weapon::Minigun: return 800;
        case Weapon::GrenadeLauncherNose: return 40;
        case Weapon::Rocket: return 16;
        case Weapon::TOW: return 4;
        case Weapon::Gunpod: return 300;
        case Weapon::GunpodGatling: return 600;
        case Weapon::GrenadeLauncherDoorMounted: return 40;
        default: return 0;
    }
}

// Angles arrive as 0 to 360, so those near zero are unwrapped to signed values before clamping.
// With limits -40 and 80, 300 becomes -60, is clamped to -40 and returns as 320. An angle between
// 90 and 270 is clamped as it stands, so 200 gives 80.
float HeliWeapon::ClampAngle(float angle, float min, float max) {
    if (angle < 90.0f || angle > 270.0f) {
        if (angle > 180.0f) angle -= 360.0f;
        if (max > 180.0f) max -= 360.0f;
        if (min > 180.0f) min -= 360.0f;
    }
    angle = std::clamp(angle, min, max);
    if (angle < 0.0f) angle += 360.0f;
    return angle;
}

void HeliWeapon::OnCreate() {
    CombatLayers::Apply();
    Info = GameSettings::GetWeaponInfo(Type);
}

void HeliWeapon::OnStart() {
    if (!heli) heli = Ref<Helicopter>(gameObject().GetComponentInParent<Helicopter>());
    for (Collider* c : gameObject().GetComponents<Collider>())
        if (c->shape == Collider::Shape::Sphere && c->isTrigger) {
            // The trigger sphere feeds the target list, so its radius is the weapon's range.
            c->radius = fireDistance;
            c->Rebuild();
        }
    tr = otherTransform ? otherTransform : Ref<GameObject>(&gameObject());
    // rateOfFire changes meaning here, from 5 shots per second to a 0.2 second period. The flag
    // keeps a second OnStart from inverting it back.
    if (!periodSet_) {
        rateOfFire = 1.0f / rateOfFire;
        periodSet_ = true;
    }
    firstShot = true;
    // OnFrame adds another period to timer, so the first pull comes no sooner than two periods
    // after the start, 0.4 seconds at five shots per second.
    timer = Time::time() + rateOfFire;
    if (GameObject* m = muzzleMesh.get()) m->SetActive(false);
    const bool door = heli && heli->Purpose == HelicopterInfo::ePurpose::Cargo;
    if (GameObject* t = tr.get()) t->SetLocalEulerAngles(door ? glm::vec3(0.0f) : glm::vec3(0.0f, 180.0f, 180.0f));
    Sound s;
    if (!FiringSound(Type, s)) log::Debug("FALSE SOUND SETUP");
}

void HeliWeapon::Mount(Helicopter& h, eWeaponSlot s, const glm::vec3* original) {
    heli = Ref<Helicopter>(&h);
    slot = s;
    if (original) originalRotation = *original;
}

// Uses find rather than operator[], so asking about a type the helicopter does not carry adds no
// entry; that case and a missing helicopter both count as 0.
int HeliWeapon::Stock() const {
    const Helicopter* h = heli.get();
    if (!h) return 0;
    const auto it = h->ammo.find(Type);
    return it == h->ammo.end() ? 0 : it->second;
}

// Fills this mount's own counters and leaves the helicopter's map alone. The product is truncated:
// 16 rounds with a multiplier of 1.2 give 19.
void HeliWeapon::LoadWeapon() {
    const int base = Info && Info->Ammo > 0 ? Info->Ammo : BaseAmmo(Type);
    const float extra = heli ? heli->ExtraAmmo() : 1.0f;
    maxAmmo_ = currentAmmo_ = static_cast<int>(static_cast<float>(base) * extra);
}

// Empties the helicopter's stock for the whole type, so another mount of the same type runs dry as
// well.
void HeliWeapon::UnloadWeapon() {
    currentAmmo_ = 0;
    if (Helicopter* h = heli.get()) h->ammo[Type] = 0;
}

// Records both counts for ResetWeapon, which puts them back; the two must be saved together or
// they drift apart after a reset.
void HeliWeapon::SaveAmmos() {
    ammoHadAtLastReset = currentAmmo_;
    all_ammo = Stock();
}

void HeliWeapon::ResetWeapon() {
    currentAmmo_ = ammoHadAtLastReset;
    if (Helicopter* h = heli.get()) h->ammo[Type] = all_ammo;
    // Targets gathered before the reset are dropped; OnTriggerStay can list again those still
    // inside the sphere.
    availableTargets.clear();
    target.reset();
}

// One body may have several colliders in the list, so the match is on the body and removes them
// all, along with dead references.
void HeliWeapon::RemoveTarget(const GameObject& t) {
    std::erase_if(availableTargets, [&](const Ref<Collider>& c) { return !c || &BodyOf(*c) == &t; });
}

void HeliWeapon::KillConfirm() {
    attacking = false;
    target.reset();
    // The next engagement starts with the short first-shot delay again.
    firstShot = true;
    StopFiringSound();
    if (GameManager* gm = GameManager::Current())
        if (auto* camera = gm->gameObject().GetComponent<CameraManager>()) camera->ResetTarget();
}

void HeliWeapon::StopFiringSound() {
    if (shootSound_) shootSound_->Stop(EventStopMode::Immediate);
}

void HeliWeapon::UpdateShotReverb() {
    const GameManager* gm = GameManager::Current();
    if (shootSound_) shootSound_->SetParameter("Reverb", gm && gm->isInCave ? 1.0f : 0.0f);
}

// Tagged weapons and cages qualify at once. Others must be in a cave the helicopter lists; without
// a helicopter, cave 0 is the one that matches.
bool HeliWeapon::IsCandidate(const GameObject& o) const {
    if (o.CompareTag("EnemyWeapon") || o.CompareTag("Cage")) return true;
    const Helicopter* h = heli.get();
    auto inHeliCave = [h](int cave) {
        return h ? std::find(h->caveIDs.begin(), h->caveIDs.end(), cave) != h->caveIDs.end() : cave == 0;
    };
    // A convoy vehicle is no enemy unit of the mission's count, but the guns take it all the same.
    if (const JeepConvoy* vehicle = o.GetComponent<JeepConvoy>()) return !vehicle->IsKilled() && inHeliCave(vehicle->caveID);
    const IEnemyUnit* unit = UnitOf(o);
    return unit && unit->CanBeTargeted() && inHeliCave(unit->CaveID());
}

// Trigger volumes are refused, so a target's own sensors do not count as something to shoot at.
bool HeliWeapon::Accepts(const Collider& other) const {
    if (other.isTrigger) return false;
    const GameObject& o = BodyOf(other);
    return IsTargetTag(o) && IsCandidate(o);
}

void HeliWeapon::OnTriggerEnter(Collider& other) {
    if (!Accepts(other)) return;
    const Ref<Collider> c(&other);
    if (std::find(availableTargets.begin(), availableTargets.end(), c) == availableTargets.end()) availableTargets.push_back(c);
}

// A boss becomes a candidate only once its stages are beaten, possibly while already inside.
void HeliWeapon::OnTriggerStay(Collider& other) {
    const Ref<Collider> c(&other);
    if (std::find(availableTargets.begin(), availableTargets.end(), c) != availableTargets.end()) return;
    if (Accepts(other)) availableTargets.push_back(c);
}

// Checks the tag alone, not IsCandidate, because a unit that stopped being targetable while inside
// must still leave the list.
void HeliWeapon::OnTriggerExit(Collider& other) {
    if (!IsTargetTag(BodyOf(other))) return;
    std::erase(availableTargets, Ref<Collider>(&other));
}

bool HeliWeapon::ForwardFiring() const {
    return Type == Weapon::Rocket || Type == Weapon::TOW || Type == Weapon::Gunpod || Type == Weapon::GunpodGatling;
}

// Snaps to the rest pose without easing: straight ahead for forward-firing types, the rotation
// given to Mount for the rest.
void HeliWeapon::Idle() {
    rotSpeed = kIdleRotSpeed;
    if (GameObject* t = tr.get()) t->SetLocalEulerAngles(ForwardFiring() ? glm::vec3(0.0f) : originalRotation);
}

void HeliWeapon::OnFrame() {
    // Must come before the sort and the target search, which dereference every entry without a
    // check.
    std::erase_if(availableTargets, [](const Ref<Collider>& c) {
        const Collider* col = c.get();
        return !col || !col->isActiveAndEnabled() || !BodyOf(*col).activeInHierarchy();
    });
    const GameManager* gm = GameManager::Current();
    if (availableTargets.empty()) {
        if (attacking) StopFiringSound();
        attacking = false;
        Idle();
        UpkeepSound();
        return;
    }
    const glm::vec3 here = gameObject().position();
    std::sort(availableTargets.begin(), availableTargets.end(), [&](const Ref<Collider>& a, const Ref<Collider>& b) {
        const glm::vec3 da = BodyOf(*a).position() - here, db = BodyOf(*b).position() - here;
        return glm::dot(da, da) < glm::dot(db, db);
    });
    // Set on the change from idle to attacking, so each new engagement goes through the first-shot
    // delay.
    if (!attacking) firstShot = true;
    attacking = true;
    if (gm && gm->State == eState::waitToStart) {
        Idle();
        UpkeepSound();
        return;
    }
    // Idle leaves the speed at 4, which the clamp lifts to 10 at once; it then gains 1 per second
    // up to 20 while targets remain.
    rotSpeed = std::clamp(rotSpeed + Time::deltaTime(), kMinRotSpeed, kMaxRotSpeed);
    bool shoot = false;
    // A target is chosen when a shot is due. Between shots the previous one stays, so the barrel
    // keeps following it.
    if (Time::time() > timer + rateOfFire) {
        for (const Ref<Collider>& c : availableTargets) {
            GameObject& o = BodyOf(*c);
            const glm::vec3 d = o.position() - here;
            const float dist = glm::length(d);
            // The ray stops 0.5 short of the target, so ground right at its position does not hide
            // it: at distance 20 it checks 19.5. A blocked candidate gives way to the next
            // nearest.
            if (dist > 0.0f && Physics::Raycast(here, d / dist, std::max(0.0f, dist - kRayShortening), kGroundMask)) continue;
            target = Ref<GameObject>(&o);
            shoot = true;
            break;
        }
    }
    if (Stock() > 0) {
        Aim(shoot);
    } else {
        StopFiringSound();
        if (SoundManager* sm = SoundManager::Instance(); sm && !sm->IsPlayingOutOfAmmo()) sm->PlayOutOfAmmo();
    }
    UpkeepSound();
}

void HeliWeapon::Aim(bool shoot) {
    GameObject* t = target.get();
    GameObject* turn = tr.get();
    if (!t || !turn) return;
    // target can outlive its place in the list, so the barrel stops following one that has left
    // range.
    const bool candidate = std::any_of(availableTargets.begin(), availableTargets.end(),
                                       [&](const Ref<Collider>& c) { return c && &BodyOf(*c) == t; });
    if (!candidate) return;
    const glm::quat look = combat::LookAlong(t->position() - turn->position(), glm::vec3(0.0f, -1.0f, 0.0f), turn->rotation());
    // Covers a share of the remaining angle each frame: at speed 10 and a 0.02 second frame, a
    // fifth of it. The clamp prevents overshoot on long frames.
    turn->SetRotation(glm::slerp(turn->rotation(), look, std::clamp(Time::deltaTime() * rotSpeed, 0.0f, 1.0f)));
    glm::vec3 e = turn->localEulerAngles();
    // Pitch is limited after the turn, on local angles, so the limits hold relative to the mount
    // however the helicopter tilts.
    e.x = ClampAngle(e.x, kMinPitch, kMaxPitch);
    turn->SetLocalEulerAngles(e);
    if (shoot) Shoot();
}

void HeliWeapon::Shoot() {
    GameObject* pool = ammoBox.get();
    if (!pool || pool->children().empty()) return;
    // The first pull fires nothing and moves timer 0.1 seconds ahead. With a 0.2 second period,
    // the first round leaves about 0.3 seconds later.
    if (firstShot) {
        firstShot = false;
        secondShot = true;
        timer = Time::time() + kFirstShotDelay;
        return;
    }
    SoundManager* sm = SoundManager::Instance();
    const glm::vec3 at = tr ? tr->position() : gameObject().position();
    switch (Type) {
        case Weapon::Rocket: if (sm) sm->PlayOneShot(Sound::Rocket_Shoot, at); break;
        case Weapon::TOW: if (sm) sm->PlayOneShot(Sound::MissileLaunch, at); break;
        case Weapon::GrenadeLauncherNose:
        case Weapon::GrenadeLauncherDoorMounted: if (sm) sm->PlayOneShot(Sound::GrenadeLaunch, at); break;
        default:
            // Gun sounds run as one event, started with the first real round; the types above play
            // a separate sound per shot.
            if (secondShot) {
                secondShot = false;
                if (attacking && shootSound_) StartFiringSound();
            }
            break;
    }
    GameObject* shot = pool->children().front();
    ammo = Ref<GameObject>(shot);
    // Spreads the shot by a random pitch and yaw within fireCone degrees either way; set before
    // activation so the round starts out in that direction.
    shot->SetLocalEulerAngles({Random::Range(-fireCone, fireCone), Random::Range(-fireCone, fireCone), 0.0f});
    shot->SetActive(true);
    if (Type == Weapon::TOW)
        if (Ammo* a = shot->GetComponent<Ammo>()) a->SetTarget(target.get());
    timer = Time::time();
    StartRoutine(combat::FlashMuzzle(muzzleMesh, kMuzzleFlashTime), "MuzzleFlash");
    // operator[] cannot create an entry here, because OnFrame reaches Shoot through Aim with
    // Stock() above 0.
    if (Helicopter* h = heli.get()) --h->ammo[Type];
    --currentAmmo_;
}


void HeliWeapon::StartFiringSound() {
    if (!shootSound_) return;
    shootSound_->Stop(EventStopMode::Immediate);
    if (User::IsSoundEnabled) shootSound_->Start();
}

// Acquires the event when sound is on and releases it when sound is switched off, so the setting
// takes effect in mid-mission. Acquiring does not start it; StartFiringSound does.
void HeliWeapon::UpkeepSound() {
    Sound s;
    if (User::IsSoundEnabled && !shootSound_ && FiringSound(Type, s))
        if (SoundManager* sm = SoundManager::Instance()) shootSound_ = sm->GetEvent(s);
    if (!User::IsSoundEnabled && shootSound_) {
        shootSound_->Stop(EventStopMode::Immediate);
        shootSound_->Release();
        shootSound_ = nullptr;
    }
    if (!shootSound_) return;
    shootSound_->Set3DPosition(gameObject().position());
    const GameObject* cam = CGame::mainCamera();
    // Without a camera the last distance is kept.
    if (cam && tr) cameraDistance = glm::distance(tr->position(), cam->position());
    shootSound_->SetParameter("Distance", std::clamp(cameraDistance, 0.0f, 20.0f));
}

// The event is released and cleared, so a later UpkeepSound fetches a new one.
void HeliWeapon::OnDisable() {
    if (shootSound_) {
        shootSound_->Stop(EventStopMode::Immediate);
        shootSound_->Release();
        shootSound_ = nullptr;
    }
    if (GameObject* m = muzzleMesh.get()) m->SetActive(false);
}

void HeliWeapon::RegisterType(TypeRegistry& types) {
    std::vector<std::pair<std::string, int>> names;
    // The loop bound relies on GrenadeLauncherDoorMounted being the last weapon type; values
    // without a name are skipped.
    for (int i = 0; i <= static_cast<int>(Weapon::GrenadeLauncherDoorMounted); ++i)
        if (auto n = WeaponInfo::TypeName(i)) names.emplace_back(std::string(*n), i);
    types.Add<HeliWeapon>("HeliWeapon")
        .Enum("Type", &HeliWeapon::Type, names)
        .Custom("rateOfFire", combat::FloatAtLeast(&HeliWeapon::rateOfFire, 0.0f, false))
        .Custom("fireDistance", combat::FloatAtLeast(&HeliWeapon::fireDistance, 0.0f, false))
        .Custom("fireCone", combat::FloatAtLeast(&HeliWeapon::fireCone, 0.0f, true))
        .Field("otherTransform", &HeliWeapon::otherTransform)
        .Field("muzzleMesh", &HeliWeapon::muzzleMesh)
        .Field("ammoBox", &HeliWeapon::ammoBox);
}

}  // namespace sky

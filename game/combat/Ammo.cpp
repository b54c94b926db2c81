/*
 * Flies a pooled projectile through one launch after another. Enabling the object takes it out of
 * its pool parent and starts a flight; each frame then moves it forward and bends it toward a
 * target, until a hit or the end of its life calls EndFlight(). That starts a routine which hides
 * the shot, lets its trail fade and hands it to ReturnToPool(), while a disable from elsewhere
 * takes a shorter way there through OnDisable(). The launch count and the number of the last
 * returned flight are compared along both ways, so that one flight goes back just once.
 */
#include "game/combat/Ammo.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "audio/EventInstance.h"
#include "core/Engine.h"
#include "core/Euler.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "game/audio/SoundManager.h"
#include "game/combat/CombatLayers.h"
#include "game/combat/CombatParts.h"
#include "game/combat/EnemyWeapon.h"
#include "game/combat/HitEffect.h"
#include "game/combat/JeepConvoy.h"
#include "game/combat/TargetObject.h"
#include "game/mission/GameManager.h"
#include "game/mission/IEnemyUnit.h"
#include "game/mission/PartLookup.h"
#include "game/profile/User.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "render/scene/MeshRenderer.h"
#include "render/scene/ParticleSystem.h"

namespace sky {
namespace {

using Weapon = WeaponInfo::eType;
using combat::BodyOf;

}  // namespace

bool Ammo::IsExplosive(WeaponInfo::eType t) {
    return t == Weapon::Rocket || t == Weapon::Enemy_Rocket || t == Weapon::TOW || t == Weapon::GrenadeLauncherNose ||
           t == Weapon::GrenadeLauncherDoorMounted;
}

void Ammo::OnCreate() {
    CombatLayers::Apply();
    GameObject& o = gameObject();
    defaultScale = o.localScale();
    pTr = Ref<GameObject>(o.parent());
    renderer_ = Ref<MeshRenderer>(o.GetComponent<MeshRenderer>());
    Collider* picked = nullptr;
    // A capsule wins over a box wherever it stands in the list: the first box is kept only until a
    // capsule turns up and ends the search.
    for (Collider* c : o.GetComponents<Collider>())
        if (c->shape == Collider::Shape::Capsule || (!picked && c->shape == Collider::Shape::Box)) {
            picked = c;
            if (c->shape == Collider::Shape::Capsule) break;
        }
    if (picked) {
        picked->SetTrigger(true);
        collider_ = Ref<Collider>(picked);
    }
    startPos = o.localPosition();
    // AreaDamage() divides squared distances by this, which spares a square root; a radius changed
    // after creation needs it worked out again.
    areaRate = areaDamageRadius * areaDamageRadius;
    if (type == Weapon::Enemy_Rocket)
        if (SoundManager* sm = SoundManager::Instance()) flightSound_ = sm->GetEvent(SoundManager::eSoundType::Enemy_Rocket);
    woken_ = true;
}

void Ammo::OnEnable() {
    // An enable that comes before OnCreate() has finished starts no flight, because Launch()
    // relies on the scale, parts and pool parent gathered there.
    if (woken_) Launch();
}

void Ammo::Launch() {
    ++flights;
    if (GameManager* gm = GameManager::Current()) gm->AddAmmo(this);
    GameObject& o = gameObject();
    startTime = Time::time();
    o.SetParent(nullptr, true);
    o.SetLocalScale(defaultScale);
    isActive = true;
    if (ParticleSystem* trail = myParticle.get()) trail->Play();
    if (MeshRenderer* r = renderer_.get()) r->SetEnabled(true);
    if (Collider* c = collider_.get()) c->SetEnabled(true);
    if (flightSound_ && User::IsSoundEnabled) flightSound_->Start();
    if (type == Weapon::GrenadeLauncherNose) StartRoutine(TipOver(), "TipOver");
}

Routine Ammo::TipOver() {
    const glm::quat from = gameObject().rotation();
    const glm::quat to = QuatFromEuler(gameObject().eulerAngles() + glm::vec3(90.0f, 0.0f, 0.0f));
    float progress = 0.0f;
    while (progress < 1.0f && isActive) {
        progress = std::min(1.0f, progress + Time::deltaTime() / kTipOverTime);
        // Smoothstep easing: a quarter of the time gives 0.0625 * 2.5, about 0.16 of the turn, and
        // half gives 0.5, so the tilt starts and ends gently.
        const float s = progress * progress * (3.0f - 2.0f * progress);
        gameObject().SetRotation(glm::normalize(glm::lerp(from, to, s)));
        co_await WaitFrame{};
    }
}

void Ammo::OnFrame() {
    GameObject& o = gameObject();
    if (flightSound_) flightSound_->Set3DPosition(o.position());
    if (!isActive) return;
    const float dt = Time::deltaTime();
    if (rotate) o.SetRotation(o.rotation() * glm::angleAxis(glm::radians(kSpin * dt), glm::vec3(0.0f, 0.0f, 1.0f)));
    if (Time::time() > startTime + life) {
        EndFlight();
        return;
    }
    o.SetPosition(o.position() + o.forward() * (speed * dt));
    if (GameObject* t = target.get(); t && t->activeInHierarchy()) {
        const glm::quat aim = combat::LookAlong(t->position() - o.position(), glm::vec3(0.0f, 1.0f, 0.0f), o.rotation());
        // The fraction is of the angle still left, so the turn slows as the aim closes in. At a
        // rotationSpeed of 0.1 and a 0.02 s frame it is 0.002; the clamp keeps a long frame from
        // overshooting.
        o.SetRotation(glm::slerp(o.rotation(), aim, std::clamp(dt * rotationSpeed, 0.0f, 1.0f)));
    }
}

void Ammo::OnTriggerEnter(Collider& other) {
    // Volumes (wake-up spheres, zones, gun sensors) are no bodies to hit.
    if (!isActive || other.isTrigger || !gameObject().activeInHierarchy()) return;
    GameObject& body = BodyOf(other);
    // A building to defend takes the hit itself, whatever else the shot does.
    const auto objectiveDamage = [&] {
        if (TargetObject* t = body.GetComponent<TargetObject>()) t->AddHealth(-damage);
    };
    if (body.CompareTag("EnemyWeapon")) {
        AreaDamage(gameObject().position(), &other);
        objectiveDamage();
        return;
    }
    if (body.CompareTag("Ground") || body.CompareTag("Player") || body.CompareTag("Tank") || body.CompareTag("Jeep") ||
        body.CompareTag("Convoy")) {
        if (IsExplosive(type))
            if (SoundManager* sm = SoundManager::Instance()) sm->PlayExplosion(&body, body.CompareTag("Player") ? 55.0f : 45.0f);
        // Read before the flight ends, because going back to the pool moves the object to startPos
        // and the blast must stay at the point of impact.
        const glm::vec3 at = gameObject().position();
        EndFlight();
        AreaDamage(at, &other);
    }
    objectiveDamage();
}

void Ammo::AreaDamage(const glm::vec3& center, const Collider* exclude) {
    if (areaDamageRadius <= 0.0f) return;
    for (Collider* c : Physics::OverlapSphere(center, areaDamageRadius)) {
        if (c == exclude) continue;
        GameObject& o = BodyOf(*c);
        const glm::vec3 d = center - c->gameObject().position();
        // With a radius of 10 and damage of 10, a collider whose object is 5 away gets 1 - 25/100
        // = 0.75, so 7.5 damage. The distance runs to the object's position, not its surface, so a
        // large body can overlap the sphere and still get nothing.
        const float factor = 1.0f - std::min(1.0f, glm::dot(d, d) / areaRate);
        if (factor <= 0.0f) continue;
        if (o.CompareTag("EnemyWeapon")) {
            if (EnemyWeapon* gun = o.GetComponent<EnemyWeapon>()) gun->Damage(factor * damage);
        } else if (JeepConvoy* vehicle = o.CompareTag("Convoy") ? o.GetComponent<JeepConvoy>() : nullptr) {
            // Convoy trucks are no enemy units, but a blast beside one hurts it all the same.
            vehicle->AddDamage(-factor * damage);
        } else if (o.CompareTag("Tank") || o.CompareTag("Jeep") || o.CompareTag("Convoy")) {
            IEnemyUnit* unit = PartOf<IEnemyUnit>(&o);
            if (!unit) unit = o.GetComponentInParent<IEnemyUnit>();
            if (unit) unit->AddDamage(-factor * damage);
        }
    }
}

void Ammo::EndFlight() {
    // There is nothing to end before the first launch, when both numbers are 0, or once this
    // flight is back in the pool.
    if (returnedFlight_ == flights || !gameObject().activeInHierarchy()) return;
    StartRoutine(Ending(flights), "Ending");
}

Routine Ammo::Ending(int flight) {
    if (GameManager* gm = GameManager::Current()) gm->RemoveAmmo(this);
    StopFlightSound(false);
    isActive = false;
    if (HitEffect* hit = hitParticle.get()) hit->Play();
    if (MeshRenderer* r = renderer_.get()) r->SetEnabled(false);
    ParticleSystem* trail = myParticle.get();
    if (trail) trail->Stop();
    // The body it hit hears of the same contact later in this step: the collider stays until then.
    co_await WaitEndOfFrame{};
    if (Collider* c = collider_.get()) c->SetEnabled(false);
    if (trail) co_await WaitSeconds{kTrailFade};
    ReturnToPool(flight);
}

// Switched off by someone else (the helicopter does it to a shot that hits it): the routine
// that would bring it back has stopped with it, so the flight ends here.
void Ammo::OnDisable() {
    StopFlightSound(true);
    // ReturnToPool() marks the flight as returned before it switches the object off, so the
    // disable it causes stops here and only one from elsewhere goes on.
    if (!woken_ || flights == 0 || returnedFlight_ == flights || gameObject().isDestroying()) return;
    if (isActive)
        if (GameManager* gm = GameManager::Current()) gm->RemoveAmmo(this);
    isActive = false;
    ReturnToPool(flights);
}

void Ammo::ReturnToPool(int flight) {
    if (returnedFlight_ == flight) return;
    returnedFlight_ = flight;
    ++returns;
    GameObject& o = gameObject();
    GameObject* pool = pTr.get();
    // With no pool left to wait in, the shot is destroyed instead of kept.
    if (!pool || pool->isDestroying()) {
        Engine::Instance().Destroy(&o);
        return;
    }
    o.SetParent(pool, false);
    o.SetLocalPosition(startPos);
    o.SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    if (Collider* c = collider_.get()) c->SetEnabled(true);
    o.SetActive(false);
}

void Ammo::StopFlightSound(bool release) {
    if (!flightSound_) return;
    flightSound_->Stop(EventStopMode::Immediate);
    if (release) {
        flightSound_->Release();
        // Cleared so that OnFrame() and Launch() skip the sound instead of using a released
        // instance.
        flightSound_ = nullptr;
    }
}

void Ammo::RegisterType(TypeRegistry& types) {
    std::vector<std::pair<std::string, int>> names;
    // Runs up to and including GrenadeLauncherDoorMounted and leaves out values without a name; a
    // weapon type numbered after it needs this bound moved.
    for (int i = 0; i <= static_cast<int>(Weapon::GrenadeLauncherDoorMounted); ++i)
        if (auto n = WeaponInfo::TypeName(i)) names.emplace_back(std::string(*n), i);
    types.Add<Ammo>("Ammo")
        .Enum("Type", &Ammo::type, names)
        .Custom("speed", combat::FloatAtLeast(&Ammo::speed, 0.0f, true))
        .Custom("life", combat::FloatAtLeast(&Ammo::life, 0.0f, false))
        .Custom("damage", combat::FloatAtLeast(&Ammo::damage, 0.0f, true))
        .Field("rotate", &Ammo::rotate)
        .Field("areaDamageRadius", &Ammo::areaDamageRadius)
        .Field("hitParticle", &Ammo::hitParticle)
        .Field("myParticle", &Ammo::myParticle)
        .Custom("rotationSpeed", combat::FloatAtLeast(&Ammo::rotationSpeed, 0.0f, true));
}

}  // namespace sky

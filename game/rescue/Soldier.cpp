/*
 * Moves one soldier through his rescue with a set of flags that Update reads each frame: goToHeli
 * runs him to the helicopter, takePlace settles him in a seat, goToSave runs him from the zone,
 * and waveGoodBye pauses that run. The changes come from outside, mainly from SoldierCollector,
 * through GrabSlot, BeSaved, Eject and SavedFromConvoy. Each of these must leave parent, collider,
 * body, tag and flags in agreement. trP is the seat while he rides and the zone's marker while he
 * runs off, and one timer serves every timed state. Save and Reset copy this state for
 * checkpoints.
 */
#include "game/rescue/Soldier.h"

#include <algorithm>

#include "anim/Animation.h"
#include "anim/AnimationState.h"
#include "core/Engine.h"
#include "core/Layers.h"
#include "core/Random.h"
#include "core/Time.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/mission/IMissionRadar.h"
#include "game/rescue/DisableIfNotVisible.h"
#include "game/rescue/MissionCheckpoints.h"
#include "game/rescue/RescueParts.h"
#include "game/rescue/SafeZone.h"
#include "game/rescue/SoldierCollector.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "game/audio/SoundManager.h"

namespace sky {

namespace {
constexpr float kFade = 0.2f;
using Mode = Mission::eMissionMode;

float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
}  // namespace

// The animation may sit on the soldier himself or on a model below him; his own is preferred.
Animation* Soldier::anim() const {
    if (auto* a = gameObject().GetComponent<Animation>()) return a;
    return gameObject().GetComponentInChildren<Animation>(true);
}

void Soldier::CrossFade(const std::string& clip) {
    if (Animation* a = anim(); a && !clip.empty()) a->CrossFade(clip, kFade);
}

void Soldier::ClearZoneHighlights() {
    for (const Ref<GameObject>& z : safeZones)
        if (GameObject* o = z.get())
            if (auto* zone = o->GetComponent<SafeZone>()) zone->ClearHighlighted();
}

void Soldier::OnCreate() {
    SaveableObject::OnCreate();
    Physics::SetLayerCollision(kLayer, Layers::FromName("Player"), false);
    if (auto* body = gameObject().GetComponent<Rigidbody>()) body->SetKinematic(false);
    SetEnabled(true);
}

void Soldier::OnStart() {
    tr = Ref<GameObject>(&gameObject());
    rb = Ref<Rigidbody>(gameObject().GetComponent<Rigidbody>());
    cc = Ref<Collider>(gameObject().GetComponent<Collider>());
    goToHeli = false;
    waveChance = Random::value();
    // A draw of 0.07 makes him one of the few who stop to wave on the way out; 0.1 or more does
    // not.
    waver = waveChance < 0.1f;

    // Borrows the fast-physics ground snap for a single update, so he starts on the terrain
    // whatever his own setting is, and then puts the setting back.
    const bool fast = useFastPhys;
    useFastPhys = true;
    Update(Time::deltaTime());
    useFastPhys = fast;

    DisableIfNotVisible* sleeper = gameObject().GetComponentInChildren<DisableIfNotVisible>(true);
    if (rescue::ModeIs(Mode::Convoj)) {
        // In a convoy he must keep running unseen, so the sleeper goes and he stays enabled.
        if (sleeper) sleeper->Destroy();
    } else if (sleeper) {
        // Woken by the sleeper whenever a camera sees him. Without one he stays awake.
        SetEnabled(false);
    }
    if (IMissionRadar* radar = rescue::Radar()) {
        radar->Add(gameObject(), eRelation::eR_Friendly);
        radar->SetHighlighted(gameObject(), true);
    }
    std::erase_if(safeZones, [](const Ref<GameObject>& z) { return !z; });
}

void Soldier::OnFrame() { Update(Time::deltaTime()); }

void Soldier::SnapToGround() {
    glm::vec3 hit;
    if (rescue::GroundBelow(gameObject().position(), hit)) gameObject().SetPosition(hit);
}

void Soldier::TurnTowards(const glm::vec3& from, const glm::vec3& to, float factor) {
    GameObject& o = gameObject();
    nR = rescue::LookRotation(to - from, o.rotation());
    // The factor is the share of the remaining angle turned this frame. At speed 2 a frame of 0.02
    // s turns 4% of it; one of 0.6 s would give 1.2 and is clamped to 1, so he never swings past
    // the target.
    o.SetRotation(glm::slerp(o.rotation(), nR, Clamp01(factor)));
}

void Soldier::Update(float dt) {
    GameObject& o = gameObject();
    // While fast physics is on, the snap is what keeps him on the terrain, since the runs below
    // move him only along his heading.
    if (useFastPhys && !takePlace) SnapToGround();
    // Settled in a seat: the physics hands a kinematic body back a hair off its pose each step,
    // which would leave him behind the flying helicopter.
    if (!takePlace && !goToSave && trP && o.parent() == trP.get()) {
        o.SetLocalPosition(glm::vec3(0.0f));
        o.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }

    // When the mission is not in progress, only soldiers already unloaded carry on, so they can
    // finish their run or wave.
    if (!rescue::InProgress() && !waveGoodBye && !goToSave) return;

    // isRunning remembers which clip group was started, so a clip is chosen once per change and
    // not restarted each frame. A StaticWaitForPickup soldier takes the flag too but keeps his
    // clip and his place.
    if (goToHeli && !isRunning) {
        isRunning = true;
        if (!StaticWaitForPickup && !animRunToHeli.empty())
            CrossFade(animRunToHeli[Random::Range(0, static_cast<int>(animRunToHeli.size()))]);
    } else if (!goToHeli && isRunning && !takePlace) {
        isRunning = false;
        // The last idle clip is never drawn; a single clip is always the one.
        if (!animIdle.empty())
            CrossFade(animIdle[Random::Range(0, std::max(1, static_cast<int>(animIdle.size()) - 1))]);
    }

    Helicopter* heli = rescue::PlayerHelicopter();
    if (goToHeli) {
        if (!StaticWaitForPickup && heli) {
            // Both points are flattened so that a helicopter hovering overhead does not tilt him
            // upwards.
            mHP = rescue::Flat(heli->gameObject().position());
            mTr = rescue::Flat(o.position());
            TurnTowards(mTr, mHP, dt * speed);
            // He runs along his heading, not straight at the helicopter, so he curves in as he
            // turns. The default speed of 2 gives 3 units per second.
            o.SetPosition(o.position() + o.forward() * (dt * speed * 1.5f));
        }
        // With the cabin full he gives up, and the next update sees isRunning without goToHeli and
        // returns him to an idle clip.
        if (const SoldierCollector* main = rescue::MainCollector(); main && main->isFull) goToHeli = false;
    }

    if (waveGoodBye) {
        if (heli) {
            mHP = rescue::Flat(heli->gameObject().position());
            mTr = rescue::Flat(o.position());
            TurnTowards(mTr, mHP, dt * 3.0f);
        }
        timer += dt;
        // The limit is drawn anew each frame, so the wave lasts at least 1 s, ends at the latest
        // just after 3 s, and usually stops somewhere between.
        if (timer > Random::Range(1.0f, 3.0f)) Wave(false);
    }

    if (takePlace) {
        if (Rigidbody* body = rb.get(); body && !body->isKinematic) body->SetKinematic(true);
        timer += dt;
        // GrabSlot has already put him on the seat's origin, so mostly his rotation eases in here;
        // a frame of 0.02 s closes a tenth of what is left. After the timer passes 10 s the exact
        // zero pose above takes over.
        if (GameObject* seat = trP.get()) {
            o.SetPosition(glm::mix(o.position(), seat->position(), Clamp01(dt * 5.0f)));
            o.SetRotation(glm::slerp(o.rotation(), seat->rotation(), Clamp01(dt * 5.0f)));
        }
        if (timer > 10.0f) takePlace = false;
    }

    if (goToSave) {
        // A zone without children has no marker, and he then runs straight on in the direction he
        // faces.
        if (GameObject* marker = trP.get()) {
            mSP = rescue::Flat(marker->position());
            mTr = rescue::Flat(o.position());
            TurnTowards(mTr, mSP, dt * 0.7f * speed);
        }
        o.SetPosition(o.position() + o.forward() * (dt * speed));
        // Wave(true) suspends the run, and the Wave(false) that ends it clears waver, so he stops
        // only once.
        if (waver) {
            timer += dt;
            if (timer > Random::Range(3.0f, 5.0f)) Wave(true);
        }
    }
}

void Soldier::GoToHeli(bool i) {
    goToHeli = i;
    if (i)
        if (SoundManager* sm = SoundManager::Instance()) sm->SoldierOnTheGround();
}

void Soldier::Wave(bool i) {
    // Waving and running off exclude each other, so Wave(false) does not just end the wave: it
    // always sends him running to safety.
    waveGoodBye = i;
    goToSave = !i;
    timer = 0.0f;
    if (i) {
        CrossFade(animWave);
    } else {
        waver = false;
        CrossFade(animRunToSave);
    }
}

// Body and collider are switched off before he is parented, so he rides with the seat without
// being pushed by the physics. The world pose is kept on parenting and only the position is
// zeroed, leaving the rotation for Update to blend.
void Soldier::GrabSlot(bool standing, GameObject& seat) {
    if (GameObject* f = flare.get()) f->SetActive(false);
    goToHeli = false;
    if (Rigidbody* body = rb.get()) body->SetKinematic(true);
    useFastPhys = false;
    if (Collider* c = cc.get()) c->SetEnabled(false);
    gameObject().SetParent(&seat, true);
    trP = Ref<GameObject>(&seat);
    gameObject().SetLocalPosition(glm::vec3(0.0f));
    takePlace = true;
    // Each highlight added here has to be given back when he leaves, as BeSaved and Eject do, or
    // the zone's smoke would keep running.
    for (const Ref<GameObject>& z : safeZones)
        if (GameObject* o = z.get())
            if (auto* zone = o->GetComponent<SafeZone>()) zone->SetHighlighted();
    if (DisableIfNotVisible* sleeper = gameObject().GetComponentInChildren<DisableIfNotVisible>(true)) sleeper->Destroy();
    if (rescue::ModeIs(Mode::DeployFastRope)) CrossFade("pilot");
    else CrossFade(standing ? "stand" : "sit");
    // Collectors and captors accept only the tag "Soldier", so a seated man cannot be picked up a
    // second time.
    gameObject().SetTag("Saved");
}

void Soldier::BeSaved(GameObject& zone) {
    timer = 0.0f;
    if (Collider* c = cc.get()) c->SetEnabled(true);
    takePlace = false;
    goToHeli = false;
    gameObject().SetParent(nullptr, true);
    // He stays kinematic on the way out: Update moves him and the ground snap replaces gravity.
    // His tag remains "Saved", so the cabin he runs out of does not take him again.
    if (Rigidbody* body = rb.get()) body->SetKinematic(true);
    useFastPhys = true;
    goToSave = true;
    trP = zone.children().empty() ? Ref<GameObject>() : Ref<GameObject>(zone.children().front());
    CrossFade(animRunToSave);
    ClearZoneHighlights();
    if (IMissionRadar* radar = rescue::Radar()) radar->Remove(gameObject());
}

void Soldier::Eject() {
    timer = 0.0f;
    if (Collider* c = cc.get()) c->SetEnabled(true);
    takePlace = goToHeli = goToSave = useFastPhys = false;
    gameObject().SetParent(nullptr, true);
    // The reverse of BeSaved: the body is dynamic again so that he falls freely, and the tag makes
    // him collectable once more.
    if (Rigidbody* body = rb.get()) body->SetKinematic(false);
    trP.reset();
    gameObject().SetTag("Soldier");
    CrossFade("standHelp");
    ClearZoneHighlights();
}

void Soldier::SavedFromConvoy() {
    timer = 0.0f;
    if (Collider* c = cc.get()) c->SetEnabled(true);
    takePlace = false;
    // A freed prisoner makes for the helicopter at once instead of waiting, and the "Soldier" tag
    // lets its collector take him.
    GoToHeli(true);
    gameObject().SetParent(nullptr, true);
    if (Rigidbody* body = rb.get()) body->SetKinematic(false);
    gameObject().SetTag("Soldier");
}

// Dead references do not count. A list of A and B accepts only those two, while an empty list, or
// one whose zones are all gone, accepts any zone.
bool Soldier::IsValidSafeZone(const GameObject* zone) const {
    bool any = false;
    for (const Ref<GameObject>& z : safeZones) {
        if (!z) continue;
        any = true;
        if (z.get() == zone) return true;
    }
    return !any;
}

void Soldier::Save() {
    GameObject& o = gameObject();
    // The soldier's own flag: one riding in a parked, inactive vehicle is still active himself.
    saved_active = o.activeSelf();
    savedParent = Ref<GameObject>(o.parent());
    // rb and cc are filled in OnStart, so a save or reset that comes earlier looks the component
    // up directly.
    const Rigidbody* body = rb ? rb.get() : o.GetComponent<Rigidbody>();
    saved_isKinematic = body && body->isKinematic;
    saved_goToHeli = goToHeli;
    saved_takePlace = takePlace;
    saved_goToSave = goToSave;
    saved_turnAround = turnAround;
    saved_waver = waver;
    saved_waveGoodBye = waveGoodBye;
    saved_isRunning = isRunning;
    saved_useFastPhys = useFastPhys;
    saved_timer = timer;
    saved_saved = o.CompareTag("Saved");
    saved_tag = o.tag();
    const Collider* c = cc ? cc.get() : o.GetComponent<Collider>();
    saved_capsule_collider = !c || c->enabled();
    savedTransformPosition = o.position();
    savedTransformRotation = o.rotation();
    savedLocalPosition1 = o.localPosition();
    savedLocalRotation1 = o.localRotation();
    // Outside DeployFastRope the position is not even asked for and the flag becomes false, which
    // keeps Reset from using an old drop point.
    has_drop_position = rescue::ModeIs(Mission::eMissionMode::DeployFastRope) &&
                        MissionCheckpoints::GetCheckpointPosition(o, drop_position);
}

void Soldier::Reset() {
    GameObject& o = gameObject();
    o.SetActive(saved_active);
    // The saved pose is applied directly below, so the easing into the seat is not resumed.
    takePlace = false;
    useFastPhys = saved_useFastPhys;
    turnAround = saved_turnAround;
    goToHeli = saved_goToHeli;
    goToSave = saved_goToSave;
    waver = saved_waver;
    waveGoodBye = saved_waveGoodBye;
    isRunning = saved_isRunning;
    timer = saved_timer;

    // Order matters: the world pose is set first, then the parent, then the local pose. If the
    // seat has moved since the save, the local values win and he sits in it correctly.
    o.SetPositionAndRotation(savedTransformPosition, savedTransformRotation);
    o.SetParent(savedParent.get(), true);
    o.SetLocalPosition(savedLocalPosition1);
    o.SetLocalRotation(savedLocalRotation1);
    // Only a seated soldier gets his seat back as trP. One who was running off gets none and keeps
    // running along his saved heading.
    trP = savedParent && saved_saved && !goToSave ? savedParent : Ref<GameObject>();

    if (IMissionRadar* radar = rescue::Radar()) {
        if (!saved_active || goToSave) {
            radar->Remove(o);
        } else {
            radar->Add(o, eRelation::eR_Friendly);
            radar->SetHighlighted(o, true);
        }
    }
    o.SetTag(saved_tag);
    Collider* c = cc ? cc.get() : o.GetComponent<Collider>();
    if (c) c->SetEnabled(saved_capsule_collider);
    if (Rigidbody* body = rb ? rb.get() : o.GetComponent<Rigidbody>()) body->SetKinematic(saved_isKinematic);

    // In this mode a soldier not yet sent off is taken out of any seat and set down by the
    // checkpoint, ready to be collected again.
    if (rescue::ModeIs(Mission::eMissionMode::DeployFastRope) && has_drop_position && !goToSave) {
        o.SetTag("Soldier");
        saved_tag = "Soldier";
        o.SetParent(nullptr, true);
        if (c) c->SetEnabled(true);
        // The sideways offsets keep the troops from landing on one spot. With 5 units added, the
        // ground ray starts 6 above the drop point and reaches 4 below it.
        const glm::vec3 jitter(static_cast<float>(Random::Range(-3, 3)), 5.0f, static_cast<float>(Random::Range(-3, 3)));
        o.SetPosition(drop_position + jitter);
        SnapToGround();
    }
}

}  // namespace sky

// Fitting the player's helicopter and its weapons, and the mission's sounds.
#include <algorithm>

#include "core/Engine.h"
#include "core/Templates.h"
#include "game/helicopter/CameraManager.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/mission/ICargoHook.h"
#include "game/mission/IHeliWeapon.h"
#include "game/mission/IMissionHud.h"
#include "game/mission/PartLookup.h"
#include "game/profile/User.h"
#include "game/root/CGame.h"
#include "game/root/GameSettings.h"
#include "game/root/Storage.h"
#include "game/root/Util.h"
#include "log/Log.h"
#include "physics/Rigidbody.h"
#include "audio/EventInstance.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundManager.h"

namespace sky {
namespace {

using Mode = Mission::eMissionMode;
using HeliType = HelicopterInfo::eType;
using Weapon = WeaponInfo::eType;

// FitMount takes the kind as a plain int and tests for the first three by name; any other value
// lands on the outer wing, so a new kind needs its own case there.
enum MountKind { kMain = 0, kWingInner, kWingMiddle, kWingOuter };

// Falls back to the bare number when TypeName has no entry, so a log line still identifies the
// type.
std::string TypeLabel(HeliType t) {
    const auto n = HelicopterInfo::TypeName(static_cast<int>(t));
    return n ? std::string(*n) : std::to_string(static_cast<int>(t));
}

// Where a fitted helicopter stands: the pad, or the last checkpoint after a failure.
glm::vec3 StartPosition(const GameManager& gm) {
    // The state is read at the moment of the call, so the checkpoint is used only while State is
    // still failed. A checkpoint at x 120, y 35 gives (120, 35, 0).
    return gm.State == eState::failed ? glm::vec3(gm.checkPoint.x, gm.checkPoint.y, 0.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
}

}  // namespace

// Asking for the type already fitted changes nothing, so its weapons and health stay as they are.
// Otherwise the old helicopter is discarded before the template is looked up, which means a
// missing template does not bring it back.
void GameManager::ChangeHelicopter(HelicopterInfo::eType type) {
    if (helicopter && helicopter->Type == type) return;
    Engine& engine = Engine::Instance();
    DiscardHelicopter();
    GameObject* made = nullptr;
    // None leaves made null and so ends in the same Sokol fallback as a type without a template.
    if (type != HeliType::None) {
        const Storage* storage = Storage::Instance.get();
        if (const TemplateRef* ref = storage ? storage->GetHelicopter(type) : nullptr)
            made = engine.templates().Instantiate(*ref, StartPosition(*this), gameObject().rotation(), &gameObject());
    }
    Helicopter* h = made ? made->GetComponent<Helicopter>() : nullptr;
    if (!h) {
        if (made) engine.Destroy(made);
        // The recursion goes one level deep at most: when the Sokol itself can't be made, the call
        // only logs and returns.
        if (type != HeliType::Sokol) {
            log::Warn("ChangeHelicopter: no helicopter template for {}; fitting the Sokol", TypeLabel(type));
            ChangeHelicopter(HeliType::Sokol);
        } else {
            log::Warn("ChangeHelicopter: no helicopter template for Sokol either; no helicopter is fitted");
        }
        return;
    }
    // This must come before the calls below: CreateRopeCollector, CacheHelicopter and
    // FitProfileWeapons read the member and return at once when it is empty.
    helicopter = Ref<Helicopter>(h);
    h->SetExtraAmmoAndReload(ExtraAmmoMultiplier);
    // The rope is held by the manager, not the helicopter, so it is cleared for each new
    // helicopter whatever the mode; only Cargo and Build hang a new one.
    if (GameObject* r = rope.get()) engine.Destroy(r);
    rope.reset();

    const Mode m = mission.Mode;
    if (m == Mode::Cargo || m == Mode::Build) {
        if (p_ropes.size() > 1 && p_ropes[1]) {
            // The rope starts 0.8 below the body along the body's own up axis: an upright
            // helicopter at (0, 1, 0) gets it at (0, 0.2, 0).
            const glm::vec3 at = made->position() - 0.8f * made->up();
            if (GameObject* r = engine.templates().Instantiate(p_ropes[1], at, gameObject().rotation())) {
                rope = Ref<GameObject>(r);
                h->cargoCollector = Ref<GameObject>(r->Find("hook"));
            }
        }
    } else if (m == Mode::DeployFastRope && h->Info().Purpose != HelicopterInfo::ePurpose::Attack) {
        CreateRopeCollector();
    }
    CacheHelicopter();
    FitProfileWeapons();
    if (IMissionHud* hud = Hud(); hud && h->Info().Purpose != HelicopterInfo::ePurpose::Attack)
        hud->SetOnBoardMax(h->NumberOfSoldiersOrCargoCapacity());
}

// Copies the flight figures into the manager once per fitting, so a later change to the
// helicopter's own values isn't picked up until this runs again.
void GameManager::CacheHelicopter() {
    Helicopter* h = helicopter.get();
    if (!h) return;
    liftForce = h->liftForce;
    torqueForce = h->torqueForce;
    proTorqueForce = h->proTorqueForce;
    maxRot = h->maxRot;
    maxDeTorque = h->maxDeTorque;
    // Health is refilled as well as its maximum, so calling this in mid-mission would also repair
    // the helicopter.
    health = maxHealth = h->maxHealth;
    if (auto* camera = gameObject().GetComponent<CameraManager>()) camera->SetHelicopterParams();
}

// Refits all four mounts in one go. A cargo helicopter carries its door weapon on the main mount,
// which is why both choices go through ChangeWeapon.
void GameManager::FitProfileWeapons() {
    const Helicopter* h = helicopter.get();
    if (!h) return;
    const bool cargo = h->Purpose == HelicopterInfo::ePurpose::Cargo;
    // The tutorial ignores the profile. FitMount skips the unlock test there too, so this set
    // appears even if the player owns none of it.
    if (IsTutorialMission()) {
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

// A helicopter of the right type is only moved back, keeping its weapons and health; any other
// case goes through a full fitting, which places it at the same start point.
void GameManager::ResetHelicopterForStart(HelicopterInfo::eType type) {
    Helicopter* h = helicopter.get();
    if (!h || h->Type != type) {
        ChangeHelicopter(type);
        return;
    }
    GameObject& o = h->gameObject();
    // The pose is set after the reparenting, so the start point holds whatever the change of
    // parent did to the transform.
    o.SetParent(&gameObject(), true);
    o.SetPositionAndRotation(StartPosition(*this), gameObject().rotation());
}

void GameManager::ChangeWeapon(WeaponInfo::eType type) {
    if (helicopter) FitMount(helicopter->mainWeapons, helicopter->MainWeaponPositions, type, kMain);
}
void GameManager::ChangeWingInnerWeapon(WeaponInfo::eType type) {
    if (helicopter) FitMount(helicopter->wingInnerWeapons, helicopter->WingInnerWeaponPositions, type, kWingInner);
}
void GameManager::ChangeWingMiddleWeapon(WeaponInfo::eType type) {
    if (helicopter) FitMount(helicopter->wingMiddleWeapons, helicopter->WingMiddleWeaponPositions, type, kWingMiddle);
}
void GameManager::ChangeWingOuterWeapon(WeaponInfo::eType type) {
    if (helicopter) FitMount(helicopter->wingOuterWeapons, helicopter->WingOuterWeaponPositions, type, kWingOuter);
}

// Empties one mount, then puts a copy of the weapon at each position. The old weapons go first, so
// a type that is None, locked or without a template leaves the mount bare.
void GameManager::FitMount(std::vector<Ref<Component>>& mount, const std::vector<glm::vec3>& positions,
                           WeaponInfo::eType type, int mountKind) {
    Helicopter* h = helicopter.get();
    // A helicopter without positions for this mount leaves early, before anything is destroyed and
    // without an ammo refresh.
    if (!h || positions.empty()) return;
    Engine& engine = Engine::Instance();
    for (const Ref<Component>& w : mount)
        if (Component* c = w.get()) engine.Destroy(&c->gameObject());
    mount.clear();
    const bool tutorial = IsTutorialMission();
    const Storage* storage = Storage::Instance.get();
    const TemplateRef* ref = storage && type != Weapon::None ? storage->GetWeapon(type) : nullptr;
    GameObject* parent = h->playable ? h->playable.get() : &h->gameObject();
    if (ref && (User::IsWeaponUnlocked(type) || tutorial)) {
        const bool door = mountKind == kMain && h->Purpose == HelicopterInfo::ePurpose::Cargo;
        for (std::size_t i = 0; i < positions.size(); ++i) {
            GameObject* o = engine.templates().Instantiate(*ref, h->gameObject().position() + positions[i],
                                                           h->gameObject().rotation(), parent);
            // A failed copy is skipped and the rest go on, so the mount can hold fewer weapons
            // than there are positions and its indexes need not match theirs.
            if (!o) continue;
            IHeliWeapon* w = PartOf<IHeliWeapon>(o);
            if (!w) {
                log::Warn("ChangeWeapon: the template of weapon {} has no weapon component", static_cast<int>(type));
                engine.Destroy(o);
                continue;
            }
            // The position passed to Instantiate adds the offset without turning it by the
            // helicopter's rotation; setting it again in local space puts the weapon right on a
            // tilted body.
            o->SetLocalPosition(positions[i]);
            glm::vec3 euler(0.0f, 180.0f, 180.0f);
            // Door guns alternate sides by index: 0 and 2 turn to -90 degrees, 1 and 3 to 90.
            if (door) euler = glm::vec3(0.0f, i % 2 == 0 ? -90.0f : 90.0f, 0.0f);
            o->SetLocalEulerAngles(euler);
            // Static, so the address handed to Mount stays valid after this call returns. Wing
            // weapons pass null instead.
            static const glm::vec3 kNoseOriginal(0.0f, 180.0f, 180.0f), kDoorOriginal(30.0f, 0.0f, 0.0f);
            eWeaponSlot slot = eWeaponSlot::Nose;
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
            // The cast goes across from the interface to the component, because the mount list
            // needs the game object behind it to destroy the weapon at the next change.
            mount.emplace_back(dynamic_cast<Component*>(w));
            w->LoadWeapon();
            // Tutorial weapons are mounted and loaded like the others, then emptied, so the player
            // starts without rounds in them.
            if (tutorial) w->UnloadWeapon();
        }
    }
    // Runs after an emptied mount too, so the ammo figures follow a removal as well as a fitting.
    h->RefreshAmmo();
}

void GameManager::CreateRopeCollector() {
    Helicopter* h = helicopter.get();
    // The fast rope is entry 3 of p_ropes, hence the need for at least four entries.
    if (!h || p_ropes.size() < 4 || !p_ropes[3]) return;
    Engine& engine = Engine::Instance();
    Ref<GameObject>* ropes[] = {&h->ropeSoldier1, &h->ropeSoldier2};
    Ref<GameObject>* collectors[] = {&h->ropeSoldierCollector1, &h->ropeSoldierCollector2};
    for (int i = 0; i < 2; ++i) {
        const glm::vec3 at = h->gameObject().position() - 0.8f * h->gameObject().up();
        GameObject* r = engine.templates().Instantiate(p_ropes[3], at, gameObject().rotation());
        if (!r) return;
        *ropes[i] = Ref<GameObject>(r);
        GameObject* hook = r->Find("hook");
        GameObject* hookModel = hook ? hook->Find("hookModel") : nullptr;
        // The first rope gets side 1 and the second -1, which tells the two hooks apart.
        if (ICargoHook* side = PartOf<ICargoHook>(hook)) side->SetSide(i == 0 ? 1 : -1);
        GameObject* collector = collectors[i]->get();
        // A collector the helicopter already has is reused, with its rotation reset to identity; a
        // new one is made only when there is none.
        if (collector) collector->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        else if (engine.templates().Exists("RopeCollector")) collector = engine.templates().Instantiate("RopeCollector");
        if (!collector || !hookModel) continue;
        collector->SetTag(hookModel->tag());
        collector->SetParent(hookModel, false);
        collector->SetLocalPosition({0.0f, 0.0f, 0.0f});
        *collectors[i] = Ref<GameObject>(collector);
    }
}

// ---- Sound ----

void GameManager::InitVoices() {
    // Overwrites the event pointers without releasing them, so DestroyVoices has to run first if
    // voices may already be playing, as RefreshMusic does.
    SoundManager* sm = SoundManager::Instance();
    if (sm) {
        using S = SoundManager::eSoundType;
        using A = Mission::eAmbient;
        switch (mission.AmbientType) {
            case A::Day:
                audio_ambient = sm->GetEvent(S::AMB_JungleDay);
                if (audio_ambient) audio_ambient->SetParameter("Flames", isInflames ? 1.0f : 0.0f);
                break;
            case A::Sunset: audio_ambient = sm->GetEvent(S::AMB_JungleSunset); break;
            case A::Storm:
                audio_ambient = sm->GetEvent(S::AMB_JungleRain);
                if (audio_ambient) audio_ambient->SetParameter("Thunder", 0.0f);
                break;
            // None still plays the day ambience, but leaves its Flames parameter unset.
            case A::None: audio_ambient = sm->GetEvent(S::AMB_JungleDay); break;
        }
        if (audio_ambient) audio_ambient->Start();
        audio_warfare = sm->GetEvent(S::AMB_Warfare);
        if (audio_warfare) {
            audio_warfare->SetParameter("Intensity", static_cast<float>(mission.WarfareIntensity));
            audio_warfare->Start();
        }
        const float intensity = static_cast<float>(mission.MilitaryIntensity);
        // The callback captures only the intensity and looks up the manager when it fires, so it
        // doesn't depend on this object living through the delay.
        Util::CallWithDelay(
            [intensity] {
                GameManager* gm = GameManager::Current();
                SoundManager* s = SoundManager::Instance();
                // Sound may have been switched off during the delay, and an earlier callback may
                // have started the radio already; a second start would lose the first event's
                // pointer.
                if (!gm || !s || !User::IsSoundEnabled || gm->audio_military_radio_bg) return;
                gm->audio_military_radio_bg = s->GetEvent(SoundManager::eSoundType::MilitaryRadioBG);
                if (gm->audio_military_radio_bg) {
                    gm->audio_military_radio_bg->SetParameter("Intensity", intensity);
                    gm->audio_military_radio_bg->Start();
                }
            },
            3.0f);
    }
    if (helicopter) helicopter->InitVoices();
}

void GameManager::DestroyVoices() {
    // The loop takes the addresses of the members so that it can null them; the null is what lets
    // a later radio callback start its event again.
    for (EventInstance** e : {&audio_ambient, &audio_warfare, &audio_military_radio_bg})
        if (*e) {
            (*e)->Stop(EventStopMode::Immediate);
            (*e)->Release();
            *e = nullptr;
        }
    if (helicopter) helicopter->DestroyVoices();
}

void GameManager::InitMusic() {
    // The active scene's name decides the track: exactly "Menu" gives the menu music, any other
    // scene the in-game music.
    const bool menu = Engine::Instance().activeSceneName() == "Menu";
    AudioManager::Instance().PlayBGM(menu ? AudioManager::kMusicMenu : AudioManager::kMusicIngame, false);
    musicHeld_ = true;
}

void GameManager::DestroyMusic() {
    if (audio_music) {
        audio_music->Stop(EventStopMode::Immediate);
        audio_music->Release();
        audio_music = nullptr;
    }
    // Clearing the flag lets the next RefreshMusic call InitMusic again once music is enabled.
    musicHeld_ = false;
}

void GameManager::RefreshMusic() {
    // Music that is already held is left alone, so changing only the sound setting doesn't ask for
    // the track again.
    if (!User::IsMusicEnabled) DestroyMusic();
    else if (!musicHeld_) InitMusic();
    // Voices, unlike music, are torn down and rebuilt each time, so they also restart when nothing
    // about them changed.
    DestroyVoices();
    if (User::IsSoundEnabled) InitVoices();
}

void GameManager::UpdateSoundPlacement() {
    const GameObject* cam = CGame::mainCamera();
    if (!cam) return;
    // Both beds follow the camera; without this they would stay where they were last placed as the
    // view moves.
    for (EventInstance* e : {audio_ambient, audio_warfare})
        if (e) e->Set3DPosition(cam->position());
    // The distance is capped to the range 0 to 20: a helicopter 35 units from the camera reports
    // 20, one at 12 reports 12.
    if (audio_warfare && helicopter)
        audio_warfare->SetParameter(
            "Distance", std::clamp(glm::distance(helicopter->gameObject().position(), cam->position()), 0.0f, 20.0f));
}

void GameManager::PlaySuccessCue() {
    // Attack missions get no cue, nor does a mission whose helicopter is missing or killed.
    if (!mission.IsAttackMission() && helicopter && !helicopter->IsKilled())
        if (SoundManager* sm = SoundManager::Instance()) sm->PlaySoldierSuccess();
}

void GameManager::PlayPickupSound() {
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayGUISoilderPickUp();
}

void GameManager::PlayAlarmSound() {
    // At exactly 10 the alarm still waits. This method only resets the timer, so repeated calls
    // are harmless until it has run past 10 again.
    if (State != eState::inprogress || alarmTime <= 10.0f) return;
    alarmTime = 0.0f;
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayAlarm();
}

void GameManager::PlayThunderSound() {
    // Only the storm's rain event is given a Thunder parameter at the start, so other ambiences
    // are left out.
    if (!audio_ambient || mission.AmbientType != Mission::eAmbient::Storm) return;
    audio_ambient->SetParameter("Thunder", 6.0f);
    // Drops the parameter back to 0 after the strike. The manager and its event are looked up
    // afresh, since either may be gone by then.
    Util::CallWithDelay(
        [] {
            if (GameManager* gm = GameManager::Current(); gm && gm->audio_ambient) gm->audio_ambient->SetParameter("Thunder", 0.0f);
        },
        2.0f);
}

void GameManager::ClearCameraTarget() {
    if (auto* camera = gameObject().GetComponent<CameraManager>()) camera->ResetTarget();
}

void GameManager::UpdateShotReverb() {
    if (!helicopter) return;
    // The cast filters the list: an entry that is null or doesn't implement the weapon interface
    // is passed over.
    for (Component* c : helicopter->AllWeapons())
        if (auto* w = dynamic_cast<IHeliWeapon*>(c)) w->UpdateShotReverb();
}

}  // namespace sky

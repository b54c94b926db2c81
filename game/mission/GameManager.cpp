/*
 * Carries one mission from scene start to its end state. Init picks the mission and its rules from
 * the scene index, fits a helicopter, builds the HUD and then waits until a play call moves the
 * state to inprogress. In play, OnFrame turns input into flight commands and advances the clock,
 * OnPhysicsStep applies the forces, and OnLateFrame runs the mode's late rule and the completion
 * countdown. State changes go through ChangeState, which refuses some of them and runs the entry
 * step of the new state. Save and Reset copy progress to and from MissionCheckpoints, and Reset
 * ends by entering play again.
 */
#include "game/mission/GameManager.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "core/Engine.h"
#include "core/Euler.h"
#include "core/Probes.h"
#include "core/Random.h"
#include "core/Templates.h"
#include "core/Time.h"
#include "game/helicopter/CameraManager.h"
#include "game/helicopter/ControlManager.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/IAmmo.h"
#include "game/mission/IConvoy.h"
#include "game/mission/IDefendedTargets.h"
#include "game/mission/IEnemyUnit.h"
#include "game/mission/IHeliWeapon.h"
#include "game/mission/IMissionHud.h"
#include "game/mission/IMissionRadar.h"
#include "game/mission/IMissionScreens.h"
#include "game/mission/IThunder.h"
#include "game/mission/PartLookup.h"
#include "game/profile/MissionSuccess.h"
#include "game/profile/User.h"
#include "game/rescue/Dogtag.h"
#include "game/rescue/MissionCheckpoints.h"
#include "game/root/CGame.h"
#include "game/root/GameSettings.h"
#include "game/root/Storage.h"
#include "game/root/Util.h"
#include "log/Log.h"
#include "physics/Rigidbody.h"
#include "store/KeyValueStore.h"

namespace sky {
namespace {

// Every component of the scene that implements a part's interface, in scene order.
template <class I> std::vector<Component*> ScenePartsOf(bool includeInactive = false) {
    std::vector<Component*> out;
    for (Component* c : Engine::Instance().FindObjectsOfType<Component>(includeInactive))
        if (dynamic_cast<I*>(c) && !c->isDestroying()) out.push_back(c);
    return out;
}


}  // namespace

Mission GameManager::GameSettings_DebugMission() { return GameSettings::GetMissionByApplevel(eApplicationLevel::missionDEBUG); }

// Yields nullptr both when no controller is registered and when the registered one is of another
// class.
GameManager* GameManager::Current() { return dynamic_cast<GameManager*>(CGame::gameManager.get()); }


// Looked up on each call instead of cached, so the result follows hudObject. It is nullptr until
// InitHUD has made the HUD, which is why callers test it.
IMissionHud* GameManager::Hud() const { return PartOf<IMissionHud>(hudObject); }
IMissionRadar* GameManager::Radar() const {
    IMissionHud* h = Hud();
    return h ? h->Radar() : nullptr;
}
IMissionScreens* GameManager::Screens() { return PartOf<IMissionScreens>(CGame::popupLayer); }
IThunder* GameManager::Thunder() const { return PartOf<IThunder>(thunder); }
IDefendedTargets* GameManager::DefendedTargets() const { return PartOf<IDefendedTargets>(toBeDefended); }
IConvoy* GameManager::EnemyConvoy(int index) const {
    // A negative or past-the-end index gives nullptr instead of reading outside the list, so a
    // caller can step next_EnemyConvoy past the last convoy and test the result.
    return index >= 0 && index < static_cast<int>(enemiConvoys.size()) ? PartOf<IConvoy>(enemiConvoys[index]) : nullptr;
}
IConvoy* GameManager::TargetConvoy(int index) const {
    return index >= 0 && index < static_cast<int>(targetConvoys.size()) ? PartOf<IConvoy>(targetConvoys[index]) : nullptr;
}

bool GameManager::IsTutorialMission() const {
    return Engine::Instance().activeSceneIndex() == static_cast<int>(eApplicationLevel::tutorial);
}

void GameManager::OnCreate() {
    SaveableObject::OnCreate();
    PublishProbes();
}

// ---- Start of the scene ----

void GameManager::Init() {
    // Must be taken before play starts, since EnterInProgress overwrites maxWindSpeed with a
    // scaled value.
    baseMaxWindSpeed_ = maxWindSpeed;
    User::gamestartend = true;
    safeZones.clear();
    allcheckp = 0;
    for (Component* c : ScenePartsOf<SafeZone>()) {
        // The static_cast is valid because ScenePartsOf kept only components whose dynamic_cast to
        // SafeZone succeeded.
        auto* z = static_cast<SafeZone*>(c);
        safeZones.emplace_back(z);
        // Both the tag and the flag are required. This total is what AllCheckpointAchi compares
        // with touchedcheckp, so a zone counted here that can never report a touch would put the
        // achievement out of reach.
        if (z->gameObject().CompareTag("Checkpoint") && z->isCheckpoint) ++allcheckp;
    }
    touchedcheckp = 0;
    // Above the 10 second gap that PlayAlarmSound demands, so the first alarm of a mission can
    // sound at once.
    alarmTime = 100.0f;

    // Has to come before the objective and HUD steps below: they call through rules_ without a
    // null test, and SetMission is what creates it.
    SetMission(GameSettings::GetMissionByApplevel(static_cast<eApplicationLevel>(Engine::Instance().activeSceneIndex())));
    InitVoices();
    InitMusic();
    State = eState::waitToStart;

    if (ControlManager::isAndroid()) flight.deviceID = ControlManager::IsControllerConnected() ? 2 : 0;
    else flight.deviceID = 1;
    CGame::SetIsMultiTouchEnabled(true);

    using T = HelicopterInfo::eType;
    // The tutorial keeps this type and leaves User::ActHelicopterType untouched; other missions
    // choose by purpose and store their choice in the profile.
    T type = T::Hind;
    if (!IsTutorialMission()) {
        const auto purpose = mission.IsAttackMission() ? HelicopterInfo::ePurpose::Attack : HelicopterInfo::ePurpose::Cargo;
        const HelicopterInfo* info = GameSettings::SelectLastUnlockedHeliOfType(purpose, User::ActLevel);
        // Sokol is the fallback when no unlocked helicopter suits the mission's purpose at the
        // player's level.
        type = info ? info->Type : T::Sokol;
        User::ActHelicopterType = type;
    }
    ChangeHelicopter(type);

    // Reset to "none", not to an empty list. FindObjectives fills what the mode uses, and an
    // optional it leaves alone still says that the mode has no such goal.
    soldiers.reset();
    enemies.reset();
    buildingSites.clear();
    rules_->FindObjectives(*this);
    // Needed before the goal and seat maximums, because Hud() finds nothing until the HUD object
    // exists.
    InitHUD();
    rules_->SetGoalMaximum(*this);
    if (IMissionHud* hud = Hud()) {
        hud->SetOnBoardMax(rules_->OnBoardMaximum(*this));
        hud->ShowOnBoard(0);
    }
    isHeliAlive = true;
    flight.ClearCommands();

    // The thunder object is what makes a scene a storm scene. It hangs on the camera, 2 up and 5
    // along z, so it travels with the view; a scene without it gets full light and no wind
    // schedule.
    if (GameObject* t = thunder.get()) {
        if (GameObject* cam = CGame::mainCamera()) {
            t->SetParent(cam, false);
            t->SetLocalPosition({0.0f, 2.0f, 5.0f});
        }
        flight.ScheduleFirstWind();
    } else if (CGame* root = CGame::Instance.get()) {
        root->SetLightIntensity(1.0f);
    }
    PlaceDogtags();
    // The debug range (level 99) is no place on the map to come back to.
    if (mission.Level <= GameSettings::MissionCount()) User::LastLevelPlayed = std::max(mission.Level, 2);
}

// The HUD becomes a child of the controller and stays hidden until play begins. If there is no
// template, or it cannot be instantiated, hudObject stays empty and the mission runs without a
// HUD.
void GameManager::InitHUD() {
    if (!p_HUD) return;
    GameObject* h = Engine::Instance().templates().Instantiate(p_HUD.name, &gameObject());
    if (!h) return;
    hudObject = Ref<GameObject>(h);
    if (IMissionHud* hud = Hud()) hud->Init();
    ShowHud(false);
}

void GameManager::ShowHud(bool show) {
    if (GameObject* h = hudObject.get()) h->SetActive(show);
}

// Chooses which dogtags appear: the places not yet collected on this level, thinned at random
// until collected and shown together make at most 5. With 8 places and 2 collected, 6 are
// candidates, 3 are allowed, and 3 random ones are dropped.
void GameManager::PlaceDogtags() {
    currentDogtagPlaces.clear();
    std::set<int> collected;
    for (const DogtagData& d : User::dogtagData)
        if (d.level == mission.Level) collected.insert(d.places.begin(), d.places.end());
    const KeyValueStore* store = User::Store();
    // In this mode the collected set is emptied and the limit is skipped, so each place becomes a
    // candidate again. Without a store the normal choice applies.
    const bool showAll = store && store->GetInt("S_A_D", 0) == kShowAllDogtagsCode;
    if (showAll) collected.clear();
    for (int i = 0; i < static_cast<int>(dogtagPlaces.size()); ++i)
        if (!collected.count(i)) currentDogtagPlaces.push_back(i);
    if (!showAll) {
        // The clamp comes before the cast to an unsigned type: with 7 collected, 5 - 7 = -2 would
        // turn into a huge limit, whereas the clamp gives 0.
        const std::size_t allowed = static_cast<std::size_t>(std::max(0, 5 - static_cast<int>(collected.size())));
        while (currentDogtagPlaces.size() > allowed)
            currentDogtagPlaces.erase(currentDogtagPlaces.begin() + Random::Range(0, static_cast<int>(currentDogtagPlaces.size())));
    }
    const Storage* storage = Storage::Instance.get();
    // Leaving here keeps the chosen indices in currentDogtagPlaces although no tag was created.
    if (!storage || !storage->p_dogtag) return;
    for (int index : currentDogtagPlaces) {
        GameObject* place = dogtagPlaces[index].get();
        if (!place) continue;
        GameObject* tag = Engine::Instance().templates().Instantiate(storage->p_dogtag.name, place);
        if (!tag) continue;
        tag->SetLocalPosition({0.0f, 0.0f, 0.0f});
        // The tag is given its index in dogtagPlaces, the same numbering that the collected places
        // are matched against above. Reordering the scene's list would therefore shift what
        // existing profiles count as collected.
        if (auto* d = tag->GetComponent<Dogtag>()) d->SetPlace(index, mission.Level);
    }
}

// ---- State machine ----

void GameManager::PlayFromHangar() { PlayFromHangar(User::ActHelicopterType); }

// The order matters: the helicopter is replaced first, then the profile's weapons are fitted to
// it, and only then does play start, so that EnterInProgress collects the ammunition types of the
// final weapons.
void GameManager::PlayFromHangar(HelicopterInfo::eType type) {
    ResetHelicopterForStart(type);
    // A start on the scene's first frame (the command line's autostart) comes before the root
    // has read the profile; the weapons are the profile's all the same.
    if (!User::started) {
        User::Load();
        User::started = true;
    }
    fitting.FitProfileWeapons();
    // The hangar showed the cabin's seats; play counts what this mission carries (one crate on the hook).
    if (IMissionHud* hud = Hud()) hud->SetOnBoardMax(rules_->OnBoardMaximum(*this));
    User::SetLifes(User::MaxLifes);
    if (!disableHUD) ShowHud(true);
    ChangeState(eState::inprogress);
    StartGame();
}

// Plays with the helicopter Init fitted; unlike PlayFromHangar, it neither fits profile weapons
// nor refills the lives.
void GameManager::StartTutorialPlay() {
    if (!disableHUD) ShowHud(true);
    if (IMissionHud* hud = Hud()) hud->CollectAmmoTypes();
    ChangeState(eState::inprogress);
}

// Swaps the rules together with the record so that both agree on the mode. Until the first call,
// rules_ is null while mission already holds the debug record.
void GameManager::SetMission(const Mission& record) {
    mission = record;
    rules_ = MissionRules::ForMode(record.Mode);
}

// The cause is stored before the state change because EnterFailed copies it into the result.
void GameManager::Fail(eDeathType cause) {
    deathType = cause;
    ChangeState(eState::failed);
}

void GameManager::ChangeState(eState newState) {
    // An end state only ends a mission in play, so the first one of a frame wins.
    if ((newState == eState::success || newState == eState::failed) && State != eState::inprogress) return;
    // Success is final, while failed to inprogress is allowed: that is the path a continue takes
    // through Reset.
    if (newState == eState::inprogress && State == eState::success) return;
    // Assigned before the entry step runs, so code called from there already sees the new state.
    // Entering inprogress while in play is not filtered out and repeats its entry step.
    State = newState;
    switch (newState) {
        case eState::inprogress: EnterInProgress(); break;
        case eState::success: EnterSuccess(); break;
        case eState::failed: EnterFailed(); break;
        case eState::waitToStart: break;
    }
}

// Runs on the first start and again after each checkpoint reload, so what it does must bear
// repeating.
void GameManager::EnterInProgress() {
    IMissionHud* hud = Hud();
    if (hud) hud->ShowGoal(saved);
    if (rules_) rules_->EnterPlay(*this);
    if (hud) {
        hud->CollectAmmoTypes();
        hud->ShowOnBoard(onHeli);
        hud->ShowCoins();
    }
    // From the scene's own value, so entering again after a continue does not shrink it again.
    const bool moonpod = helicopter && helicopter->Type == HelicopterInfo::eType::Moonpod;
    // A Moonpod in a scene with 1000 gets about 133. Scaling maxWindSpeed itself would leave about
    // 18 after one continue.
    maxWindSpeed = baseMaxWindSpeed_ * (moonpod ? 0.13333333f : 1.0f);
}

void GameManager::EnterSuccess() {
    if (IMissionScreens* s = Screens()) s->CloseTutorialPopup();
    ShowHud(false);
    const CGame* root = CGame::Instance.get();
    // Apply works out the outcome that fills the result below; 0.25 stands in as the reward
    // multiplier when there is no root object.
    const MissionSuccess::Outcome out =
        MissionSuccess::Apply(mission, elapsedTime, continues, collectedCoins, root ? root->MissionRewardMultiplier : 0.25f);
    result = Result{};
    result.mission = mission;
    result.ElapsedTime = elapsedTime;
    result.BestTime = out.bestTime;
    result.rewardStars = out.rewardStars;
    result.coins = static_cast<float>(out.coins);
    result.completedBefore = out.completedBefore;
    if (IMissionHud* hud = Hud()) hud->EmptyAmmoAchi();
    DestroyMusic();
    const bool tutorial = IsTutorialMission();
    const Result r = result;
    // The lambda runs a second later, so it holds its own copy of the result and no pointer to the
    // controller, which may be gone by then. Screens() is static and is asked again at that
    // moment.
    Util::CallWithDelay(
        [r, tutorial] {
            IMissionScreens* s = Screens();
            if (!s) return;
            if (tutorial) s->ShowTutorialSuccessGUI(r);
            else s->ShowMissionCompletedGUI(r);
        },
        1.0f);
}

void GameManager::EnterFailed() {
    if (IMissionScreens* s = Screens()) s->CloseTutorialPopup();
    // Records the height at the moment of failure, before the delayed screen appears.
    flight.HoldAtFailure();
    ShowHud(false);
    result = Result{};
    result.mission = mission;
    result.deathType = deathType;
    User::gamestartend = true;
    DestroyMusic();
    const Result r = result;
    Util::CallWithDelay(
        [r] {
            IMissionScreens* s = Screens();
            if (!s) return;
            s->ShowMissionFailedGUI(r);
            // Lives are read when the delay ends, not when the mission failed, so a change during
            // that second counts.
            if (User::askedForNotification && User::Lifes() <= 0) s->ShowNotificationGUI();
        },
        1.0f);
}

// ---- Per frame ----

void GameManager::OnFrame() {
    if (State == eState::inprogress) {
        // Pauses the whole frame step, clock and sound placement included. BeginCheckpointReload
        // sets 5, which counts 4, 3, 2, 1 over four skipped frames; the fifth reaches 0 and runs
        // normally.
        unableControl = std::max(unableControl - 1, 0);
        if (unableControl > 0) return;
    }
    const IMissionScreens* screens = Screens();
    // An open popup or checkpoint panel stops commands, wind, heading and both timers, while sound
    // placement continues.
    const bool blocked = screens && (screens->IsWaitPopupOpen() || screens->IsCheckpointPanelShowing());
    if (!blocked && State == eState::inprogress) {
        flight.ReadCommands();
        // Catches values written directly, for instance by RestoreHealth, before the HUD shows the
        // ratio.
        health = std::clamp(health, 0.0f, maxHealth);
        if (IsStormScene()) flight.UpdateWind();
        if (IMissionHud* hud = Hud()) {
            hud->ShowHealth(LifeRatio());
            // The clock text is refreshed only when the whole second changes: going from 12.99 to
            // 13.01 updates it, 13.01 to 13.03 does not.
            if (static_cast<int>(elapsedTime) != elapsedseconds) {
                hud->ShowTime(elapsedTime);
                elapsedseconds = static_cast<int>(elapsedTime);
            }
            if (elapsedTime >= 5.0f) hud->HideControlButtons();
            if (rules_) rules_->UpdateHud(*this, *hud);
        }
        elapsedTime += Time::deltaTime();
        alarmTime += Time::deltaTime();
    }
    sound.UpdatePlacement();
    if (!blocked && State == eState::inprogress) flight.ReadHeading();
}

void GameManager::OnLateFrame() {
    // Reopens the once-per-frame gate of IsMissionCompleted, so its countdown can take one more
    // step.
    frame = 0;
    ++frames;
    if (State == eState::inprogress) {
        if (rules_) rules_->ApplyLateRule(*this);
        UpdateThunder();
        // The number on board is recounted on every tenth late frame, so onHeli can lag a few
        // frames behind the helicopter.
        if (frames > 9) {
            onHeli = helicopter ? helicopter->NumberOfSoldiersAndCargoCarried() : 0;
            if (IMissionHud* hud = Hud()) hud->ShowOnBoard(onHeli);
            frames = 0;
        }
        UpdateRadarMode();
    }
    // Only ever sets the flag here: once cleared, it returns to true when the helicopter has
    // landed again.
    if (!flight.takeOff) flight.takeOff = landed();
}

// Tests the rule's condition alone, without countdown or side effects. IsMissionCompleted, which
// differs only in its first letter, also runs the timer and plays the cue.
bool GameManager::isMissionCompleted() const { return State == eState::inprogress && rules_ && rules_->IsComplete(*this); }

// The condition must hold for missionCompleteTimer seconds in total, 2 at the start. The frame
// flag lets only the first call in a frame subtract time, so further callers do not speed it up.
// If the condition lapses, the time left is kept: after 1.2 seconds, 0.8 remain for the next
// attempt.
bool GameManager::IsMissionCompleted() {
    if (!isMissionCompleted()) return false;
    if (frame == 0) {
        missionCompleteTimer -= Time::deltaTime();
        frame = 1;
    }
    if (missionCompleteTimer > 0.0f) return false;
    sound.PlaySuccessCue();
    return true;
}

void GameManager::UpdateRadarMode() {
    IMissionRadar* radar = Radar();
    // Called even when there is no radar, because this call is what drives the completion
    // countdown each late frame.
    const bool completed = IsMissionCompleted();
    if (!radar) {
        missionCompleted = completed;
        return;
    }
    // Highlight and mode are touched only when completion changes. The change works both ways: if
    // the condition lapses, the base zones lose their highlight and the radar returns to targets.
    if (completed == missionCompleted) {
        if (!missionCompleted && rules_) rules_->ShowProgress(*this, *radar);
        return;
    }
    missionCompleted = completed;
    for (const Ref<SafeZone>& z : safeZones)
        if (z && z->gameObject().CompareTag("BaseZone")) radar->HighLight(z->gameObject(), completed);
    radar->SetMode(completed ? eRadarMode::eRM_ShowLandingZone : eRadarMode::eRM_ShowTargets);
}

void GameManager::UpdateThunder() {
    GameObject* t = thunder.get();
    if (!t) return;
    glm::vec3 lp = t->localPosition();
    // Shifts against the wind by a thousandth of its speed: at 500 the object sits at x = -0.5.
    lp.x = -flight.windSpeed * 0.001f;
    t->SetLocalPosition(lp);
    const IThunder* th = Thunder();
    const float degrees = flight.windSpeed * 0.1f;
    // Sand multiplies from the left and so turns about the world's vertical axis; otherwise the
    // turn is multiplied from the right, about the object's own z axis. A wind of 50 gives 5
    // degrees per late frame.
    if (th && th->Sand()) t->SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) * t->rotation());
    else t->SetLocalRotation(t->localRotation() * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
}

// ---- Reports ----

void GameManager::SoldierOnHeli() {
    if (IMissionHud* hud = Hud()) hud->ShowOnBoard(onHeli);
    ClearCameraTarget();
    sound.PlayPickup();
    // A pickup while hovering adds to a separate profile counter.
    if (helicopter && !helicopter->isLanded) User::SetPickedUpSoldiersWithoutLanding(User::PickedUpSoldiersWithoutLanding() + 1);
}

void GameManager::SoldierSaved(GameObject& /*soldier*/) {
    ++saved;
    if (IMissionHud* hud = Hud()) {
        hud->ShowOnBoard(onHeli);
        hud->ShowGoal(saved);
    }
    User::SetSavedSoldiers(User::SavedSoldiers() + 1);
}

void GameManager::CargoOnHeli() {
    if (IMissionHud* hud = Hud()) hud->ShowOnBoard(onHeli);
    ClearCameraTarget();
}

void GameManager::CargoSaved() {
    // Cargo and soldiers share this counter, so the goal display shows their sum.
    ++saved;
    if (IMissionHud* hud = Hud()) {
        hud->ShowOnBoard(onHeli);
        hud->ShowGoal(saved);
    }
}

void GameManager::EnemyDestroyed(IEnemyUnit& unit) {
    // The rules run before the increment, so they see destroyedEnemies without this unit.
    if (rules_) rules_->EnemyDestroyed(*this, unit);
    ++destroyedEnemies;
}

void GameManager::EnemyDestroyedConvoyVehicle(GameObject& vehicle) {
    if (rules_) rules_->ConvoyVehicleDestroyed(*this, vehicle);
}

void GameManager::InSafeZone(bool inside, SafeZone* zone) {
    isInSafeZone = inside;
    // On leaving, the zone argument is ignored and the current zone is cleared.
    currentSafeZone = inside ? Ref<SafeZone>(zone) : Ref<SafeZone>();
}

// Erasing closes the gap, so the crates behind it move up one place. A crate that is not in the
// list changes nothing.
void GameManager::CargoBuilt(GameObject& crate) { std::erase(cargos, Ref<GameObject>(&crate)); }

void GameManager::CheckpointTouched() {
    ++touchedcheckp;
    AllCheckpointAchi();
}

// Must stay in step with Reset: a value saved here returns only if Reset reads it back. The cargo
// list is copied as references, so it records which crates were listed, not their condition.
void GameManager::Save() {
    using C = MissionCheckpoints;
    C::saved_elapsedTime = elapsedTime;
    C::saved_saved = saved;
    C::saved_destroyed = destroyed;
    C::saved_next_EnemyConvoy = next_EnemyConvoy;
    C::saved_onHeli = onHeli;
    C::saved_MissionComplete = missionComplete;
    C::saved_coins = collectedCoins;
    C::saved_user_csoins = User::coins;
    C::saved_ExtraAmmo = ExtraAmmoMultiplier;
    C::saved_cargos = cargos;
    C::saved_heliCaveIDs = helicopter ? helicopter->caveIDs : std::vector<int>{};
}

void GameManager::Reset() {
    using C = MissionCheckpoints;
    onHeli = C::saved_onHeli;
    elapsedTime = C::saved_elapsedTime;
    saved = C::saved_saved;
    destroyed = C::saved_destroyed;
    next_EnemyConvoy = C::saved_next_EnemyConvoy;
    missionComplete = C::saved_MissionComplete;
    collectedCoins = C::saved_coins;
    // The profile's coins go back too, so coins gained after the checkpoint are not kept on top of
    // those collected again.
    User::coins = C::saved_user_csoins;
    ExtraAmmoMultiplier = C::saved_ExtraAmmo;
    cargos = C::saved_cargos;
    C::ShowSavedCargo();
    C::ResetRopes(*this);
    // A reload restarts the full completion countdown, whatever had already run off.
    missionCompleteTimer = 2.0f;
    if (helicopter) helicopter->caveIDs = C::saved_heliCaveIDs;
    // Comes last because EnterInProgress shows the saved and on-board counts, which must be
    // restored by then.
    ChangeState(eState::inprogress);
}

void GameManager::BeginCheckpointReload() {
    unableControl = 5;
    // The count reaches MissionSuccess::Apply if the mission is won later.
    ++continues;
}

void GameManager::DiscardHelicopter() {
    Helicopter* old = helicopter.get();
    if (!old) return;
    // Fetched while the helicopter still exists, since the wreck is reached through it.
    GameObject* wreck = old->destroyed.get();
    // Out of the world at once, so nothing of it flies on until the end of the frame.
    old->gameObject().SetActive(false);
    Engine::Instance().Destroy(&old->gameObject());
    // Only a wreck standing on its own is destroyed here; one with a parent is left to that
    // parent.
    if (wreck && !wreck->parent()) Engine::Instance().Destroy(wreck);
    helicopter.reset();
}

void GameManager::AllCheckpointAchi() {
    if (touchedcheckp == allcheckp) User::SetAllCheckpoints(mission.Level, true);
}

void GameManager::AddHealth(float plus) {
    // Blocks changes in both directions, so neither damage (a negative plus) nor repair has an
    // effect. Otherwise the sum is held in range: 90 + 20 with a maximum of 100 gives 100.
    if (infiniteLives) return;
    health = std::clamp(health + plus, 0.0f, maxHealth);
}

void GameManager::PlayAlarmSound() {
    // Alarms are at least 10 seconds of play apart; alarmTime stands still while a popup blocks
    // the frame.
    if (State != eState::inprogress || alarmTime <= 10.0f) return;
    alarmTime = 0.0f;
    sound.PlayAlarm();
}

void GameManager::AddAmmo(Component* ammo) {
    const IAmmo* a = dynamic_cast<IAmmo*>(ammo);
    if (!a) return;
    // Each piece of ammunition goes into the general list, and enemy shots and rockets also into a
    // list of their own.
    ammos.emplace_back(ammo);
    if (a->AmmoType() == WeaponInfo::eType::Enemy_Shot) enemyAmmos.emplace_back(ammo);
    if (a->AmmoType() == WeaponInfo::eType::Enemy_Rocket) enemyRocketAmmos.emplace_back(ammo);
}

void GameManager::RemoveAmmo(Component* ammo) {
    const Ref<Component> r(ammo);
    // Searches all three lists without asking the type, so the caller need not know where AddAmmo
    // put it.
    for (auto* list : {&ammos, &enemyAmmos, &enemyRocketAmmos}) list->erase(std::remove(list->begin(), list->end(), r), list->end());
}

void GameManager::EnterCave() {
    // Set before the two reverb updates, so anything they read from the controller is already
    // current.
    isInCave = true;
    if (helicopter) helicopter->UpdateRotorReverb();
    UpdateShotReverb();
}

void GameManager::ExitCave() {
    isInCave = false;
    if (helicopter) helicopter->UpdateRotorReverb();
    UpdateShotReverb();
}

// ---- Queries ----

bool GameManager::isInBaseZone() const {
    // Being over the base is not enough: landed() also asks for no command and almost no motion.
    return currentSafeZone && currentSafeZone->gameObject().CompareTag("BaseZone") && landed();
}

void GameManager::CreateCoins(int coinNum, GameObject* parent) {
    if (coinNum <= 0) return;
    const Storage* storage = Storage::Instance.get();
    const std::string name = storage && storage->p_coin ? storage->p_coin.name : std::string("coin");
    for (int i = 0; i < coinNum; ++i) {
        GameObject* c = Engine::Instance().templates().Instantiate(name, parent);
        // Stops at the first failure, since the remaining coins would use the same template.
        if (!c) return;
        c->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        c->SetLocalPosition({0.0f, 1.0f, 0.0f});
    }
}

// ---- Trace ----

void GameManager::PublishProbes() {
    // Probes are given functions, not values, so each reading reflects the controller's state at
    // that moment.
    Probes::Publish("state", *this, [this] { return nlohmann::json(StateName(State)); });
    Probes::Publish("heli", *this, [this]() -> nlohmann::json {
        const Helicopter* h = helicopter.get();
        if (!h) return nullptr;
        const glm::vec3 p = h->gameObject().position();
        const Rigidbody* rb = h->rigidbody();
        const glm::vec3 v = rb ? rb->velocity() : glm::vec3(0.0f);
        const GameObject* pl = h->playable.get();
        const auto typeName = HelicopterInfo::TypeName(static_cast<int>(h->Type));
        return {{"type", typeName ? std::string(*typeName) : std::string("?")},
                {"x", p.x}, {"y", p.y}, {"z", p.z}, {"vx", v.x}, {"vy", v.y},
                {"roll", flight.Roll()},
                {"yaw", pl ? Util::AngleDiffFromZero(EulerFromQuat(pl->localRotation()).y) : 0.0f},
                {"health", health}, {"maxHealth", maxHealth}, {"isLanded", h->isLanded},
                {"altitude", h->altitude}, {"isKilled", h->IsKilled()}};
    });
    // Despite its name, this helper also publishes booleans and strings; the getter's return type
    // decides the JSON type.
    auto number = [this](const char* key, auto getter) {
        Probes::Publish(key, *this, [getter]() { return nlohmann::json(getter()); });
    };
    number("xF", [this] { return flight.xF; });
    number("yF", [this] { return flight.yF; });
    number("yForce", [this] { return flight.yForce; });
    number("goalX", [this] { return flight.goalX; });
    number("X", [this] { return flight.X; });
    number("landed", [this] { return landed(); });
    number("deathType", [this] { return std::string(DeathTypeName(deathType)); });
    number("elapsedTime", [this] { return elapsedTime; });
    number("onHeli", [this] { return onHeli; });
    number("saved", [this] { return saved; });
    number("destroyed", [this] { return destroyed; });
    number("mode", [this] { return rules_ ? Mission::ModeName(rules_->mode()) : std::string(); });
}

void GameManager::ClearCameraTarget() {
    if (auto* camera = gameObject().GetComponent<CameraManager>()) camera->ResetTarget();
}

void GameManager::UpdateShotReverb() {
    if (!helicopter) return;
    for (Component* c : helicopter->AllWeapons())
        if (auto* w = dynamic_cast<IHeliWeapon*>(c)) w->UpdateShotReverb();
}

// Commands are read per frame and kept in the flight model, so several physics steps in a row may
// use the same command.
void GameManager::OnPhysicsStep() { flight.ApplyForces(); }

// Music may already have been destroyed by an end state, so DestroyMusic has to bear a second
// call.
void GameManager::OnDisable() {
    DestroyVoices();
    DestroyMusic();
}

}  // namespace sky

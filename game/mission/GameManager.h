#pragma once
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "core/FieldCodec.h"
#include "core/Ref.h"
#include "game/mission/FlightModel.h"
#include "game/mission/GameTypesMission.h"
#include "game/mission/HelicopterFitting.h"
#include "game/mission/MissionRules.h"
#include "game/mission/MissionSound.h"
#include "game/mission/Result.h"
#include "game/mission/SaveableObject.h"
#include "game/rescue/SafeZone.h"
#include "game/root/HelicopterInfo.h"
#include "game/root/IMissionController.h"
#include "game/root/Mission.h"
#include "game/root/WeaponInfo.h"

namespace sky {

class Helicopter;
class IConvoy;
class IDefendedTargets;
class IEnemyUnit;
class IMissionHud;
class IMissionRadar;
class IMissionScreens;
class IThunder;
class TypeRegistry;

// The mission controller on "/GameManager": state machine, counters and reports. It owns the
// rules of the mission's mode, the flight model, the fitting of the player's helicopter and
// the mission's sound.
class GameManager : public SaveableObject, public IMissionController {
public:
    // ---- Scene data ----
    cMode control = cMode::Tap;
    float maxWindSpeed = 1000.0f;
    float minWindChangeTime = 3.0f;
    float maxWindChangeTime = 5.0f;
    float WindTurnSpeed = 3.0f;
    TemplateRef p_HUD;
    std::vector<TemplateRef> p_ropes;
    std::vector<Ref<GameObject>> cargos;
    Ref<GameObject> cargoStartPoint;  // a marker at the base where build crates wait their turn
    std::vector<Ref<GameObject>> dogtagPlaces;
    std::vector<Ref<GameObject>> enemiConvoys;
    std::vector<Ref<GameObject>> targetConvoys;
    Ref<GameObject> thunder;
    std::vector<Ref<GameObject>> flag;
    std::vector<Ref<GameObject>> flagPos;
    int ExtraAmmoPrice = 300;
    float ExtraAmmoMultiplier = 1.0f;

    static inline bool infiniteLives = false;
    static inline bool disableHUD = false;
    // The persistent-store value under "S_A_D" that shows every dogtag.
    static constexpr int kShowAllDogtagsCode = 731;

    // ---- Mission state ----
    eState State = eState::waitToStart;
    Mission mission = GameSettings_DebugMission();
    Ref<Helicopter> helicopter;
    bool isHeliAlive = false;
    eDeathType deathType = eDeathType::none;
    int continues = 0;
    float elapsedTime = 0.0f;
    int elapsedseconds = 0;
    bool missionComplete = false;
    bool missionCompleted = false;
    float missionCompleteTimer = 2.0f;
    int frame = 0;
    int frames = 0;
    int unableControl = 0;
    Result result;

    // ---- Counters ----
    int onHeli = 0;
    int saved = 0;
    int destroyed = 0;
    int destroyedEnemies = 0;
    float health = 0.0f;
    float maxHealth = 0.0f;
    int allcheckp = 0;
    int touchedcheckp = 0;

    // ---- Objectives found at start ----
    std::optional<std::vector<Ref<GameObject>>> soldiers;  // none: the mode has no delivery goal
    std::optional<std::vector<Ref<Component>>> enemies;    // IEnemyUnit components
    int next_EnemyConvoy = 0;
    Ref<Component> toBeDefended;
    std::vector<Ref<GameObject>> buildingSites;
    std::vector<Ref<SafeZone>> safeZones;
    Ref<SafeZone> currentSafeZone;
    bool isInSafeZone = false;
    std::vector<int> currentDogtagPlaces;

    // ---- Presentation and environment ----
    Ref<GameObject> hudObject;
    bool isInTunnel = false;
    bool isInCave = false;
    bool isInflames = false;
    float alarmTime = 100.0f;
    std::vector<Ref<Component>> ammos, enemyAmmos, enemyRocketAmmos;  // IAmmo components
    Ref<GameObject> rope;
    glm::vec3 checkPoint{0.0f};
    int collectedCoins = 0;

    // ---- Owned parts ----
    FlightModel flight{*this};
    HelicopterFitting fitting{*this};
    MissionSound sound{*this};

    // The scene's controller, or nullptr.
    static GameManager* Current();

    // ---- IMissionController ----
    void Init() override;
    bool IsInProgress() const override { return State == eState::inprogress; }
    bool IsTutorialMission() const override;
    void DestroyMusic() override { sound.DestroyMusic(); }
    void StartTutorialPlay() override;

    // The hangar's play action: fit the chosen helicopter and weapons, fill up, play.
    void PlayFromHangar() override;
    // The same with the hangar's chosen type, which a helicopter won with dogtags may be.
    void PlayFromHangar(HelicopterInfo::eType type);
    void ChangeState(eState newState);
    // Records the cause and fails the mission (only a mission in play can fail).
    void Fail(eDeathType cause);
    // The mission record and the rules of its mode; Init takes the scene's own.
    void SetMission(const Mission& record);
    const MissionRules* rules() const { return rules_.get(); }
    void ShowHud(bool show);
    void StartGame() {}
    void ShowInterstitial(bool /*anyway*/) {}

    // ---- Fitting ----
    void ChangeHelicopter(HelicopterInfo::eType type) { fitting.ChangeHelicopter(type); }
    void ResetHelicopterForStart(HelicopterInfo::eType type) { fitting.ResetHelicopterForStart(type); }
    void ChangeWeapon(WeaponInfo::eType type) { fitting.ChangeWeapon(type); }
    void ChangeWingInnerWeapon(WeaponInfo::eType type) { fitting.ChangeWingInnerWeapon(type); }
    void ChangeWingMiddleWeapon(WeaponInfo::eType type) { fitting.ChangeWingMiddleWeapon(type); }
    void ChangeWingOuterWeapon(WeaponInfo::eType type) { fitting.ChangeWingOuterWeapon(type); }
    void CreateRopeCollector() { fitting.CreateRopeCollector(); }

    // ---- Sound ----
    void InitVoices() { sound.InitVoices(); }
    void DestroyVoices() { sound.DestroyVoices(); }
    void InitMusic() { sound.InitMusic(); }
    void RefreshMusic() { sound.RefreshMusic(); }

    // ---- Reports ----
    void SoldierOnHeli();
    void SoldierSaved(GameObject& soldier);
    void CargoOnHeli();
    void CargoSaved();
    void EnemyDestroyed(IEnemyUnit& unit);
    void EnemyDestroyedConvoyVehicle(GameObject& vehicle);
    void InSafeZone(bool inside, SafeZone* zone);
    void InBaseZone(bool /*inside*/) {}
    void AllCheckpointAchi();
    void AddHealth(float plus);
    void AddAmmo(Component* ammo);
    void RemoveAmmo(Component* ammo);
    void PlayAlarmSound();
    void PlayThunderSound() { sound.PlayThunder(); }
    void EnterCave();
    void ExitCave();
    void EnterFlames() { isInflames = true; }
    void ExitFlames() { isInflames = false; }
    // The helicopter body finds a roof over it, or none.
    void SetInTunnel(bool inside) { isInTunnel = inside; }
    // A build site took its crate: the next cargo item becomes the goal.
    void CargoBuilt(GameObject& crate);
    // A checkpoint zone was reached for the first time.
    void CheckpointTouched();
    // A checkpoint zone refilled the weapons: the bought extra ammunition is spent.
    void ResetExtraAmmo() { ExtraAmmoMultiplier = 1.0f; }

    // ---- Checkpoints ----
    void Save() override;
    void Reset() override;
    // Where the helicopter reappears after a reload.
    void SetCheckpoint(const glm::vec3& at) { checkPoint = at; }
    // A reload from the last checkpoint starts: control pauses a few frames and it counts as a continue.
    void BeginCheckpointReload();
    // The helicopter is back in play.
    void Revive() { isHeliAlive = true; }
    void ClearCommands() { flight.ClearCommands(); }
    // Faces a heading at once, without turning.
    void FaceHeading(float heading) { flight.FaceHeading(heading); }
    void RestoreHealth(float value) { health = value; }
    // The helicopter is taken away without a replacement (a continue fits a new one).
    void DiscardHelicopter();
    void ClearOnBoard() { onHeli = 0; }

    // ---- Queries ----
    bool landed() const { return flight.landed(); }
    bool isInBaseZone() const;
    float LifeRatio() const { return maxHealth > 0.0f ? health / maxHealth : 0.0f; }
    SafeZone* GetCurrentSafeZone() const { return currentSafeZone.get(); }
    int CollectedCoins() const { return collectedCoins; }
    void SetCollectedCoins(int value) { collectedCoins = value; }
    bool IsMissionCompleted();
    bool isMissionCompleted() const;
    glm::vec3 ControllerForce() const { return flight.ControllerForce(); }
    bool IsStormScene() const { return static_cast<bool>(thunder); }
    float BaseMaxWindSpeed() const { return baseMaxWindSpeed_; }

    // ---- Tutorial ----
    void SetAutoTurn(bool value) { flight.autoTurn = value; }
    void SetValidDirection(float value) { flight.validDirection = value; }
    float GetValidDirection() const { return flight.validDirection; }
    bool GetDirectionChanged() const { return flight.directionChanged; }
    float GetHeliGoalDirection() const { return flight.goalX; }

    static void CreateCoins(int coinNum, GameObject* parent);

    // The objects the controller reaches through the interfaces their parts implement.
    IMissionHud* Hud() const;
    IMissionRadar* Radar() const;
    static IMissionScreens* Screens();
    IThunder* Thunder() const;
    IDefendedTargets* DefendedTargets() const;
    IConvoy* EnemyConvoy(int index) const;
    IConvoy* TargetConvoy(int index) const;

    void OnCreate() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnPhysicsStep() override;
    void OnDisable() override;

    static void RegisterType(TypeRegistry& types);

private:
    static Mission GameSettings_DebugMission();

    // Init steps.
    void InitHUD();
    void PlaceDogtags();
    // State entries.
    void EnterInProgress();
    void EnterSuccess();
    void EnterFailed();
    // Late frame.
    void UpdateRadarMode();
    void UpdateThunder();
    void PublishProbes();
    void ClearCameraTarget();
    void UpdateShotReverb();

    std::unique_ptr<MissionRules> rules_;
    float baseMaxWindSpeed_ = 1000.0f;
};

}  // namespace sky

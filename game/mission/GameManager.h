#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/FieldCodec.h"
#include "core/Ref.h"
#include "game/mission/GameTypesMission.h"
#include "game/mission/Result.h"
#include "game/mission/SaveableObject.h"
#include "game/root/HelicopterInfo.h"
#include "game/root/IMissionController.h"
#include "game/root/Mission.h"
#include "game/root/WeaponInfo.h"

namespace sky {

class EventInstance;
class Helicopter;
class IConvoy;
class IDefendedTargets;
class IEnemyUnit;
class IMissionHud;
class IMissionRadar;
class IMissionScreens;
class ISafeZone;
class IThunder;
class Rigidbody;
class TypeRegistry;

// The mission controller on "/GameManager": state machine, counters, the mode's win and
// loss rules, the flight control model and the fitting of the player's helicopter.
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
    std::vector<Ref<Component>> safeZones;
    Ref<Component> currentSafeZone;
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

    // ---- Flight model ----
    float liftForce = 0.0f, torqueForce = 0.0f, proTorqueForce = 0.0f, maxRot = 30.0f, maxDeTorque = 0.0f;
    float xF = 0.0f, yF = 0.0f, yForce = 1.0f, Ydrag = 0.0f;
    float elevation = 0.0f, altitude = 0.0f;
    int deviceID = 1;
    float goalX = 2.0f, X = 2.0f;
    float turningSpeed = 0.0f, turningAcc = 2.5f, turningDamp = 2.5f, turningDelta = 0.0f, turningHalf = 0.0f;
    bool takeOff = true, autoTurn = true;
    float validDirection = -1.0f;
    bool directionChanged = false;
    glm::vec3 firstTouchLeft{0.0f}, firstTouchRight{0.0f};
    float windSpeed = 0.0f, windAcceleration = 0.0f;
    double windTime = 0.0;
    bool changeWind = false;
    float DT = 0.02f;
    float failedHeight = 0.0f;

    // ---- Audio ----
    EventInstance* audio_music = nullptr;
    EventInstance* audio_ambient = nullptr;
    EventInstance* audio_warfare = nullptr;
    EventInstance* audio_military_radio_bg = nullptr;

    // The scene's controller, or nullptr.
    static GameManager* Current();

    // ---- IMissionController ----
    void Init() override;
    bool IsInProgress() const override { return State == eState::inprogress; }
    bool IsTutorialMission() const override;
    void DestroyMusic() override;
    void StartTutorialPlay() override;

    // The hangar's play action: fit the chosen helicopter and weapons, fill up, play.
    void PlayFromHangar() override;
    void ChangeState(eState newState);
    void ShowHud(bool show);
    void StartGame() {}
    void ShowInterstitial(bool /*anyway*/) {}

    // ---- Fitting ----
    void ChangeHelicopter(HelicopterInfo::eType type);
    void ResetHelicopterForStart(HelicopterInfo::eType type);
    void ChangeWeapon(WeaponInfo::eType type);
    void ChangeWingInnerWeapon(WeaponInfo::eType type);
    void ChangeWingMiddleWeapon(WeaponInfo::eType type);
    void ChangeWingOuterWeapon(WeaponInfo::eType type);
    void CreateRopeCollector();

    // ---- Sound ----
    void InitVoices();
    void DestroyVoices();
    void InitMusic();
    void RefreshMusic();

    // ---- Reports ----
    void SoldierOnHeli();
    void SoldierSaved(GameObject& soldier);
    void CargoOnHeli();
    void CargoSaved();
    void EnemyDestroyed(IEnemyUnit& unit);
    void EnemyDestroyedConvoyVehicle(GameObject& vehicle);
    void InSafeZone(bool inside, Component* zone);
    void InBaseZone(bool /*inside*/) {}
    void AllCheckpointAchi();
    void AddHealth(float plus);
    void AddAmmo(Component* ammo);
    void RemoveAmmo(Component* ammo);
    void PlayAlarmSound();
    void PlayThunderSound();
    void EnterCave();
    void ExitCave();
    void EnterFlames() { isInflames = true; }
    void ExitFlames() { isInflames = false; }

    // ---- Queries ----
    bool landed() const;
    bool isInBaseZone() const;
    float LifeRatio() const { return maxHealth > 0.0f ? health / maxHealth : 0.0f; }
    Component* GetCurrentSafeZone() const { return currentSafeZone.get(); }
    int CollectedCoins() const { return collectedCoins; }
    void SetCollectedCoins(int value) { collectedCoins = value; }
    bool IsMissionCompleted();
    bool isMissionCompleted() const;
    glm::vec3 ControllerForce() const;
    bool IsStormScene() const { return static_cast<bool>(thunder); }
    float BaseMaxWindSpeed() const { return baseMaxWindSpeed_; }

    // ---- Tutorial ----
    void SetAutoTurn(bool value) { autoTurn = value; }
    void SetValidDirection(float value) { validDirection = value; }
    float GetValidDirection() const { return validDirection; }
    bool GetDirectionChanged() const { return directionChanged; }
    float GetHeliGoalDirection() const { return goalX; }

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
    void FindObjectives();
    void SetGoalMaximum();
    void InitHUD();
    void PlaceDogtags();
    // State entries.
    void EnterInProgress();
    void EnterSuccess();
    void EnterFailed();
    // Late-frame rules.
    void ApplyModeRule();
    void EnemyConvoyProgression();
    void UpdateRadarMode();
    void UpdateThunder();
    // Flight model.
    void ReadCommands();
    void ReadHeading();
    void ChooseHeading(int heading);
    void UpdateWind();
    void ApplyFlightForces();
    void ApplyHeadingTurn();
    void SelfLevel(float roll);
    void AttitudeForces(float roll);
    float Height() const;
    float Roll() const;
    // Fitting.
    void FitMount(std::vector<Ref<Component>>& mount, const std::vector<glm::vec3>& positions, WeaponInfo::eType type,
                  int mountKind);
    void CacheHelicopter();
    void FitProfileWeapons();
    void PublishProbes();
    void PlaySuccessCue();
    void PlayPickupSound();
    void ClearCameraTarget();
    void UpdateShotReverb();
    void UpdateSoundPlacement();

    Rigidbody* body() const;
    GameObject* playable() const;

    float baseMaxWindSpeed_ = 1000.0f;
    bool musicHeld_ = false;
    bool raining_ = true;
    std::map<int, int> touchHalf_;  // finger id -> the half (0 left, 1 right) its touch began on
    std::vector<int> collectedDogtags_;
};

}  // namespace sky

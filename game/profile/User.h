#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/profile/DateTime.h"
#include "game/profile/DogtagData.h"
#include "game/root/GameTypes.h"
#include "game/root/HelicopterInfo.h"
#include "game/root/WeaponInfo.h"

namespace sky {

class KeyValueStore;

// The player profile. Static only: every subsystem reaches it without an instance.
// The saved part is one document under the store key "saveData".
class User {
public:
    User() = delete;

    // ---- Set-up ----
    // The store the profile lives in; not owned. Load and Save do nothing without one.
    static void SetStore(KeyValueStore* store);
    static KeyValueStore* Store();
    // Local "now"; the system clock unless a test puts its own here.
    static void SetClock(LocalClock clock);
    static const LocalClock& Clock() { return clock_; }
    static DateTime Now();
    // Every field back to the value a process starts with (and the clock to the system's).
    static void ResetToInitial();

    // ---- Load and save ----
    // keepUnreadable: keep a document that does not read cleanly under a backup key first (the
    // game's load). Without it nothing is written and Save refuses to replace such a document.
    static bool Load(bool keepUnreadable = true);
    // Encodes and stores the document and flushes the store; nothing while !started.
    static bool Save();
    static nlohmann::ordered_json ToHashtable();
    static void LoadFromHashtable(const nlohmann::ordered_json& dictionary);
    // What the last Load could not read (one line per key), and the key the original
    // document was kept under because of it (empty when nothing was wrong).
    static std::vector<std::string> LastLoadProblems;
    static std::string LastLoadBackupKey;

    // ---- Progress ----
    static int ActLevel;
    static int LastLevelPlayed;
    static std::vector<float> MissionTimes;
    static std::vector<int> Missionrewards;
    static int CurrentMissionrewards;
    static std::vector<bool> allcheckpoints;
    static int initialstars;
    static bool IsJustLevelUp;
    static std::vector<DogtagData> dogtagData;
    static bool showAllDogtags;

    static int CollectedStars();
    static void CheckStarAchi();
    static void CompleteMission(int level, float time);
    // CompleteMission's record without the save; true when the best time improved.
    static bool RecordMissionTime(int level, float time);
    static float GetMissionTime(int level);
    static bool IsMissionUnlocked(int missionLevel);
    static bool IsAllMissionCompleted();
    // Per-level list access; levels outside the lists read as 0 / false and are not written.
    static int GetMissionRewards(int level);
    static void AddMissionRewards(int level, int bits);
    static bool GetAllCheckpoints(int level);
    static void SetAllCheckpoints(int level, bool value);

    static void RegisterDogtag(int levelIndex, int placeIndex);
    static int GetFoundDogtags(int levelIndex);
    static int GetAllFoundDogtags();

    // ---- Wallet and fuel ----
    static constexpr int MaxLifes = 10;
    static constexpr float kNeverCompleted = 3.4028235e38f;
    static int coins;
    static DateTime NextLifeDate;
    static DateTime NextWeaponUnlocked;
    static int LifePrice;

    static void RegisterCoin(int add);
    // RegisterCoin's credit without the save.
    static void AddCoins(int add);
    static bool SpendCoins(int ammount);
    static int Lifes() { return lifes; }
    static void SetLifes(int value);

    // ---- Hangar ----
    static HelicopterInfo::eType ActHelicopterType;
    static bool isHelicopterOwned(HelicopterInfo::eType type);
    static bool isWeaponOwned(WeaponInfo::eType type);
    static void BuyHelicopter(HelicopterInfo::eType type);
    static void BuyWeapon(WeaponInfo::eType type);
    static const std::vector<int>& OwnedHelicopters() { return ownedHelicopters; }
    static const std::vector<int>& OwnedWeapons() { return ownedWeapons; }
    static bool IsHelicopterUnlocked(HelicopterInfo::eType type);
    static bool IsWeaponUnlocked(WeaponInfo::eType type);
    static bool IsHelicopterUnlockedOnLevel(HelicopterInfo::eType type, int level);
    static bool IsWeaponUnlockedOnLevel(WeaponInfo::eType type, int level);

    static WeaponInfo::eType ActMainWeaponType() { return actMainWeaponType; }
    static void SetActMainWeaponType(WeaponInfo::eType t) { actMainWeaponType = t; }
    static WeaponInfo::eType ActDoorWeaponType() { return actDoorWeaponType; }
    static void SetActDoorWeaponType(WeaponInfo::eType t) { actDoorWeaponType = t; }
    static WeaponInfo::eType ActWingInnerWeaponType() { return actWingInnerWeaponType; }
    static void SetActWingInnerWeaponType(WeaponInfo::eType t) { actWingInnerWeaponType = t; }
    static WeaponInfo::eType ActWingMiddleWeaponType() { return actWingMiddleWeaponType; }
    static void SetActWingMiddleWeaponType(WeaponInfo::eType t) { actWingMiddleWeaponType = t; }
    static WeaponInfo::eType ActWingOuterWeaponType() { return actWingOuterWeaponType; }
    static void SetActWingOuterWeaponType(WeaponInfo::eType t) { actWingOuterWeaponType = t; }

    // ---- Settings and hints ----
    static bool IsMusicEnabled;
    static bool IsSoundEnabled;
    static eQuality Quality;
    static eControl ControlDifficulty;
    static bool ControlHintShowed;
    static bool firstStartHint;

    // ---- Prompts and counters ----
    static bool askedForNotification;
    static bool askForRate;
    static int nextRateAsk;
    static int Desrtoy50OfEveryEnemy;
    static int Transport200Soldiers;
    static int BuyAllHelis;
    static int GetAllWeapons;

    // ---- Identity ----
    static std::string Version;
    static bool IsFreeDownloadUser;

    // ---- Per-process flags (never saved) ----
    static bool started;
    static bool ShowMissionSelect;
    static bool watchingvideo;
    static bool gamestartend;
    static bool openfromoof;

    // ---- Values kept in store keys of their own ----
    static int rateasktimes();
    static void SetRateAskTimes(int value);  // also flushes
    static int SavedSoldiers();
    static void SetSavedSoldiers(int value);
    static int PickedUpSoldiersWithoutLanding();
    static void SetPickedUpSoldiersWithoutLanding(int value);
    static bool GetCongratPopup();
    static void SetGetCongratPopup(bool value);

private:
    static int lifes;
    static std::vector<int> ownedHelicopters;
    static std::vector<int> ownedWeapons;
    static WeaponInfo::eType actMainWeaponType;
    static WeaponInfo::eType actDoorWeaponType;
    static WeaponInfo::eType actWingInnerWeaponType;
    static WeaponInfo::eType actWingMiddleWeaponType;
    static WeaponInfo::eType actWingOuterWeaponType;

    static KeyValueStore* store_;
    static LocalClock clock_;
    // Set when a document that needed keeping aside could not be kept.
    static bool saveBlocked_;
};

}  // namespace sky

/*
 * Holds the player's progress, wallet, hangar and settings in static fields shared by the whole
 * process, with the rules for changing them. CompleteMission, RegisterDogtag and RegisterCoin also
 * call Save, while methods such as AddCoins, SpendCoins, SetLifes and the Buy methods change
 * memory only and leave saving to their caller. The last group of values has no field and goes
 * straight to the store given to SetStore. Level lists are checked against their current size, so
 * until they are filled, reads give defaults and writes are ignored.
 */
#include "game/profile/User.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <ctime>
#include <limits>

#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/profile/LifeRegeneration.h"
#include "game/root/BuildInfo.h"
#include "game/root/GameSettings.h"

namespace sky {

// ---- Fields, at the values a process starts with (ResetToInitial repeats them) ----
std::vector<std::string> User::LastLoadProblems;
std::string User::LastLoadBackupKey;
int User::ActLevel = 2;
int User::LastLevelPlayed = 2;
std::vector<float> User::MissionTimes;
std::vector<int> User::Missionrewards;
int User::CurrentMissionrewards = 0;
std::vector<bool> User::allcheckpoints;
int User::initialstars = 0;
bool User::IsJustLevelUp = false;
std::vector<DogtagData> User::dogtagData;
bool User::showAllDogtags = false;
int User::coins = 1000;
DateTime User::NextLifeDate = kZeroDate;
DateTime User::NextWeaponUnlocked = kZeroDate;
int User::LifePrice = 5000;
HelicopterInfo::eType User::ActHelicopterType = HelicopterInfo::eType::None;
bool User::IsMusicEnabled = true;
bool User::IsSoundEnabled = true;
eQuality User::Quality = eQuality::mid;
eControl User::ControlDifficulty = eControl::amateur;
bool User::ControlHintShowed = false;
bool User::firstStartHint = false;
bool User::askedForNotification = true;
bool User::askForRate = true;
int User::nextRateAsk = 4;
int User::Desrtoy50OfEveryEnemy = 0;
int User::Transport200Soldiers = 0;
int User::BuyAllHelis = 0;
int User::GetAllWeapons = 0;
std::string User::Version;
bool User::IsFreeDownloadUser = true;
bool User::started = false;
bool User::ShowMissionSelect = false;
bool User::watchingvideo = false;
bool User::gamestartend = true;
bool User::openfromoof = false;
int User::lifes = 10;
std::vector<int> User::ownedHelicopters;
std::vector<int> User::ownedWeapons;
WeaponInfo::eType User::actMainWeaponType = WeaponInfo::eType::None;
WeaponInfo::eType User::actDoorWeaponType = WeaponInfo::eType::None;
WeaponInfo::eType User::actWingInnerWeaponType = WeaponInfo::eType::None;
WeaponInfo::eType User::actWingMiddleWeaponType = WeaponInfo::eType::None;
WeaponInfo::eType User::actWingOuterWeaponType = WeaponInfo::eType::None;
// Nothing here deletes the store, so it must outlive its use. While it is null, the store-through
// getters return zero or false and their setters do nothing.
KeyValueStore* User::store_ = nullptr;
LocalClock User::clock_;
bool User::saveBlocked_ = false;

namespace {

// Gives the wall-clock time of the device's time zone as a plain date, with no offset kept, so it
// jumps when the zone or daylight saving changes.
DateTime SystemLocalNow() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    using namespace std::chrono;
    // tm counts years from 1900 and months from 0: March 2024 arrives as 124 and 2.
    const year_month_day ymd{year{tm.tm_year + 1900}, month{static_cast<unsigned>(tm.tm_mon + 1)},
                             day{static_cast<unsigned>(tm.tm_mday)}};
    return local_days{ymd} + hours{tm.tm_hour} + minutes{tm.tm_min} + seconds{tm.tm_sec};
}

bool InList(int level, std::size_t size) { return level >= 0 && static_cast<std::size_t>(level) < size; }

// Limits a wide integer to the int range, where a plain cast could change its sign: 3000000000
// becomes 2147483647.
int ClampToInt(long long v) {
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void User::SetStore(KeyValueStore* store) { store_ = store; }
KeyValueStore* User::Store() { return store_; }
void User::SetClock(LocalClock clock) { clock_ = std::move(clock); }
// An empty clock_ means system time; a clock that was set replaces it for each caller of Now.
DateTime User::Now() { return clock_ ? clock_() : SystemLocalNow(); }

// A field added to the list above must be added here too, or its old value survives the reset. The
// store pointer is kept on purpose of later loads and saves, while the clock goes back to system
// time.
void User::ResetToInitial() {
    LastLoadProblems.clear();
    LastLoadBackupKey.clear();
    ActLevel = 2;
    LastLevelPlayed = 2;
    MissionTimes.clear();
    Missionrewards.clear();
    CurrentMissionrewards = 0;
    allcheckpoints.clear();
    initialstars = 0;
    IsJustLevelUp = false;
    dogtagData.clear();
    showAllDogtags = false;
    coins = 1000;
    NextLifeDate = kZeroDate;
    NextWeaponUnlocked = kZeroDate;
    LifePrice = 5000;
    ActHelicopterType = HelicopterInfo::eType::None;
    IsMusicEnabled = true;
    IsSoundEnabled = true;
    Quality = eQuality::mid;
    ControlDifficulty = eControl::amateur;
    ControlHintShowed = false;
    firstStartHint = false;
    askedForNotification = true;
    askForRate = true;
    nextRateAsk = 4;
    Desrtoy50OfEveryEnemy = 0;
    Transport200Soldiers = 0;
    BuyAllHelis = 0;
    GetAllWeapons = 0;
    Version.clear();
    IsFreeDownloadUser = build::IsFree;
    started = false;
    ShowMissionSelect = false;
    watchingvideo = false;
    gamestartend = true;
    openfromoof = false;
    lifes = MaxLifes;
    ownedHelicopters.clear();
    ownedWeapons.clear();
    actMainWeaponType = actDoorWeaponType = actWingInnerWeaponType = actWingMiddleWeaponType =
        actWingOuterWeaponType = WeaponInfo::eType::None;
    clock_ = nullptr;
    saveBlocked_ = false;
}

// ---- Progress ----

int User::CollectedStars() {
    int stars = 0;
    // Each of the three low bits is one star and higher bits are ignored: 5 is binary 101 and
    // counts two. The cast is needed because popcount takes unsigned types only.
    for (int bits : Missionrewards) stars += std::popcount(static_cast<unsigned>(bits & 7));
    return stars;
}

void User::CheckStarAchi() {
    const int stars = CollectedStars();
    // The mark only rises here; a lower count leaves it as it was.
    if (stars > initialstars) initialstars = stars;
}

void User::CompleteMission(int level, float time) {
    // Saves only when the time was stored, so a slower run causes no write.
    if (RecordMissionTime(level, time)) Save();
}

bool User::RecordMissionTime(int level, float time) {
    if (!InList(level, MissionTimes.size())) return false;  // the debug mission (99) has no entry
    // NaN must be stopped here: it makes the comparison with the best time false and would be
    // stored as a new record.
    if (!std::isfinite(time) || time < 0.0f) {
        log::Warn("CompleteMission: ignoring the time {} for mission {}", time, level);
        return false;
    }
    float& best = MissionTimes[static_cast<std::size_t>(level)];
    // Zero stands for no time yet, so the first run is taken whatever its length. After 82.5 a run
    // of 90 is refused and one of 80 replaces it.
    if (best != 0.0f && time >= best) return false;
    best = time;
    return true;
}

float User::GetMissionTime(int level) {
    if (level == 99 || !InList(level, MissionTimes.size())) return 0.0f;
    return MissionTimes[static_cast<std::size_t>(level)];
}

// The current level itself counts as unlocked: at ActLevel 2, missions up to 2 are open.
bool User::IsMissionUnlocked(int missionLevel) { return ActLevel >= missionLevel; }
// ActLevel must move past 35; standing at 35 is not enough.
bool User::IsAllMissionCompleted() { return ActLevel > 35; }

int User::GetMissionRewards(int level) {
    return InList(level, Missionrewards.size()) ? Missionrewards[static_cast<std::size_t>(level)] : 0;
}

void User::AddMissionRewards(int level, int bits) {
    // Bits are only added, so a poorer replay takes no star away: 1 followed by 4 gives 5.
    if (InList(level, Missionrewards.size())) Missionrewards[static_cast<std::size_t>(level)] |= bits;
}

bool User::GetAllCheckpoints(int level) {
    return InList(level, allcheckpoints.size()) && allcheckpoints[static_cast<std::size_t>(level)];
}

void User::SetAllCheckpoints(int level, bool value) {
    if (InList(level, allcheckpoints.size())) allcheckpoints[static_cast<std::size_t>(level)] = value;
}

// Finds or creates the record of the level and adds the place to it once. A known place or a full
// record changes nothing, but Save runs in each case.
void User::RegisterDogtag(int levelIndex, int placeIndex) {
    auto record = std::find_if(dogtagData.rbegin(), dogtagData.rend(),
                               [&](const DogtagData& d) { return d.level == levelIndex; });
    DogtagData* data = nullptr;
    if (record == dogtagData.rend()) {
        dogtagData.emplace_back(levelIndex, std::vector<int>{});
        // The address is taken after the append, because a growing vector may move its records.
        data = &dogtagData.back();
    } else {
        data = &*record;
    }
    const bool known = std::find(data->places.begin(), data->places.end(), placeIndex) != data->places.end();
    if (!known && data->places.size() < DogtagData::kMaxPlaces) data->places.push_back(placeIndex);
    Save();
}

int User::GetFoundDogtags(int levelIndex) {
    for (const DogtagData& d : dogtagData)
        if (d.level == levelIndex) return static_cast<int>(d.places.size());
    return 0;
}

int User::GetAllFoundDogtags() {
    int found = 0;
    // Records for level 0 or below are left out of the total, though GetFoundDogtags still reports
    // them.
    for (const DogtagData& d : dogtagData)
        if (d.level > 0) found += static_cast<int>(d.places.size());
    return found;
}

// ---- Wallet and fuel ----

void User::RegisterCoin(int add) {
    AddCoins(add);
    Save();
}

// The sum is formed in long long, since an int would overflow before it could be limited:
// 2147483000 plus 1000 gives 2147483647.
void User::AddCoins(int add) {
    // Saturate rather than wrap: a wrapped wallet would be a negative fortune.
    coins = ClampToInt(static_cast<long long>(coins) + add);
}

bool User::SpendCoins(int ammount) {
    // A negative amount would add coins when subtracted. On refusal the wallet is untouched, so
    // the caller must look at the result before handing anything over.
    if (ammount < 0 || coins < ammount) return false;
    coins -= ammount;
    return true;
}

void User::SetLifes(int value) {
    // A negative count is a caller's mistake; it must not even start the regeneration clock.
    if (value < 0) return;
    value = std::min(value, MaxLifes);
    // Must run before lifes is overwritten. Only the step down from a full count sets
    // NextLifeDate; a further loss leaves the running date alone, so it does not push the next
    // life back.
    if (lifes == MaxLifes && value < MaxLifes)
        NextLifeDate = Now() + std::chrono::seconds(std::lround(LifeRegeneration::LifeRegenerationTime));
    lifes = value;
    log::Debug("new lifes: {}", lifes);
}

// ---- Hangar ----

bool User::isHelicopterOwned(HelicopterInfo::eType type) {
    return std::find(ownedHelicopters.begin(), ownedHelicopters.end(), static_cast<int>(type)) !=
           ownedHelicopters.end();
}

bool User::isWeaponOwned(WeaponInfo::eType type) {
    return std::find(ownedWeapons.begin(), ownedWeapons.end(), static_cast<int>(type)) != ownedWeapons.end();
}

void User::BuyHelicopter(HelicopterInfo::eType type) {
    // Keeps each type in the list once. No coins are taken and no unlock level is checked; that is
    // up to the caller.
    if (!isHelicopterOwned(type)) ownedHelicopters.push_back(static_cast<int>(type));
}

void User::BuyWeapon(WeaponInfo::eType type) {
    if (isWeaponOwned(type)) return;
    log::Debug("Weapon bought: {}", WeaponInfo::TypeName(static_cast<int>(type)).value_or("unknown"));
    ownedWeapons.push_back(static_cast<int>(type));
}

bool User::IsHelicopterUnlocked(HelicopterInfo::eType type) { return IsHelicopterUnlockedOnLevel(type, ActLevel); }
bool User::IsWeaponUnlocked(WeaponInfo::eType type) { return IsWeaponUnlockedOnLevel(type, ActLevel); }

bool User::IsHelicopterUnlockedOnLevel(HelicopterInfo::eType type, int level) {
    const HelicopterInfo* info = GameSettings::GetHelicopterInfo(type);
    // The comparison is strict: an item with UnlockLevel 5 opens at level 6. A type without
    // settings counts as locked.
    return info && info->UnlockLevel < level;
}

bool User::IsWeaponUnlockedOnLevel(WeaponInfo::eType type, int level) {
    const WeaponInfo* info = GameSettings::GetWeaponInfo(type);
    return info && info->UnlockLevel < level;
}

// ---- Store-through values ----

int User::rateasktimes() { return store_ ? ClampToInt(store_->GetInt("RateAskTimes", 0)) : 0; }
void User::SetRateAskTimes(int value) {
    if (!store_) return;
    store_->SetInt("RateAskTimes", value);
    // Flushed at once, unlike the soldier counters and the popup flag below, which are only set
    // and wait for a later flush of the store.
    store_->Flush();
}
// A missing key reads as 0, and a stored number too large for an int is limited, not wrapped.
int User::SavedSoldiers() { return store_ ? ClampToInt(store_->GetInt("hr_saved_soldiers", 0)) : 0; }
void User::SetSavedSoldiers(int value) {
    if (store_) store_->SetInt("hr_saved_soldiers", value);
}
int User::PickedUpSoldiersWithoutLanding() {
    return store_ ? ClampToInt(store_->GetInt("hr_pickedup_soldiers_wl", 0)) : 0;
}
void User::SetPickedUpSoldiersWithoutLanding(int value) {
    if (store_) store_->SetInt("hr_pickedup_soldiers_wl", value);
}
// Only a stored 1 counts as true; a missing key or any other number reads as false.
bool User::GetCongratPopup() { return store_ && store_->GetInt("hr_user_get_congrat_poup", 0) == 1; }
void User::SetGetCongratPopup(bool value) {
    if (store_) store_->SetInt("hr_user_get_congrat_poup", value ? 1 : 0);
}

}  // namespace sky

// The profile's save document: building it, reading it back, and Load/Save.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/profile/SaveBackup.h"
#include "game/profile/SaveDocumentReader.h"
#include "game/profile/SaveDocumentWriter.h"
#include "game/profile/SaveValueText.h"
#include "game/profile/User.h"
#include "game/root/BuildInfo.h"
#include "game/root/GameSettings.h"

namespace sky {

namespace {

using Json = nlohmann::ordered_json;
using T = SaveValueText;

constexpr std::string_view kSaveKey = "saveData";
// Far above what play can make (11 helicopters, 14 weapons, one dogtag record per mission),
// far below what a damaged or forged document may hold.
constexpr std::size_t kMaxOwned = 64;
constexpr std::size_t kMaxDogtagRecords = 128;
// How much of the document the debug log shows.
constexpr std::size_t kLoggedPrefix = 80;

// Clamped before the narrowing cast, so a stored 3000000000 comes out as 2147483647 instead of
// wrapping to a negative number. No store at all reads as 0, which lets ToHashtable run without
// one.
int StoreInt(KeyValueStore* store, std::string_view key) {
    if (!store) return 0;
    return static_cast<int>(std::clamp<std::int64_t>(store->GetInt(key, 0), INT32_MIN, INT32_MAX));
}

// Reads members of a loaded dictionary. A value that is present but unreadable keeps
// the member's missing-key default and adds one line naming the key.
class MemberReader {
public:
    // Both arguments are kept as references, so the dictionary and the problem list must outlive
    // the reader.
    MemberReader(const Json& dictionary, std::vector<std::string>& problems)
        : dict_(dictionary), problems_(problems) {}

    // A dictionary that is not an object acts as if each member were missing, so callers get
    // defaults and no problem line. The pointer leads into the dictionary and is good only while
    // that stays unchanged.
    const Json* Find(std::string_view key) const {
        if (!dict_.is_object()) return nullptr;
        const auto it = dict_.find(key);
        return it == dict_.end() ? nullptr : &*it;
    }

    // A value outside lo to hi is replaced by the fallback, not moved to the nearest bound: "QTY"
    // holding -3 reads as 1, its default, not 0. The fallback itself is not checked against the
    // range.
    int Int(std::string_view key, int fallback, int lo = INT32_MIN, int hi = INT32_MAX) {
        const Json* v = Find(key);
        if (!v) return fallback;
        const auto text = T::TextOf(*v);
        const auto number = text ? T::ParseInt(*text) : std::nullopt;
        if (!number) {
            // Separates a number that is too big from text that is no number, so that the problem
            // line gives the true reason.
            if (text && IsWholeBeyondInt(*text))
                Bad(key, *v, "out of range (a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ")",
                    std::to_string(fallback), false);
            else
                Bad(key, *v, "a whole number", std::to_string(fallback));
            return fallback;
        }
        if (*number < lo || *number > hi) {
            Bad(key, *v, "out of range (" + std::to_string(lo) + " to " + std::to_string(hi) + ")",
                std::to_string(fallback), false);
            return fallback;
        }
        return *number;
    }

    // Only 1 means true. Another whole number, such as 2, reads as false without a problem line;
    // only a value that does not parse as a whole number is reported and takes the fallback.
    bool Flag(std::string_view key, bool fallback) {
        const Json* v = Find(key);
        if (!v) return fallback;
        const auto text = T::TextOf(*v);
        const auto number = text ? T::ParseInt(*text) : std::nullopt;
        if (!number) {
            Bad(key, *v, "a flag", T::Flag(fallback));
            return fallback;
        }
        return *number == 1;
    }

    std::string Text(std::string_view key, std::string_view fallback) {
        const Json* v = Find(key);
        if (!v) return std::string(fallback);
        auto text = T::TextOf(*v);
        if (!text) {
            Bad(key, *v, "a text", fallback);
            return std::string(fallback);
        }
        return *text;
    }

    // The caller passes now in, so all the dates of one load that are missing or unreadable fall
    // back to the same moment. A missing date is silent, an unreadable one is reported.
    DateTime Date(std::string_view key, DateTime now) {
        const Json* v = Find(key);
        if (!v) return now;
        const auto text = T::TextOf(*v);
        const auto date = text ? T::ParseDate(*text) : std::nullopt;
        if (!date) {
            log::Warn("Invalid datetime format on load!");
            Bad(key, *v, "a date", "now");
            return now;
        }
        return *date;
    }

    // The member as a list; nullptr when missing, and a problem line when it is something else
    // or longer than any save can make it.
    const Json* List(std::string_view key, std::size_t maxEntries = SIZE_MAX) {
        const Json* v = Find(key);
        if (!v) return nullptr;
        if (!v->is_array()) {
            Bad(key, *v, "a list", "the empty list");
            return nullptr;
        }
        // The size is tested before any entry is looked at, and a list that is too long is refused
        // whole instead of cut. The pointer returned otherwise is borrowed from the dictionary.
        if (v->size() > maxEntries) {
            Bad(key, *v, "out of range (at most " + std::to_string(maxEntries) + " entries)", "the empty list", false);
            return nullptr;
        }
        return v;
    }

    // One line for all the unreadable entries of a list.
    void BadEntries(std::string_view key, int bad, std::size_t total, std::string_view what) {
        // A clean list must leave no line: Load takes any line in the problem list as a reason to
        // keep the document aside.
        if (bad == 0) return;
        Report(fmt::format("saveData member \"{}\": {} of {} entries are not {}; {}", key, bad, total, what,
                           "they keep their defaults"));
    }

    void Report(std::string line) {
        // Passed as an argument, not as the format, because the line can quote a saved value that
        // contains braces.
        log::Warn("{}", line);
        problems_.push_back(std::move(line));
    }

private:
    // A whole number that does not fit an int: "2147483648", or a JSON number such as 1e40.
    static bool IsWholeBeyondInt(const std::string& text) {
        std::string_view digits = text;
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
        // Int asks only after ParseInt has failed, so a text of nothing but digits is too big
        // rather than malformed.
        if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos) return true;
        // Catches forms with an exponent or a point. 3e9 equals its own floor and exceeds the int
        // limit, so it counts; 2.5 does not, and is reported as not a whole number.
        const auto f = T::ParseFloat(text);
        return f && !std::isnan(*f) && (std::isinf(*f) || (std::floor(*f) == *f && std::fabs(*f) > 2147483647.0f));
    }

    // How a value is shown in a problem line: short, and never by walking nested values.
    static std::string Shown(const Json& value) {
        std::string shown;
        if (value.is_string())
            shown = value.get_ref<const std::string&>();
        else if (value.is_number())
            shown = fmt::format("{}", value.get<double>());
        else if (value.is_boolean())
            shown = value.get<bool>() ? "true" : "false";
        else if (value.is_null())
            shown = "null";
        else if (value.is_array())
            return fmt::format("a list of {} entries", value.size());
        else
            return fmt::format("a dictionary of {} members", value.size());
        // The cut keeps a long damaged value from flooding the log and the problem list: a text of
        // 50 bytes shows its first 40 and three dots.
        if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
        return "\"" + shown + "\"";
    }

    // what: what the value should be ("a whole number"), or with isNot false what it is.
    void Bad(std::string_view key, const Json& value, std::string_view what, std::string_view fallback,
             bool isNot = true) {
        // For "QTY" holding "x" the line reads: saveData member "QTY" holds "x", which is not a
        // whole number; using 1.
        Report(fmt::format("saveData member \"{}\" holds {}, which is {}{}; using {}", key, Shown(value),
                           isNot ? "not " : "", what, fallback));
    }

    const Json& dict_;
    std::vector<std::string>& problems_;
};

// For lists where position means nothing. The old content goes first, even when the member is
// missing, and entries that do not parse are left out, so "0", "x", "3" ends as 0 and 3 with one
// bad entry counted.
template <class Parse>
void ReadIntList(MemberReader& r, std::string_view key, Parse parse, std::vector<int>& out, std::size_t maxEntries) {
    out.clear();
    const Json* list = r.List(key, maxEntries);
    if (!list) return;
    int bad = 0;
    for (const Json& e : *list) {
        const auto text = T::TextOf(e);
        const auto v = text ? parse(*text) : std::nullopt;
        if (v)
            out.push_back(*v);
        else
            ++bad;
    }
    r.BadEntries(key, bad, list->size(), "whole numbers (dropped)");
}

// Overwrites out from index 0 with the list's entries that read; the rest keep their value.
template <class V, class Parse>
void OverwriteFromList(MemberReader& r, std::string_view key, Parse parse, std::vector<V>& out) {
    const Json* list = r.List(key);
    if (!list) return;
    int bad = 0;
    // Here the index is the level, so a bad entry must leave its slot alone rather than shift the
    // later ones. The caller sizes and fills the vector beforehand: with 3 slots and 5 entries the
    // last two are ignored silently, and with 2 entries the third slot keeps its default.
    const std::size_t n = std::min(out.size(), list->size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto text = T::TextOf((*list)[i]);
        const auto v = text ? parse(*text) : std::nullopt;
        if (v)
            out[i] = *v;
        else
            ++bad;
    }
    r.BadEntries(key, bad, n, "readable");
}

}  // namespace

// The keys must match those in LoadFromHashtable exactly; a key changed on one side only makes
// that value fall back to its default on the next load. The ordered JSON type keeps members in the
// order they are added here.
Json User::ToHashtable() {
    Json h = Json::object();
    h["asknotif"] = T::Flag(askedForNotification);
    h["askrate"] = T::Flag(askForRate);
    // These two values live in store keys of their own, not in fields. They are copied into the
    // document here, and LoadFromHashtable writes them back to the store.
    h["TUTOR"] = T::Int(StoreInt(store_, "TUTORIAL_PLAYED"));
    h["CONGRAT"] = T::Int(StoreInt(store_, "hr_user_get_congrat_poup"));
    h["nextrate"] = T::Int(nextRateAsk);
    h["destroyenemy"] = T::Int(Desrtoy50OfEveryEnemy);
    h["transportsoldier"] = T::Int(Transport200Soldiers);
    h["buyallhelis"] = T::Int(BuyAllHelis);
    h["getallweapons"] = T::Int(GetAllWeapons);
    h["TIW"] = T::Date(NextWeaponUnlocked);
    h["TIM"] = T::Date(NextLifeDate);
    Json owh = Json::array();
    for (int t : ownedHelicopters) owh.push_back(T::Int(t));
    h["OWH"] = std::move(owh);
    Json oww = Json::array();
    for (int t : ownedWeapons) oww.push_back(T::Int(t));
    h["OWW"] = std::move(oww);
    h["MON"] = T::Int(coins);
    h["LIV"] = T::Int(lifes);
    h["FSH"] = T::Flag(firstStartHint);
    h["AL"] = T::Int(ActLevel);
    // "ISE" carries the music switch and "IVE" the sound switch. The reader pairs them the same
    // way, and changing one side would swap the settings in existing saves.
    h["ISE"] = T::Flag(IsMusicEnabled);
    h["IVE"] = T::Flag(IsSoundEnabled);
    h["Ver"] = Version;
    h["AHT"] = T::Int(static_cast<int>(ActHelicopterType));
    h["AWT"] = T::Int(static_cast<int>(actMainWeaponType));
    h["ADT"] = T::Int(static_cast<int>(actDoorWeaponType));
    h["AWI"] = T::Int(static_cast<int>(actWingInnerWeaponType));
    h["AWM"] = T::Int(static_cast<int>(actWingMiddleWeaponType));
    h["AWO"] = T::Int(static_cast<int>(actWingOuterWeaponType));
    h["IJL"] = T::Flag(IsJustLevelUp);
    h["IFr"] = T::Flag(IsFreeDownloadUser);
    h["QTY"] = T::Int(static_cast<int>(Quality));
    h["CDY"] = T::Int(static_cast<int>(ControlDifficulty));
    h["CHS"] = T::Flag(ControlHintShowed);
    Json mt = Json::array();
    for (float t : MissionTimes) mt.push_back(T::Float(t));
    h["MT"] = std::move(mt);
    Json mr = Json::array();
    for (int bits : Missionrewards) mr.push_back(T::Float(static_cast<float>(bits)));
    h["MR"] = std::move(mr);
    Json dtd = Json::array();
    for (const DogtagData& d : dogtagData) dtd.push_back(d.ToString());
    h["DTD"] = std::move(dtd);
    Json acp = Json::array();
    for (bool b : allcheckpoints) acp.push_back(T::Bool(b));
    h["ACP"] = std::move(acp);
    h["LLP"] = T::Int(LastLevelPlayed);
    return h;
}

// Each saved field is set either from the dictionary or to its default, so an empty dictionary
// yields 10 lives, no coins and level 2. Load relies on this when the document cannot be read.
void User::LoadFromHashtable(const Json& dictionary) {
    LastLoadProblems.clear();
    MemberReader r(dictionary, LastLoadProblems);
    const DateTime now = Now();

    askedForNotification = r.Flag("asknotif", true);
    askForRate = r.Flag("askrate", true);
    nextRateAsk = r.Int("nextrate", 4);
    Desrtoy50OfEveryEnemy = r.Int("destroyenemy", 0);
    Transport200Soldiers = r.Int("transportsoldier", 0);
    BuyAllHelis = r.Int("buyallhelis", 0);
    GetAllWeapons = r.Int("getallweapons", 0);

    const int tutor = r.Int("TUTOR", 0);
    const int congrat = r.Int("CONGRAT", 0);
    // Written even when the members are missing, in which case 0 replaces what the store held.
    // Load corrects the tutorial key afterwards for a player beyond level 2.
    if (store_) {
        store_->SetInt("TUTORIAL_PLAYED", tutor);
        store_->SetInt("hr_user_get_congrat_poup", congrat);
    }

    NextWeaponUnlocked = r.Date("TIW", now);
    NextLifeDate = r.Date("TIM", now);

    // Read without bounds on purpose of the clamp below: 15 becomes 10 and -3 becomes 0, whereas a
    // range given to Int would turn -3 into the default of 10 lives. Either correction is still
    // reported.
    const int lifeValue = r.Int("LIV", MaxLifes);
    lifes = std::clamp(lifeValue, 0, MaxLifes);
    if (lifes != lifeValue)
        r.Report(fmt::format("saveData member \"LIV\" holds {}, outside 0 to {}; using {}", lifeValue, MaxLifes, lifes));
    // Levels run to one past the last mission: completing it opens nothing further.
    const int lastLevel = GameSettings::MissionCount();
    coins = r.Int("MON", 0, 0);
    firstStartHint = r.Flag("FSH", false);
    ActLevel = r.Int("AL", 2, 0, lastLevel);
    IsMusicEnabled = r.Flag("ISE", true);
    IsSoundEnabled = r.Flag("IVE", true);
    Version = r.Text("Ver", build::VERSION);
    // The range checks run before the casts to the enums. A selected type numbered above these
    // bounds is replaced by 0, so the bounds have to follow when a type is added after them.
    constexpr int kLastHeli = static_cast<int>(HelicopterInfo::eType::Moonpod);
    constexpr int kLastWeapon = static_cast<int>(WeaponInfo::eType::GrenadeLauncherDoorMounted);
    ActHelicopterType = static_cast<HelicopterInfo::eType>(r.Int("AHT", 0, 0, kLastHeli));
    actMainWeaponType = static_cast<WeaponInfo::eType>(r.Int("AWT", 0, 0, kLastWeapon));
    actDoorWeaponType = static_cast<WeaponInfo::eType>(r.Int("ADT", 0, 0, kLastWeapon));
    actWingInnerWeaponType = static_cast<WeaponInfo::eType>(r.Int("AWI", 0, 0, kLastWeapon));
    actWingMiddleWeaponType = static_cast<WeaponInfo::eType>(r.Int("AWM", 0, 0, kLastWeapon));
    actWingOuterWeaponType = static_cast<WeaponInfo::eType>(r.Int("AWO", 0, 0, kLastWeapon));
    IsJustLevelUp = r.Flag("IJL", false);
    IsFreeDownloadUser = r.Flag("IFr", build::IsFree);
    Quality = static_cast<eQuality>(r.Int("QTY", 1, 0, static_cast<int>(eQuality::max)));
    // The lowest value accepted is 1, unlike the quality above, so a stored 0 is reported and
    // becomes 1.
    ControlDifficulty = static_cast<eControl>(r.Int("CDY", 1, 1, static_cast<int>(eControl::max)));
    ControlHintShowed = r.Flag("CHS", false);

    // Unknown type numbers stay: a later version may know them, and owned things are never lost.
    ReadIntList(r, "OWH", T::ParseInt, ownedHelicopters, kMaxOwned);
    ReadIntList(r, "OWW", T::ParseInt, ownedWeapons, kMaxOwned);

    // One slot more than there are missions, so that each level from 0 to lastLevel is a valid
    // index: 30 missions would give 31 slots, 0 to 30. The three lists below are all built to this
    // size.
    const std::size_t perLevel = static_cast<std::size_t>(GameSettings::MissionCount()) + 1;
    MissionTimes.assign(perLevel, kNeverCompleted);
    OverwriteFromList(
        r, "MT",
        [](const std::string& s) -> std::optional<float> {
            const auto v = T::ParseFloat(s);
            // Refuses infinity, NaN and negative times. The kNeverCompleted mark is the largest
            // finite float, so it is not refused as infinite.
            if (!v || !std::isfinite(*v) || *v < 0.0f) return std::nullopt;
            return v;
        },
        MissionTimes);
    Missionrewards.assign(perLevel, 0);
    OverwriteFromList(
        r, "MR",
        [](const std::string& s) -> std::optional<int> {
            // Written through a float; "3" and "3.0" both read.
            const auto v = T::ParseFloat(s);
            // Three reward bits give whole values from 0 to 7, so 8 and 2.5 are refused. NaN
            // passes the two range tests but fails the last one, since it never equals itself.
            if (!v || *v < 0.0f || *v > 7.0f || std::floor(*v) != *v) return std::nullopt;
            return static_cast<int>(*v);
        },
        Missionrewards);

    dogtagData.clear();
    if (const Json* list = r.List("DTD", kMaxDogtagRecords)) {
        int bad = 0;
        for (const Json& e : *list) {
            const auto text = T::TextOf(e);
            const auto d = text ? DogtagData::FromString(*text) : std::nullopt;
            // A record with too many places is dropped whole, like one that does not parse, and
            // not shortened.
            if (d && d->places.size() <= DogtagData::kMaxPlaces)
                dogtagData.push_back(*d);
            else
                ++bad;
        }
        r.BadEntries("DTD", bad, list->size(), "dogtag records of at most 5 places (dropped)");
    }

    std::vector<bool> checkpoints(perLevel, false);
    std::vector<int> asInts(perLevel, 0);
    OverwriteFromList(
        r, "ACP",
        [](const std::string& s) -> std::optional<int> {
            const auto b = T::ParseBool(s);
            return b ? std::optional<int>(*b ? 1 : 0) : std::nullopt;
        },
        asInts);
    // An entry that was missing or unreadable is still 0 here and so ends as false.
    for (std::size_t i = 0; i < perLevel; ++i) checkpoints[i] = asInts[i] != 0;
    allcheckpoints = std::move(checkpoints);

    // Has to come after "AL" is read, because a missing or bad value falls back to the ActLevel
    // just loaded.
    LastLevelPlayed = r.Int("LLP", ActLevel, 0, lastLevel);
}

// Picks a dictionary from one of three cases (a row that is not text, no document, a document to
// decode), passes it to LoadFromHashtable, then decides whether the raw text must be kept aside,
// and last repairs values the game cannot start with. It returns false only without a store; an
// unreadable document still gives true with defaults.
bool User::Load(bool keepUnreadable) {
    if (!store_) {
        log::Error("The profile cannot load: no store is set");
        return false;
    }
    LastLoadBackupKey.clear();
    // A row that is there but holds no text is as much the player's progress as bad text is.
    const auto unreadableRow = store_->UnreadableValue(kSaveKey);
    // The default "nodata" doubles as the mark for a store without a document. The raw text is
    // held on to because the backup below needs it unchanged.
    const std::string text = unreadableRow ? *unreadableRow : store_->GetString(kSaveKey, "nodata");
    log::Debug("user str_UserData = {}{}", std::string_view(text).substr(0, kLoggedPrefix),
               text.size() > kLoggedPrefix ? fmt::format("... ({} bytes)", text.size()) : "");

    Json dictionary;
    std::string unreadable;
    if (unreadableRow) {
        log::Debug("user load hs data");
        log::Warn("user hs data NULL");
        dictionary = Json::object();
        unreadable = "the stored save document is not text";
    } else if (text == "nodata") {
        log::Debug("user load no data, reset");
        // The fields as they stand now go through the same reader as a saved document, which sizes
        // the per-level lists and applies the range checks.
        dictionary = ToHashtable();
    } else {
        log::Debug("user load hs data");
        auto decoded = SaveDocumentReader::Decode(text);
        if (decoded && decoded->is_object()) {
            dictionary = std::move(*decoded);
        } else {
            log::Warn("user hs data NULL");
            dictionary = Json::object();
            unreadable = decoded ? "the save document is not a dictionary" : "the save document is unreadable: " +
                                                                                  decoded.error().Format();
        }
    }

    // Not to be moved up: ToHashtable above still reads these lists when there is no document.
    MissionTimes.clear();
    Missionrewards.clear();
    allcheckpoints.clear();
    LoadFromHashtable(dictionary);
    // Added after the call because LoadFromHashtable clears the list first. It goes to the front,
    // ahead of the lines for single members.
    if (!unreadable.empty()) LastLoadProblems.insert(LastLoadProblems.begin(), unreadable);

    // Keep what could not be read before any save can replace it.
    saveBlocked_ = false;
    if (!LastLoadProblems.empty()) {
        if (keepUnreadable) {
            // The raw text is kept, not the dictionary, which by now may be empty.
            LastLoadBackupKey = SaveBackup::Keep(*store_, text, Now());
            if (LastLoadBackupKey.empty())
                log::Error("The save document could not be kept aside; progress will not be saved over it");
            else
                log::Warn("Kept the save document as it was under \"{}\"", LastLoadBackupKey);
        }
        // Blocked both when keeping failed and when the caller asked for no backup, since the key
        // is empty in either case. One bad member is enough to get here, even if the rest was
        // read.
        saveBlocked_ = LastLoadBackupKey.empty();
    }

    initialstars = CollectedStars();
    // The reader accepts 0 and 1, but play starts at level 2, so both are raised here.
    ActLevel = std::max(ActLevel, 2);
    LastLevelPlayed = std::max(LastLevelPlayed, 2);
    if (ActHelicopterType == HelicopterInfo::eType::None) ActHelicopterType = HelicopterInfo::eType::Sokol;
    // "OWH" may be missing or empty, as after an unreadable document, and the default helicopter
    // must be owned to be flown.
    if (!isHelicopterOwned(HelicopterInfo::eType::Sokol)) BuyHelicopter(HelicopterInfo::eType::Sokol);
    // A player beyond level 2 counts as having done the tutorial, even if the key was just written
    // as 0 for want of "TUTOR".
    if (ActLevel > 2 && store_->GetInt("TUTORIAL_PLAYED", 0) == 0) store_->SetInt("TUTORIAL_PLAYED", 1);
    return true;
}

bool User::Save() {
    if (!started) return false;
    if (!store_) {
        log::Error("The profile cannot save: no store is set");
        return false;
    }
    // Stays in force until another Load clears it, because the document in the store may be the
    // only copy of the player's progress.
    if (saveBlocked_) {
        log::Error("Not saving: the unreadable save document could not be kept aside");
        return false;
    }
    // Encoded before the store is touched, so a failure here leaves the previous document in
    // place.
    const auto text = SaveDocumentWriter::Encode(ToHashtable());
    if (!text) {
        log::Error("The profile could not be encoded; nothing saved");
        return false;
    }
    store_->SetString(kSaveKey, *text);
    if (store_->Flush()) return true;
    // The document stays in the store's unflushed writes, so the next save point tries again.
    const std::filesystem::path file = store_->File();
    log::Warn("Progress could not be saved in the data folder {}: {}; it will be tried again at the next save point",
              file.empty() ? std::string("(in memory)") : file.parent_path().string(), store_->LastFlushError());
    return false;
}

}  // namespace sky

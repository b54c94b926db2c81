/*
 * Shows, exports, replaces and resets the saved profile from the command line. Documents are
 * loaded through ScratchProfile, which points the static User at an in-memory store, so loading
 * and checking leave the real store alone. Import, Campaign and Restore first settle the complete
 * new text and then hand it to Replace, which keeps the old document aside before storing it.
 * Since User is shared static state, scratch loads must not overlap, and what a command needs from
 * User has to be read before the scratch profile ends.
 */
#include "game/profile/ProfileCommands.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "game/profile/MissionSuccess.h"
#include "game/profile/SaveBackup.h"
#include "game/profile/SaveDocumentReader.h"
#include "game/profile/SaveDocumentWriter.h"
#include "game/profile/SaveValueText.h"
#include "game/profile/User.h"
#include "game/root/GameSettings.h"

namespace sky {

namespace {

constexpr std::string_view kSaveKey = "saveData";
// The keys a load reads; a scratch copy of them lets a command load without touching the real store.
constexpr std::string_view kLoadKeys[] = {"TUTORIAL_PLAYED", "hr_user_get_congrat_poup"};

// Loads the profile from a scratch copy of the store's profile keys, as the game would,
// and puts the static profile back to its initial state afterwards.
class ScratchProfile {
public:
    // The order matters: the tables and the scratch rows come first, then the reset, then the
    // clock and the store, and Load last, since it reads through what was set before it. A given
    // document takes the place of the stored one, while the other load keys still come from the
    // source.
    explicit ScratchProfile(const KeyValueStore& source, std::optional<std::string> document = std::nullopt)
        : scratch_(KeyValueStore::InMemory()), clock_(User::Clock()) {
        // Tables are made only when none are loaded yet, and then live as long as this object.
        if (!GameSettings::Missions()) tables_ = std::make_unique<GameSettings>();
        // A row that holds no text reads as an empty text does: unreadable, not missing.
        const bool notText = !document && source.UnreadableValue(kSaveKey);
        if (document)
            scratch_->SetString(kSaveKey, *document);
        else if (notText)
            scratch_->SetString(kSaveKey, "");
        else if (source.Has(kSaveKey))
            scratch_->SetString(kSaveKey, source.GetString(kSaveKey));
        // Keys the source lacks stay absent in the scratch store too, so the load can tell a
        // missing value from a stored 0.
        for (std::string_view key : kLoadKeys)
            if (source.Has(key)) scratch_->SetInt(key, source.GetInt(key));
        User::ResetToInitial();
        User::SetClock(clock_);
        User::SetStore(scratch_.get());
        // Nothing is kept aside here: the scratch store is thrown away, so a backup in it would be a lie.
        loaded_ = User::Load(false);
        if (notText && !User::LastLoadProblems.empty())
            User::LastLoadProblems.front() = "the stored save document is not text";
        User::started = loaded_;
    }
    // The store is detached before the members are destroyed, otherwise User would keep a pointer
    // to the freed scratch store. The clock is set again after the reset, so a caller's clock
    // survives.
    ~ScratchProfile() {
        User::SetStore(nullptr);
        User::ResetToInitial();
        User::SetClock(clock_);
    }
    ScratchProfile(const ScratchProfile&) = delete;
    ScratchProfile& operator=(const ScratchProfile&) = delete;

    bool loaded() const { return loaded_; }

private:
    std::unique_ptr<KeyValueStore> scratch_;
    std::unique_ptr<GameSettings> tables_;
    LocalClock clock_;  // a test's clock outlives the reset
    bool loaded_ = false;
};

std::string OnOff(bool v) { return v ? "on" : "off"; }

// A type number without a name is still printed, so a save with an unfamiliar value can be shown
// and the number looked up.
std::string HelicopterName(int type) {
    const auto name = HelicopterInfo::TypeName(type);
    return name ? std::string(*name) : "unknown helicopter (" + std::to_string(type) + ")";
}

std::string WeaponName(int type) {
    const auto name = WeaponInfo::TypeName(type);
    return name ? std::string(*name) : "unknown weapon (" + std::to_string(type) + ")";
}

// The comma goes before each entry except the first, so two names give "a, b"; an empty list gives
// "none" rather than a blank line.
std::string Joined(const std::vector<int>& types, std::string (*name)(int)) {
    if (types.empty()) return "none";
    std::string text;
    for (int t : types) {
        if (!text.empty()) text += ", ";
        text += name(t);
    }
    return text;
}

void WriteProblems(std::ostream& err) {
    for (const std::string& line : User::LastLoadProblems) err << "  " << line << "\n";
}

const char* QualityName(eQuality q) {
    switch (q) {
        case eQuality::low: return "low";
        case eQuality::mid: return "mid";
        case eQuality::high: return "high";
        case eQuality::max: return "max";
    }
    return "unknown";
}

const char* ControlName(eControl c) {
    switch (c) {
        case eControl::amateur: return "amateur";
        case eControl::pro: return "pro";
        case eControl::max: return "max";
    }
    return "unknown";
}

// Reads the whole file, also from a pipe such as /dev/stdin, but never more than a save can be.
std::optional<std::string> ReadFile(const std::filesystem::path& file, std::ostream& err) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        err << "Cannot read " << file.string() << ": " << std::strerror(errno) << "\nNothing changed.\n";
        return std::nullopt;
    }
    std::string text;
    char buffer[1 << 16];
    // The last read usually comes up short and sets the fail state, yet its bytes still count,
    // hence the gcount test. A file of 70000 bytes arrives as 65536, then 4464, and the third read
    // of 0 bytes ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Checked after each chunk, so an endless pipe is given up at most one buffer past the
        // limit.
        if (text.size() > SaveDocumentReader::kMaxBytes) {
            err << file.string() << " is more than " << SaveDocumentReader::kMaxBytes
                << " bytes, far too large for a save document\nNothing changed.\n";
            return std::nullopt;
        }
    }
    // Reaching the end also sets the fail state; bad() is true just for a real read error, so a
    // normal end is not reported as one.
    if (in.bad()) {
        err << "Cannot read " << file.string() << ": " << std::strerror(errno) << "\nNothing changed.\n";
        return std::nullopt;
    }
    return text;
}

// Output that did not reach its place is a failure, not a silent success.
int Finish(std::ostream& out, std::ostream& err, std::string_view where) {
    // Buffered text can fail as late as the flush, so the stream's state is tested after it.
    out.flush();
    if (out) return ProfileCommands::kOk;
    err << "Cannot write to " << where << (errno ? std::string(": ") + std::strerror(errno) : std::string()) << "\n";
    return ProfileCommands::kWriteFailed;
}

// The store's own files: writing anything else into them would destroy the saved progress.
bool IsStoreFile(const std::filesystem::path& target, const std::filesystem::path& storeFile) {
    // An empty path means there is no store file to protect.
    if (storeFile.empty()) return false;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::filesystem::path own = storeFile;
        own += suffix;
        std::error_code a, b;
        // This catches another name for the same existing file, such as a link. It cannot match a
        // file that does not exist yet, so the resolved paths are compared below as well; that
        // covers a journal file the store has not created so far.
        if (std::filesystem::equivalent(target, own, a)) return true;
        const auto t = std::filesystem::weakly_canonical(target, a);
        const auto o = std::filesystem::weakly_canonical(own, b);
        if (!a && !b && t == o) return true;
    }
    return false;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Checks a document as a save before it may replace the player's: it must read strictly (no
// repeated keys, nothing after it), hold every member a save has, and load without a problem.
bool CheckSaveDocument(const KeyValueStore& store, const std::string& text, const std::string& source,
                       std::ostream& err) {
    // The checks run from the outside in: strict syntax, then a dictionary at the top, then the
    // member names, then their values. The first check that fails ends the command with its own
    // message, before the store is written.
    const auto decoded = SaveDocumentReader::DecodeStrict(text, source);
    if (!decoded) {
        err << decoded.message() << "\nNothing changed.\n";
        return false;
    }
    if (!decoded->is_object()) {
        err << source << ": not a save document: it holds no dictionary\nNothing changed.\n";
        return false;
    }
    // Loads the text into User, which both fills LastLoadProblems and lets ToHashtable below run
    // on it. It must stay alive until the problems are printed, because its destructor resets
    // User.
    ScratchProfile profile(store, text);
    std::string missing;
    int missingCount = 0;
    // The list of required members is taken from what the game itself would save, so a member
    // added to ToHashtable is demanded here without a second list to maintain.
    const nlohmann::ordered_json every = User::ToHashtable();
    for (const auto& member : every.items()) {
        if (decoded->contains(member.key())) continue;
        // All missing names are gathered before reporting, so the player sees them in one go
        // instead of one per attempt.
        missing += (missing.empty() ? "" : ", ") + Quoted(member.key());
        ++missingCount;
    }
    if (missingCount > 0) {
        err << source << ": not a save document: it lacks " << missingCount << " of the members every save has ("
            << missing << ")\nNothing changed.\n";
        return false;
    }
    if (!User::LastLoadProblems.empty()) {
        err << source << " does not read as a save document:\n";
        WriteProblems(err);
        err << "Nothing changed.\n";
        return false;
    }
    return true;
}

// The stored document as it is, also when its row holds no text; nothing when there is none.
std::optional<std::string> CurrentDocument(const KeyValueStore& store) {
    // The row that is not text is asked for first, so a damaged document is also kept aside
    // instead of passing for a missing one.
    if (auto raw = store.UnreadableValue(kSaveKey)) return raw;
    if (store.Has(kSaveKey)) return store.GetString(kSaveKey);
    return std::nullopt;
}

bool Confirmed(std::ostream& out, std::ostream& err, std::istream& in, bool yes) {
    if (yes) return true;
    out << "This starts a new profile: level, coins, stars and everything bought are reset.\n"
        << "Type yes to reset: " << std::flush;
    std::string answer;
    // At the end of the input the answer stays empty and counts as a no. Trailing spaces and the
    // carriage return of a Windows line end are cut off before comparing.
    std::getline(in, answer);
    while (!answer.empty() && (answer.back() == '\r' || answer.back() == ' ')) answer.pop_back();
    if (answer == "yes" || answer == "y" || answer == "YES" || answer == "Yes") return true;
    err << "Not confirmed; nothing changed.\n";
    return false;
}

// Keeps the current document aside (if there is one) and stores text in its place.
int Replace(KeyValueStore& store, const std::string& text, std::string& backupKey, std::ostream& err) {
    // Cleared first, so an empty key after success tells the caller that there was no old document
    // to keep. The result is 0 on success, which lets callers test it directly as a condition.
    backupKey.clear();
    if (const auto current = CurrentDocument(store)) {
        // Keep flushes the copy on its own before the document is overwritten. Without a copy the
        // command stops here, with the old document still in place.
        backupKey = SaveBackup::Keep(store, *current, User::Now());
        if (backupKey.empty()) {
            err << "The current save document could not be kept aside (" << store.LastFlushError()
                << "); nothing changed.\n";
            return ProfileCommands::kError;
        }
    }
    // The text is stored exactly as given, without being encoded anew. If this flush fails, the
    // copy has already been written, so the message names its key.
    store.SetString(kSaveKey, text);
    if (!store.Flush()) {
        err << "The store could not be written (" << store.LastFlushError() << "); the save document is unchanged";
        if (!backupKey.empty()) err << " (a copy of it is also kept under " << Quoted(backupKey) << ")";
        err << ".\n";
        return ProfileCommands::kError;
    }
    return ProfileCommands::kOk;
}

}  // namespace

int ProfileCommands::Show(KeyValueStore& store, std::ostream& out, std::ostream& err) {
    ScratchProfile profile(store);
    if (!profile.loaded()) {
        err << "The profile could not be loaded\n";
        return kError;
    }
    // Problems are a warning here, not an error: the lines below are still printed, with defaults
    // in place of what did not read.
    if (!User::LastLoadProblems.empty()) {
        err << "Parts of the saved profile could not be read and show their defaults:\n";
        WriteProblems(err);
    }
    int completed = 0;
    // Starts at 1 because entry 0 is the tutorial, which counts neither as a mission nor for
    // stars. Bit 1 marks a completed mission, so an entry of 5 counts and an entry of 0 does not.
    for (std::size_t level = 1; level < User::Missionrewards.size(); ++level)
        if (User::Missionrewards[level] & 1) ++completed;
    // The tutorial is taken off the count: a table of 31 gives 30 missions and, at three each, 90
    // stars.
    const int missions = GameSettings::MissionCount() - 1;

    out << "Level: " << User::ActLevel << " (missions up to " << User::ActLevel << " are open; last played "
        << User::LastLevelPlayed << ")\n";
    out << "Missions completed: " << completed << " of " << missions << "\n";
    out << "Stars: " << User::CollectedStars() << " of " << missions * 3 << "\n";
    out << "Coins: " << User::coins << "\n";
    out << "Fuel: " << User::Lifes() << " of " << User::MaxLifes << "\n";
    out << "Dogtags found: " << User::GetAllFoundDogtags() << "\n";
    out << "Helicopters owned: " << Joined(User::OwnedHelicopters(), HelicopterName) << "\n";
    out << "Helicopter chosen: " << HelicopterName(static_cast<int>(User::ActHelicopterType)) << "\n";
    out << "Weapons owned: " << Joined(User::OwnedWeapons(), WeaponName) << "\n";
    out << "Weapons fitted: nose " << WeaponName(static_cast<int>(User::ActMainWeaponType())) << ", door "
        << WeaponName(static_cast<int>(User::ActDoorWeaponType())) << ", inner wing "
        << WeaponName(static_cast<int>(User::ActWingInnerWeaponType())) << ", middle wing "
        << WeaponName(static_cast<int>(User::ActWingMiddleWeaponType())) << ", outer wing "
        << WeaponName(static_cast<int>(User::ActWingOuterWeaponType())) << "\n";
    out << "Music: " << OnOff(User::IsMusicEnabled) << ", sound: " << OnOff(User::IsSoundEnabled)
        << ", quality: " << QualityName(User::Quality) << ", controls: " << ControlName(User::ControlDifficulty)
        << "\n";
    return Finish(out, err, "standard output");
}

int ProfileCommands::Export(KeyValueStore& store, std::ostream& out, std::ostream& err,
                            const std::optional<std::filesystem::path>& file) {
    // Tested before anything is loaded or opened, because opening the target for writing would
    // already empty it.
    if (file && IsStoreFile(*file, store.File())) {
        err << "Refusing to write the profile over " << file->string()
            << ": it is a file of the store that holds the saved progress\n";
        return kError;
    }
    ScratchProfile profile(store);
    if (!profile.loaded()) {
        err << "The profile could not be loaded\n";
        return kError;
    }
    if (!User::LastLoadProblems.empty()) {
        err << "Parts of the saved profile could not be read; the export holds their defaults:\n";
        WriteProblems(err);
    }
    // Encodes what User holds after the load, not the stored text, so members that did not read
    // appear with their defaults.
    const auto text = SaveDocumentWriter::Encode(User::ToHashtable());
    if (!text) {
        err << "The profile could not be encoded\n";
        return kError;
    }
    if (!file) {
        // Standard output gets a closing line break; the file below holds just the document.
        out << *text << "\n";
        return Finish(out, err, "standard output");
    }
    // Opening empties an existing file, so it waits until the profile has been loaded and encoded.
    std::FILE* f = std::fopen(file->c_str(), "wb");
    if (!f) {
        err << "Cannot write " << file->string() << ": " << std::strerror(errno) << "\n";
        return kWriteFailed;
    }
    // A short write skips the flush. Either failure leaves its reason in errno, which is saved on
    // the next line because fclose may change it.
    const bool written = std::fwrite(text->data(), 1, text->size(), f) == text->size() && std::fflush(f) == 0;
    const int writeErrno = errno;
    // fclose stands first in the condition so that the file is closed even after a failed write.
    // It can also be the step that fails, and then its own errno is the one reported.
    if (std::fclose(f) != 0 || !written) {
        err << "Cannot write " << file->string() << ": " << std::strerror(written ? errno : writeErrno) << "\n";
        return kWriteFailed;
    }
    out << "Wrote the profile to " << file->string() << "\n";
    return Finish(out, err, "standard output");
}

int ProfileCommands::Import(KeyValueStore& store, std::ostream& out, std::ostream& err,
                            const std::filesystem::path& file) {
    const auto text = ReadFile(file, err);
    if (!text) return kError;
    if (!CheckSaveDocument(store, *text, file.string(), err)) return kError;
    std::string backupKey;
    // A nonzero status is returned as it is; Replace has already written the message.
    if (const int status = Replace(store, *text, backupKey, err)) return status;
    out << "Imported " << file.string() << ".";
    if (!backupKey.empty()) out << " The previous save document is kept under " << Quoted(backupKey) << ".";
    out << "\n";
    return Finish(out, err, "standard output");
}

int ProfileCommands::Campaign(KeyValueStore& store, std::ostream& out, std::ostream& err, int level) {
    std::unique_ptr<GameSettings> tables;
    // The mission count needs the tables, so they are made before the level is checked, and they
    // stay alive for the whole replay.
    if (!GameSettings::Missions()) tables = std::make_unique<GameSettings>();
    // Mission 0 is the tutorial, so a table of 31 runs from 1 to 30.
    const int last = GameSettings::MissionCount() - 1;
    if (level < 1 || level > last) {
        err << "There is no mission " << level << " to stand before: the campaign runs from 1 to " << last
            << ".\nNothing changed.\n";
        return kError;
    }
    // Held across both resets, so the replay and the time stamp of the backup use the caller's
    // clock.
    const LocalClock clock = User::Clock();
    auto scratch = KeyValueStore::InMemory();
    User::ResetToInitial();
    User::SetClock(clock);
    User::SetStore(scratch.get());
    // The scratch store is empty, so this load starts from a new player's profile rather than the
    // stored one.
    User::Load(false);
    User::started = true;
    std::string missing;
    // For level 4 this wins missions 1, 2 and 3; for level 1 it does not run at all.
    for (int l = 1; l < level; ++l) {
        const Mission* m = GameSettings::GetMission(l);
        // The record must carry the number it was asked for, because Apply books the win under the
        // record's own Level.
        if (!m || m->Level != l) {
            missing = std::to_string(l);
            break;
        }
        // A time equal to the limit still counts as in time, and there are no continues, so each
        // mission earns 3 stars and the bits 1 + 2 + 4 = 7. The multiplier of 1 pays the reward in
        // full.
        MissionSuccess::Apply(*m, m->TimeLimit, 0, 0, 1.0f);
    }
    // Needed for level 1, where no Apply has saved anything.
    User::Save();
    // Coins and text are copied out now, because the reset below clears User.
    const int coins = User::coins;
    const std::string text = scratch->Has(kSaveKey) ? scratch->GetString(kSaveKey) : std::string();
    User::SetStore(nullptr);
    User::ResetToInitial();
    User::SetClock(clock);
    // The real store is touched only after this test, so a gap in the table leaves the player's
    // document alone.
    if (!missing.empty() || text.empty()) {
        err << "Mission " << (missing.empty() ? std::to_string(level) : missing)
            << " has no record in the mission table.\nNothing changed.\n";
        return kError;
    }
    std::string backupKey;
    if (const int status = Replace(store, text, backupKey, err)) return status;
    out << "The profile now stands before mission " << level << ": missions 1 to " << level - 1
        << " won once each, " << coins << " coins.";
    if (level == 1) out << " (A new profile.)";
    if (!backupKey.empty()) out << " The previous save document is kept under " << Quoted(backupKey) << ".";
    out << "\n";
    return Finish(out, err, "standard output");
}

int ProfileCommands::Backups(KeyValueStore& store, std::ostream& out, std::ostream& err) {
    const auto keys = store.Keys(SaveBackup::kPrefix);
    if (keys.empty()) {
        out << "No save documents are kept.\n";
        return Finish(out, err, "standard output");
    }
    for (const std::string& key : keys) {
        const auto date = SaveBackup::DateOf(key);
        out << key << "  " << (date ? SaveValueText::Date(*date) : std::string("(no date)"));
        // A kept row may itself hold no text, because a damaged document is kept as it was; its
        // raw value is then decoded like the others and still gets a line.
        std::optional<std::string> text = store.UnreadableValue(key);
        if (!text) text = store.GetString(key);
        const auto decoded = SaveDocumentReader::Decode(*text, key);
        if (decoded && decoded->is_object()) {
            // A member that is absent or has no text form shows as "?", so one odd value does not
            // spoil the listing.
            const auto member = [&](const char* name) {
                const auto it = decoded->find(name);
                const auto value = it == decoded->end() ? std::nullopt : SaveValueText::TextOf(*it);
                return value ? *value : std::string("?");
            };
            out << "  level " << member("AL") << ", " << member("MON") << " coins";
        } else {
            out << "  (not a readable save document)";
        }
        out << "\n";
    }
    out << "Restore one with: skyhook profile restore KEY\n";
    return Finish(out, err, "standard output");
}

int ProfileCommands::Restore(KeyValueStore& store, std::ostream& out, std::ostream& err, const std::string& key) {
    const std::vector<std::string> keys = store.Keys(SaveBackup::kPrefix);
    // The key must be one of the kept documents, so another key of the store cannot be restored by
    // mistake.
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
        err << "No kept save document is called " << Quoted(key)
            << "; 'skyhook profile backups' lists them.\nNothing changed.\n";
        return kError;
    }
    if (store.UnreadableValue(key)) {
        err << Quoted(key) << " holds no text that could be a save document.\nNothing changed.\n";
        return kError;
    }
    const std::string text = store.GetString(key);
    // A backup was often kept because part of it did not read: the game's lenient reading
    // decides, and the members it cannot read are named before they take their defaults.
    const auto decoded = SaveDocumentReader::Decode(text, key);
    if (!decoded || !decoded->is_object()) {
        err << (decoded ? key + ": not a save document: it holds no dictionary" : decoded.message())
            << "\nNothing changed.\n";
        return kError;
    }
    {
        // The block ends the scratch load before Replace runs. Problems found here are only
        // announced; the text is restored all the same.
        ScratchProfile profile(store, text);
        if (!User::LastLoadProblems.empty()) {
            err << "Parts of " << Quoted(key) << " do not read; the game will give them their defaults:\n";
            WriteProblems(err);
        }
    }
    std::string backupKey;
    if (const int status = Replace(store, text, backupKey, err)) return status;
    out << "Restored " << Quoted(key) << "; the next start loads it.";
    if (!backupKey.empty()) out << " The save document it replaced is kept under " << Quoted(backupKey) << ".";
    out << "\n";
    return Finish(out, err, "standard output");
}

int ProfileCommands::Reset(KeyValueStore& store, std::ostream& out, std::ostream& err, std::istream& in, bool yes) {
    if (!Confirmed(out, err, in, yes)) return kError;
    std::string backupKey;
    // The same backup step as in Replace, but the document is then deleted instead of overwritten.
    if (const auto current = CurrentDocument(store)) {
        backupKey = SaveBackup::Keep(store, *current, User::Now());
        if (backupKey.empty()) {
            err << "The current save document could not be kept aside (" << store.LastFlushError()
                << "); nothing changed.\n";
            return kError;
        }
    }
    store.Delete(kSaveKey);
    // These keys are read by a load too; left behind, they would carry the old player's values
    // into the new profile.
    for (std::string_view key : kLoadKeys) store.Delete(key);
    if (!store.Flush()) {
        err << "The store could not be written (" << store.LastFlushError() << "); the profile is not reset.\n";
        return kError;
    }
    out << "The profile is reset; the next start begins a new one.";
    if (!backupKey.empty()) out << " The old save document is kept under " << Quoted(backupKey) << ".";
    out << "\n";
    return Finish(out, err, "standard output");
}

// Works on file paths alone, since the store cannot be opened. No backup key is possible here, so
// the moved files themselves are what is kept.
int ProfileCommands::ResetDamaged(const std::filesystem::path& storeFile, std::ostream& out, std::ostream& err,
                                  std::istream& in, bool yes) {
    if (!Confirmed(out, err, in, yes)) return kError;
    std::filesystem::path aside = storeFile;
    aside += ".damaged-" + SaveBackup::Stamp(User::Now());
    // If the name is taken, the endings -2, -3 and so on are tried, so an earlier damaged store is
    // not replaced by the rename.
    for (int n = 2; std::filesystem::exists(aside); ++n) {
        aside = storeFile;
        aside += ".damaged-" + SaveBackup::Stamp(User::Now()) + "-" + std::to_string(n);
    }
    // The journal files go with it: beside a new store they would be read as its own.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::filesystem::path from = storeFile, to = aside;
        // The suffix goes at the very end of both names, giving
        // "store.db.damaged-YYYYMMDD-HHMMSS-wal", so the journal files still match the moved store
        // by name.
        from += suffix;
        to += suffix;
        std::error_code ec;
        // Journal files are often absent, so a missing one is passed over instead of failing the
        // command.
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, to, ec);
        if (ec) {
            err << "Cannot move " << from.string() << " aside: " << ec.message() << "\n";
            return kError;
        }
    }
    out << "The damaged store " << storeFile.string() << " is moved to " << aside.string()
        << "; the next start begins a new profile.\n";
    return Finish(out, err, "standard output");
}

}  // namespace sky

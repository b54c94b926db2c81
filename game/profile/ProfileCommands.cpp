#include "game/profile/ProfileCommands.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/store/KeyValueStore.h"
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
constexpr std::uintmax_t kMaxImportBytes = 16u << 20;

// Loads the profile from a scratch copy of the store's profile keys, as the game would,
// and puts the static profile back to its initial state afterwards.
class ScratchProfile {
public:
    explicit ScratchProfile(const KeyValueStore& source, std::optional<std::string> document = std::nullopt)
        : scratch_(KeyValueStore::InMemory()) {
        if (!GameSettings::Missions()) tables_ = std::make_unique<GameSettings>();
        if (document)
            scratch_->SetString(kSaveKey, *document);
        else if (source.Has(kSaveKey))
            scratch_->SetString(kSaveKey, source.GetString(kSaveKey));
        for (std::string_view key : kLoadKeys)
            if (source.Has(key)) scratch_->SetInt(key, source.GetInt(key));
        User::ResetToInitial();
        User::SetStore(scratch_.get());
        loaded_ = User::Load();
        User::started = loaded_;
    }
    ~ScratchProfile() {
        User::SetStore(nullptr);
        User::ResetToInitial();
    }
    ScratchProfile(const ScratchProfile&) = delete;
    ScratchProfile& operator=(const ScratchProfile&) = delete;

    bool loaded() const { return loaded_; }

private:
    std::unique_ptr<KeyValueStore> scratch_;
    std::unique_ptr<GameSettings> tables_;
    bool loaded_ = false;
};

std::string OnOff(bool v) { return v ? "on" : "off"; }

std::string HelicopterName(int type) {
    const auto name = HelicopterInfo::TypeName(type);
    return name ? std::string(*name) : "unknown helicopter (" + std::to_string(type) + ")";
}

std::string WeaponName(int type) {
    const auto name = WeaponInfo::TypeName(type);
    return name ? std::string(*name) : "unknown weapon (" + std::to_string(type) + ")";
}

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

std::optional<std::string> ReadFile(const std::filesystem::path& file, std::ostream& err) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        err << "Cannot read " << file.string() << ": " << ec.message() << "\n";
        return std::nullopt;
    }
    if (size > kMaxImportBytes) {
        err << file.string() << " is " << size << " bytes, far too large for a save document\n";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        err << "Cannot read " << file.string() << "\n";
        return std::nullopt;
    }
    return text.str();
}

}  // namespace

int ProfileCommands::Show(KeyValueStore& store, std::ostream& out, std::ostream& err) {
    ScratchProfile profile(store);
    if (!profile.loaded()) {
        err << "The profile could not be loaded\n";
        return kError;
    }
    if (!User::LastLoadProblems.empty()) {
        err << "Parts of the saved profile could not be read and show their defaults:\n";
        WriteProblems(err);
    }
    int completed = 0;
    for (std::size_t level = 1; level < User::Missionrewards.size(); ++level)
        if (User::Missionrewards[level] & 1) ++completed;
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
    return kOk;
}

int ProfileCommands::Export(KeyValueStore& store, std::ostream& out, std::ostream& err,
                            const std::optional<std::filesystem::path>& file) {
    ScratchProfile profile(store);
    if (!profile.loaded()) {
        err << "The profile could not be loaded\n";
        return kError;
    }
    if (!User::LastLoadProblems.empty()) {
        err << "Parts of the saved profile could not be read; the export holds their defaults:\n";
        WriteProblems(err);
    }
    const auto text = SaveDocumentWriter::Encode(User::ToHashtable());
    if (!text) {
        err << "The profile could not be encoded\n";
        return kError;
    }
    if (!file) {
        out << *text << "\n";
        return kOk;
    }
    std::ofstream f(*file, std::ios::binary | std::ios::trunc);
    f << *text;
    f.close();
    if (!f) {
        err << "Cannot write " << file->string() << "\n";
        return kError;
    }
    out << "Wrote the profile to " << file->string() << "\n";
    return kOk;
}

int ProfileCommands::Import(KeyValueStore& store, std::ostream& out, std::ostream& err,
                            const std::filesystem::path& file) {
    const auto text = ReadFile(file, err);
    if (!text) return kError;
    const auto decoded = SaveDocumentReader::Decode(*text);
    if (!decoded || !decoded->is_object()) {
        err << file.string() << " is not a save document: " << (decoded ? "it holds no dictionary" : "it is not JSON")
            << "\nNothing changed.\n";
        return kError;
    }
    {
        ScratchProfile profile(store, *text);
        if (!User::LastLoadProblems.empty()) {
            err << file.string() << " does not read as a save document:\n";
            WriteProblems(err);
            err << "Nothing changed.\n";
            return kError;
        }
    }
    std::string backupKey;
    if (store.Has(kSaveKey)) {
        backupKey = SaveBackup::Keep(store, store.GetString(kSaveKey), User::Now());
        if (backupKey.empty()) {
            err << "The current save document could not be kept aside; nothing imported.\n";
            return kError;
        }
    }
    store.SetString(kSaveKey, *text);
    if (!store.Flush()) {
        err << "The store could not be written\n";
        return kError;
    }
    out << "Imported " << file.string() << ".";
    if (!backupKey.empty()) out << " The previous save document is kept under \"" << backupKey << "\".";
    out << "\n";
    return kOk;
}

int ProfileCommands::Reset(KeyValueStore& store, std::ostream& out, std::ostream& err, std::istream& in, bool yes) {
    if (!yes) {
        out << "This starts a new profile: level, coins, stars and everything bought are reset.\n"
            << "Type yes to reset: " << std::flush;
        std::string answer;
        std::getline(in, answer);
        while (!answer.empty() && (answer.back() == '\r' || answer.back() == ' ')) answer.pop_back();
        if (answer != "yes" && answer != "y" && answer != "YES" && answer != "Yes") {
            err << "Not confirmed; nothing changed.\n";
            return kError;
        }
    }
    std::string backupKey;
    if (store.Has(kSaveKey)) {
        backupKey = SaveBackup::Keep(store, store.GetString(kSaveKey), User::Now());
        if (backupKey.empty()) {
            err << "The current save document could not be kept aside; nothing changed.\n";
            return kError;
        }
    }
    store.Delete(kSaveKey);
    for (std::string_view key : kLoadKeys) store.Delete(key);
    if (!store.Flush()) {
        err << "The store could not be written\n";
        return kError;
    }
    out << "The profile is reset; the next start begins a new one.";
    if (!backupKey.empty()) out << " The old save document is kept under \"" << backupKey << "\".";
    out << "\n";
    return kOk;
}

}  // namespace sky

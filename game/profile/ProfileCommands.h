#pragma once
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace sky {

class KeyValueStore;

// The player-facing profile commands of the command line. Each returns the exit code:
// 0 done, 1 the output could not be written, 2 error (the message names what is wrong;
// nothing was changed).
class ProfileCommands {
public:
    static constexpr int kOk = 0;
    static constexpr int kWriteFailed = 1;
    static constexpr int kError = 2;

    // Level, coins, fuel, stars, what is owned and the settings, in plain words.
    static int Show(KeyValueStore& store, std::ostream& out, std::ostream& err);
    // The document the game would save now, loaded exactly as the game loads it; to
    // out when no file is given. Leaves the store untouched and refuses to write over its files.
    static int Export(KeyValueStore& store, std::ostream& out, std::ostream& err,
                      const std::optional<std::filesystem::path>& file);
    // Takes file (a pipe will do) as the new save document once it reads strictly, holds every
    // member a save has and every member reads; the old document is kept under a backup key.
    static int Import(KeyValueStore& store, std::ostream& out, std::ostream& err, const std::filesystem::path& file);
    // Makes the profile that of a new player who has just won missions 1 to level - 1 once each,
    // in order, through the game's own success rule (reward paid, no coins picked up, no
    // continues): where the campaign stands when mission `level` opens. The old document is kept.
    static int Campaign(KeyValueStore& store, std::ostream& out, std::ostream& err, int level);
    // Lists the kept save documents with the time each was kept.
    static int Backups(KeyValueStore& store, std::ostream& out, std::ostream& err);
    // Makes a kept document the save document again; the one it replaces is kept in turn.
    static int Restore(KeyValueStore& store, std::ostream& out, std::ostream& err, const std::string& key);
    // Starts a new profile on the next start, after confirmation on in unless yes; the old
    // document is kept under a backup key.
    static int Reset(KeyValueStore& store, std::ostream& out, std::ostream& err, std::istream& in, bool yes);
    // Reset for a store file too damaged to open: moves it and its journal files aside
    // ("store.db.damaged-YYYYMMDD-HHMMSS") so the next start makes a new one.
    static int ResetDamaged(const std::filesystem::path& storeFile, std::ostream& out, std::ostream& err,
                            std::istream& in, bool yes);
};

}  // namespace sky

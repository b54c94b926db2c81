#pragma once
#include <filesystem>
#include <iosfwd>
#include <optional>

namespace sky {

class KeyValueStore;

// The player-facing profile commands of the command line. Each returns the exit code:
// 0 done, 2 error (the message names what is wrong; nothing was changed).
class ProfileCommands {
public:
    static constexpr int kOk = 0;
    static constexpr int kError = 2;

    // Level, coins, fuel, stars, what is owned and the settings, in plain words.
    static int Show(KeyValueStore& store, std::ostream& out, std::ostream& err);
    // The document the game would save now, loaded exactly as the game loads it; to
    // out when no file is given. Leaves the store untouched.
    static int Export(KeyValueStore& store, std::ostream& out, std::ostream& err,
                      const std::optional<std::filesystem::path>& file);
    // Takes file as the new save document once every member of it reads; the old
    // document is kept under a backup key.
    static int Import(KeyValueStore& store, std::ostream& out, std::ostream& err, const std::filesystem::path& file);
    // Starts a new profile on the next start, after confirmation on in unless yes; the old
    // document is kept under a backup key.
    static int Reset(KeyValueStore& store, std::ostream& out, std::ostream& err, std::istream& in, bool yes);
};

}  // namespace sky

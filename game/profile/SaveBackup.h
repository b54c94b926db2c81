#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/profile/DateTime.h"

namespace sky {

class KeyValueStore;

// Keeps a save document aside under a key of its own before anything may replace it.
class SaveBackup {
public:
    static constexpr std::string_view kPrefix = "saveData.backup-";

    // Stores text under "saveData.backup-YYYYMMDD-HHMMSS" (a suffix when that key is
    // taken), flushes, and returns the key; empty when the store could not flush.
    static std::string Keep(KeyValueStore& store, std::string_view text, DateTime now);
    // "YYYYMMDD-HHMMSS".
    static std::string Stamp(DateTime when);
    // When a backup key was kept, read back from its name; nothing for another key.
    static std::optional<DateTime> DateOf(std::string_view key);
};

}  // namespace sky

#include "game/profile/SaveBackup.h"

#include <cstdio>

#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"

namespace sky {

std::string SaveBackup::Keep(KeyValueStore& store, std::string_view text, DateTime now) {
    using namespace std::chrono;
    const local_days day = floor<days>(now);
    const year_month_day ymd{day};
    const hh_mm_ss<seconds> tod{now - day};
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "%04d%02u%02u-%02d%02d%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(tod.hours().count()), static_cast<int>(tod.minutes().count()),
                  static_cast<int>(tod.seconds().count()));
    std::string key = std::string(kPrefix) + stamp;
    // Never overwrite an earlier backup taken in the same second.
    for (int n = 2; store.Has(key); ++n) key = std::string(kPrefix) + stamp + "-" + std::to_string(n);
    store.SetString(key, text);
    if (!store.Flush()) {
        log::Error("Could not write the backup of the save document under \"{}\"", key);
        return {};
    }
    return key;
}

}  // namespace sky

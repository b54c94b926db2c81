/*
 * Keeps copies of a save document in the store under keys made of a prefix and a local time stamp.
 * Stamp writes the layout that DateOf takes apart by fixed positions, so the two must change
 * together. Keep flushes before it returns a key, so a caller that gets one may overwrite the
 * original.
 */
#include "game/profile/SaveBackup.h"

#include <charconv>
#include <cstdio>

#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"

namespace sky {

std::string SaveBackup::Stamp(DateTime when) {
    using namespace std::chrono;
    // Rounding down to the day splits off the date; the rest is the clock part, cut to whole
    // seconds.
    const local_days day = floor<days>(when);
    const year_month_day ymd{day};
    const hh_mm_ss<seconds> tod{floor<seconds>(when - day)};
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "%04d%02u%02u-%02d%02d%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(tod.hours().count()), static_cast<int>(tod.minutes().count()),
                  static_cast<int>(tod.seconds().count()));
    return stamp;
}

std::optional<DateTime> SaveBackup::DateOf(std::string_view key) {
    if (!key.starts_with(kPrefix)) return std::nullopt;
    key.remove_prefix(kPrefix.size());
    // Eight date digits, a dash and six clock digits make 15 characters; longer keys pass, so a
    // "-2" ending does not hide the date.
    if (key.size() < 15 || key[8] != '-') return std::nullopt;
    int parts[6];
    const std::size_t at[6] = {0, 4, 6, 9, 11, 13}, len[6] = {4, 2, 2, 2, 2, 2};
    for (int i = 0; i < 6; ++i) {
        const std::string_view piece = key.substr(at[i], len[i]);
        const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), parts[i]);
        if (ec != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
    }
    using namespace std::chrono;
    // ok() turns down days the calendar lacks, such as February 30.
    const year_month_day ymd{year{parts[0]}, month{static_cast<unsigned>(parts[1])}, day{static_cast<unsigned>(parts[2])}};
    if (!ymd.ok() || parts[3] > 23 || parts[4] > 59 || parts[5] > 59) return std::nullopt;
    return local_days{ymd} + hours{parts[3]} + minutes{parts[4]} + seconds{parts[5]};
}

std::string SaveBackup::Keep(KeyValueStore& store, std::string_view text, DateTime now) {
    const std::string stamp = Stamp(now);
    std::string key = std::string(kPrefix) + stamp;
    // Never overwrite an earlier backup taken in the same second.
    for (int n = 2; store.Has(key) || store.UnreadableValue(key); ++n)
        key = std::string(kPrefix) + stamp + "-" + std::to_string(n);
    store.SetString(key, text);
    // The empty key tells the caller that no copy was written and the original must stay.
    if (!store.Flush()) {
        log::Error("Could not write the backup of the save document under \"{}\"", key);
        return {};
    }
    return key;
}

}  // namespace sky

/*
 * Keeps the notification answer and its prompt counter in the profile's store, and a copy of the
 * answer in memory that changes only in OnStart and InitNotification. Without a store, reads give
 * false or 0 and writes do nothing.
 */
#include "game/profile/NotificationKeeper.h"

#include <algorithm>
#include <cstdint>

#include "engine/store/KeyValueStore.h"
#include "game/profile/User.h"

namespace sky {

bool NotificationKeeper::notedWish_ = false;

bool NotificationKeeper::userwantsnotif() {
    KeyValueStore* store = User::Store();
    return store && store->GetInt("UserWantsNotif", 0) == 1;
}

void NotificationKeeper::SetUserWantsNotif(bool value) {
    KeyValueStore* store = User::Store();
    if (!store) return;
    store->SetInt("UserWantsNotif", value ? 1 : 0);
    store->Flush();
}

int NotificationKeeper::notifasktimes() {
    KeyValueStore* store = User::Store();
    if (!store) return 0;
    return static_cast<int>(std::clamp<std::int64_t>(store->GetInt("NotifAskTimes", 0), 0, INT32_MAX));
}

void NotificationKeeper::SetNotifAskTimes(int value) {
    KeyValueStore* store = User::Store();
    if (!store) return;
    store->SetInt("NotifAskTimes", value);
    store->Flush();
}

void NotificationKeeper::OnStart() {
    // Capping at INT32_MAX - 1 before adding 1 makes the count stop at INT32_MAX instead of
    // overflowing.
    SetNotifAskTimes(std::min(notifasktimes(), INT32_MAX - 1) + 1);
    User::SetRateAskTimes(std::min(User::rateasktimes(), INT32_MAX - 1) + 1);
    notedWish_ = userwantsnotif();
}

void NotificationKeeper::InitNotification() { notedWish_ = userwantsnotif(); }

}  // namespace sky

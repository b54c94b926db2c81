#pragma once

namespace sky {

// The notification keeper's rules, free of the engine; the scene component that lives
// once per process wraps it (calls OnStart when it starts). Reads and writes the
// profile's store.
class NotificationKeeper {
public:
    // Store key "UserWantsNotif": true only when it holds 1. Setting writes 1 or 0 and flushes.
    static bool userwantsnotif();
    static void SetUserWantsNotif(bool value);
    // Store key "NotifAskTimes". Setting flushes.
    static int notifasktimes();
    static void SetNotifAskTimes(int value);

    // Counts this start in both prompt counters and notes the player's answer.
    static void OnStart();
    // The player accepted notifications.
    static void InitNotification();
    // What this process noted of the player's wish.
    static bool NotedWish() { return notedWish_; }

private:
    static bool notedWish_;
};

}  // namespace sky

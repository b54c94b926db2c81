/*
 * Turns mission states and causes of death into fixed text. Values outside the enumerations give
 * "?", and callers must not free the returned literals.
 */
#include <iterator>

#include "game/mission/GameTypesMission.h"

namespace sky {

const char* StateName(eState state) {
    switch (state) {
        case eState::waitToStart: return "waitToStart";
        case eState::inprogress: return "inprogress";
        case eState::failed: return "failed";
        case eState::success: return "success";
    }
    return "?";
}

const char* DeathTypeName(eDeathType type) {
    // Indexed by the enumerator's value, so the order must match eDeathType: 6 gives "tree", 11
    // gives "?".
    static const char* const kNames[] = {"none", "crash", "shotDown", "hostages", "collideWithTank", "collideWithJeep",
                                         "tree", "water", "convoyleft", "FriendlyConvoyDestroyed",
                                         "FriendlyBuildingsDestroyed"};
    const int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : "?";
}

}  // namespace sky

#pragma once

// The mission controller's enumerations, shared with the helicopter and the screens.
namespace sky {

enum class eState : int { waitToStart = 0, inprogress = 1, failed = 2, success = 3 };

enum class eDeathType : int {
    none = 0, crash = 1, shotDown = 2, hostages = 3, collideWithTank = 4, collideWithJeep = 5, tree = 6,
    water = 7, convoyleft = 8, FriendlyConvoyDestroyed = 9, FriendlyBuildingsDestroyed = 10,
};

enum class cMode : int { Tap = 0, Hold = 1 };

const char* StateName(eState state);
const char* DeathTypeName(eDeathType type);

}  // namespace sky

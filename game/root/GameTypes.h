#pragma once

// Enumerations shared by several subsystems. Member names and numbers are part of
// the save document and the level data, so they never change.
namespace sky {

enum class eRelation : int { eR_Enemy = 0, eR_Neutral = 1, eR_Friendly = 2, eR_WantedEnemy = 3, eR_Protect = 4 };

// The value is the build index of the level's scene.
enum class eApplicationLevel : int {
    start = 0, menu = 1, tutorial = 2,
    mission1 = 3, mission2, mission3, mission4, mission5, mission6, mission7, mission8, mission9, mission10,
    mission11, mission12, mission13, mission14, mission15, mission16, mission17, mission18, mission19, mission20,
    mission21, mission22, mission23, mission24, mission25, mission26, mission27, mission28, mission29, mission30,
    mission31, mission32, mission33, mission34, mission35, mission36, mission37,
    missionDEBUG = 40,
};
static_assert(static_cast<int>(eApplicationLevel::mission37) == 39);

enum class eWeaponSlot : int { Nose = 0, Door = 1, WingInner = 2, WingMiddle = 3, WingOuter = 4 };

enum class eQuality : int { low = 0, mid = 1, high = 2, max = 3 };
enum class eControl : int { amateur = 1, pro = 2, max = 3 };
enum class eLayerType : int { Menu = 0, Game = 1 };
enum class eRadarMode : int { eRM_ShowLandingZone = 1, eRM_ShowTargets = 2, eRM_Alternating = 3 };

}  // namespace sky

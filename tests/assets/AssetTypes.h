#pragma once
// Every component type the helicopter templates and the debug mission may name, registered
// the way the game does it. The helicopter and mission types join when their libraries exist.
#include "core/TypeRegistry.h"
#include "game/platform/PlatformTypes.h"
#include "game/root/RootTypes.h"
#include "physics/RegisterPhysicsTypes.h"
#include "render/scene/RegisterRenderTypes.h"

#if defined(HAVE_SKYHOOK_HELICOPTER) && __has_include("game/mission/RegisterHelicopterTypes.h")
#include "game/mission/RegisterHelicopterTypes.h"
#define SKYHOOK_ASSETS_HELICOPTER 1
#endif
#if defined(HAVE_SKYHOOK_MISSION) && __has_include("game/mission/RegisterMissionTypes.h")
#include "game/mission/RegisterMissionTypes.h"
#define SKYHOOK_ASSETS_MISSION 1
#endif

namespace sky::assets {

inline void RegisterAll(TypeRegistry& types) {
    RegisterPhysicsTypes(types);
    RegisterRenderTypes(types);
    RegisterRootTypes(types);
    RegisterPlatformTypes(types);
#ifdef SKYHOOK_ASSETS_HELICOPTER
    RegisterHelicopterTypes(types);
#endif
#ifdef SKYHOOK_ASSETS_MISSION
    RegisterMissionTypes(types);
#endif
}

// The helicopter types, in table order, with the one that has no table entry last.
inline constexpr const char* kHelicopterTypes[] = {"Sokol", "Ninja",  "Cobra", "NH90", "WZ10",
                                                   "Stallion", "Apache", "Halo", "Hind", "Moonpod"};

}  // namespace sky::assets

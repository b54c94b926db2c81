#pragma once
// Every component type the helicopter templates and the debug mission may name, registered
// the way the game does it.
#include "GameTypes.h"
#include "core/TypeRegistry.h"

namespace sky::assets {

inline void RegisterAll(TypeRegistry& types) { RegisterGameTypes(types); }

// The helicopter types, in table order, with the one that has no table entry last.
inline constexpr const char* kHelicopterTypes[] = {"Sokol", "Ninja",  "Cobra", "NH90", "WZ10",
                                                   "Stallion", "Apache", "Halo", "Hind", "Moonpod"};

}  // namespace sky::assets

#pragma once

namespace sky {

class TypeRegistry;

// The helicopter's weapons, projectiles, their hit effects, the range's targets, enemy units
// and emplacements; also names the combat physics layers.
void RegisterCombatTypes(TypeRegistry& types);

}  // namespace sky

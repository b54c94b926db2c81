#pragma once

namespace sky {

class TypeRegistry;

// The helicopter's weapons, projectiles, their hit effects and the range's targets; also
// names the combat physics layers.
void RegisterCombatTypes(TypeRegistry& types);

}  // namespace sky

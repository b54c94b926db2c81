/*
 * Registers the environment components with the type registry, one call per type.
 */
#include "game/environment/RegisterEnvironmentTypes.h"

#include "game/environment/CaveVolume.h"
#include "game/environment/RotateObject.h"

namespace sky {

void RegisterEnvironmentTypes(TypeRegistry& types) {
    CaveVolume::RegisterType(types);
    RotateObject::RegisterType(types);
}

}  // namespace sky

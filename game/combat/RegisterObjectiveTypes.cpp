/*
 * Adds the mission objective types to a registry. Each class describes its own level-data fields,
 * so a new objective needs its include and one call here.
 */
#include "game/combat/RegisterObjectiveTypes.h"

#include "game/combat/Cage.h"
#include "game/combat/DamageStages.h"
#include "game/combat/DebrisDestroyer.h"
#include "game/combat/ExplodingDebris.h"
#include "game/combat/FireAllowedTrigger.h"
#include "game/combat/TargetObject.h"
#include "game/combat/TargetOjectContainer.h"

namespace sky {

void RegisterObjectiveTypes(TypeRegistry& types) {
    TargetObject::RegisterType(types);
    TargetOjectContainer::RegisterType(types);
    Cage::RegisterType(types);
    FireAllowedTrigger::RegisterType(types);
    ExplodingDebris::RegisterType(types);
    DamageStages::RegisterType(types);
    DebrisDestroyer::RegisterType(types);
}

}  // namespace sky

#pragma once

namespace sky {

class TypeRegistry;

// Soldiers, collectors, safe zones, build points and wake-up volumes; also hooks the
// checkpoint registry to scene unloads.
void RegisterRescueTypes(TypeRegistry& types);

}  // namespace sky

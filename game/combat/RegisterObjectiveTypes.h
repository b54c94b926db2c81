#pragma once

namespace sky {

class TypeRegistry;

// The mission objectives: buildings to defend, cages, fire-allowed volumes, exploding wrecks.
void RegisterObjectiveTypes(TypeRegistry& types);

}  // namespace sky

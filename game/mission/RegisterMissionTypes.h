#pragma once

namespace sky {

class TypeRegistry;

// GameManager for scene data.
void RegisterMissionTypes(TypeRegistry& types);

}  // namespace sky

#pragma once

namespace sky {
class TypeRegistry;

// Makes the bridge's components nameable in scene data.
void RegisterPlatformTypes(TypeRegistry& types);

}  // namespace sky

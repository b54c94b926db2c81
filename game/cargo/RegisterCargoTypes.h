#pragma once

namespace sky {

class TypeRegistry;

// Crates, the hook and the crate righter; names the hook's physics layer.
void RegisterCargoTypes(TypeRegistry& types);

}  // namespace sky

#pragma once

namespace sky {

class TypeRegistry;

// Animation and Animator, as scene and template data name them.
void RegisterAnimTypes(TypeRegistry& reg);

}  // namespace sky

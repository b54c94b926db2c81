/*
 * Declares the one call that registers the environment component types.
 */
#pragma once

namespace sky {

class TypeRegistry;

void RegisterEnvironmentTypes(TypeRegistry& types);

}  // namespace sky

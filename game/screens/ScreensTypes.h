#pragma once

namespace sky {

class TypeRegistry;

// The screen framework's components, for scene and template data.
void RegisterScreensTypes(TypeRegistry& types);

}  // namespace sky

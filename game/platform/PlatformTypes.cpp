/*
 * Adds AdAndroidMessage to the type registry; scene data must use this exact string.
 */
#include "game/platform/PlatformTypes.h"

#include "core/TypeRegistry.h"
#include "game/platform/AdAndroidMessage.h"

namespace sky {

void RegisterPlatformTypes(TypeRegistry& types) { types.Add<AdAndroidMessage>("AdAndroidMessage"); }

}  // namespace sky

#pragma once

namespace sky {

class TypeRegistry;

// Helicopter, Water, TreeBarrier, Border, HeliRotator, HeliStartup and CameraManager for scene data.
void RegisterHelicopterTypes(TypeRegistry& types);

}  // namespace sky

#pragma once

namespace sky {

class TypeRegistry;

// Camera, Light, MeshRenderer, LineRenderer, ParticleSystem, TextMesh, ScreenText and
// SceneRenderSettings, as scene and template data name them.
void RegisterRenderTypes(TypeRegistry& reg);

}  // namespace sky

#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sky {

enum class BlendMode { Opaque, Alpha, Additive };

// Inputs a shader body is written against.
//  Mesh: location 0 position, 1 uv; per instance 3..6 model matrix, 7 colour.
//  Dynamic: 0 position (world or pixels), 1 uv, 2 colour.
//  FullScreen: no attributes; a triangle from gl_VertexID, uv in vUV.
enum class ShaderInput { Mesh, Dynamic, FullScreen };

struct ShaderSource {
    std::string name;
    std::string vertex;    // bodies without #version
    std::string fragment;
    ShaderInput input = ShaderInput::Mesh;
    int renderQueue = 2000;  // 2500 and above draw after opaque geometry, blended
    BlendMode blend = BlendMode::Opaque;
};

// Shader programs by name. The built-ins: "Lit" (flat-shaded, sun, ambient, fog), "Unlit",
// "Transparent" (lit, alpha-blended), "Unlit/Transparent", "Unlit/Additive", and the
// renderer's own "Internal/Sky", "Internal/Particle", "Internal/Line", "Internal/Text",
// "Internal/Blit". Games add their own (screen effects) with Register.
class ShaderLibrary {
public:
    static const ShaderSource* Find(std::string_view name);
    // Replaces a shader of the same name.
    static void Register(ShaderSource source);
    static std::vector<std::string> names();
};

}  // namespace sky

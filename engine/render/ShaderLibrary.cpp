/*
 * Holds the GLSL bodies of the built-in shaders and a process-wide table that finds them by name.
 * The table is built on first use, with the shared scene uniforms put in front of the bodies that
 * need them; lookup, registration and listing all go through it. Nothing here calls GL: an entry
 * is text plus the input layout, queue and blend mode to draw it with.
 */
#include "render/ShaderLibrary.h"

#include <algorithm>
#include <deque>

namespace sky {

namespace {

// Uniforms every scene shader may use; the renderer sets those a program has.
const char* kSceneUniforms = R"(
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uFogColor;
uniform vec3 uFogParams;  // start, end, on
uniform float _LightmapInt;
float FogFactor(vec3 world) {
    float d = length(world - uCameraPos);
    float f = clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 0.0001), 0.0, 1.0);
    return mix(1.0, f, uFogParams.z);
}
)";

// The model matrix is a per-instance attribute, and a mat4 takes four locations, 3 to 6, which is
// why the colour sits at 7. _MainTex_ST scales uv by xy, then shifts it by zw: uv 0.5 with scale 2
// and offset 0.25 gives 1.25.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
uniform vec4 _MainTex_ST;
out vec3 vWorld;
out vec2 vUV;
out vec4 vColor;
void main() {
    vec4 w = iModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vUV = aUV * _MainTex_ST.xy + _MainTex_ST.zw;
    vColor = iColor;
    gl_Position = uViewProj * w;
}
)";

// uLightDir points the way the light travels, hence the minus sign in the dot product. Fog is
// mixed in after lighting, so a fully fogged pixel takes the fog colour whatever the light, while
// alpha stays that of the base colour.
const char* kLitFragment = R"(
in vec3 vWorld;
in vec2 vUV;
in vec4 vColor;
uniform vec4 _Color;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() {
    // Flat faces for the low-poly look: the normal of the triangle under the pixel. The
    // view mirrors x, hence dFdy x dFdx.
    vec3 n = normalize(cross(dFdy(vWorld), dFdx(vWorld)));
    float diffuse = max(dot(n, -uLightDir), 0.0);
    vec4 base = vColor * _Color * texture(_MainTex, vUV);
    vec3 lit = base.rgb * (uAmbient + uLightColor * diffuse) * _LightmapInt;
    fragColor = vec4(mix(uFogColor.rgb, lit, FogFactor(vWorld)), base.a);
}
)";

// Neither the light uniforms nor _LightmapInt touch the colour here; fog still does.
const char* kUnlitFragment = R"(
in vec3 vWorld;
in vec2 vUV;
in vec4 vColor;
uniform vec4 _Color;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() {
    vec4 base = vColor * _Color * texture(_MainTex, vUV);
    fragColor = vec4(mix(uFogColor.rgb, base.rgb, FogFactor(vWorld)), base.a);
}
)";

// Fog fades the added light towards black, not towards the fog colour, which would brighten
// whatever lies behind. Alpha is already multiplied into the colour, so the output alpha is a
// plain 1.
const char* kAdditiveFragment = R"(
in vec3 vWorld;
in vec2 vUV;
in vec4 vColor;
uniform vec4 _Color;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() {
    vec4 base = vColor * _Color * texture(_MainTex, vUV);
    fragColor = vec4(base.rgb * base.a * FogFactor(vWorld), 1.0);
}
)";

// Vertex ids 0, 1 and 2 give p (0,0), (2,0) and (0,2), so clip positions (-1,-1), (3,-1) and
// (-1,3): one triangle that covers the screen, with uv running from 0 to 1 over the visible part.
const char* kFullScreenVertex = R"(
out vec2 vUV;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Drawn after opaque geometry at the far plane, so only uncovered pixels pay for it. The
// ray to the far plane is affine in screen position, so it interpolates exactly.
const char* kSkyVertex = R"(
uniform mat4 uInvViewProj;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
    vRay = far.xyz / far.w - uCameraPos;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// dir.y is the sine of the elevation, so the gradient reaches the zenith colour at 0.7, about 44
// degrees up. With fog on, the sky turns to fog colour between 0 and -0.05. uSkyBlend is applied
// last and so covers the fog too.
const char* kSkyFragment = R"(
in vec3 vRay;
uniform vec4 uSkyHorizon;
uniform vec4 uSkyZenith;
uniform vec4 uSkyBlendColor;
uniform float uSkyBlend;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vRay);
    vec3 c = mix(uSkyHorizon.rgb, uSkyZenith.rgb, smoothstep(0.0, 0.7, dir.y));
    // Below the horizon the distance is all fog.
    c = mix(c, uFogColor.rgb, uFogParams.z * (1.0 - smoothstep(-0.05, 0.0, dir.y)));
    fragColor = vec4(mix(c, uSkyBlendColor.rgb, uSkyBlend), 1.0);
}
)";

const char* kBlitFragment = R"(
in vec2 vUV;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, vUV); }
)";

// Positions arrive already in the space uViewProj expects, so there is no model matrix. vWorld
// passes the raw position on, which is how the UI fragment stage can read z as a mode flag.
const char* kDynamicVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
out vec3 vWorld;
out vec2 vUV;
out vec4 vColor;
void main() {
    vWorld = aPos;
    vUV = aUV;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// With uv 0 to 1 across a quad, r is the distance from its centre: alpha is full up to 0.4 and
// gone at 1.0, so the corners at r 1.41 stay invisible.
const char* kParticleFragment = R"(
in vec3 vWorld;
in vec2 vUV;
in vec4 vColor;
uniform float uAdditive;
out vec4 fragColor;
void main() {
    // Soft round puff without a texture.
    float r = length(vUV * 2.0 - 1.0);
    float a = vColor.a * (1.0 - smoothstep(0.4, 1.0, r));
    float fog = FogFactor(vWorld);
    vec3 c = mix(uFogColor.rgb, vColor.rgb, fog);
    fragColor = uAdditive > 0.5 ? vec4(vColor.rgb * a * fog, 1.0) : vec4(c, a);
}
)";

// No normal is involved: each pixel gets the ambient light plus half the sun's colour, whichever
// way the ribbon faces.
const char* kLineFragment = R"(
in vec3 vWorld;
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec3 c = vColor.rgb * _LightmapInt * (uAmbient + uLightColor * 0.5);
    fragColor = vec4(mix(uFogColor.rgb, c, FogFactor(vWorld)), vColor.a);
}
)";

// Screen UI: z 0 is glyph distance field, z 0.5 a solid shape whose alpha comes from its
// vertices, z -0.5 an image the vertex colour tints. Both textures are read on every path so
// that fwidth stays in uniform control flow.
const char* kUiFragment = R"(
in vec3 vWorld;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D _MainTex;
uniform sampler2D _ImageTex;
out vec4 fragColor;
void main() {
    float d = texture(_MainTex, vUV).r;
    vec4 texel = texture(_ImageTex, vUV);
    float w = max(fwidth(d) * 0.75, 0.01);
    float glyph = smoothstep(0.5 - w, 0.5 + w, d);
    vec4 c = vColor * mix(vec4(1.0), texel, step(vWorld.z, -0.25));
    fragColor = vec4(c.rgb, c.a * mix(glyph, 1.0, step(0.25, abs(vWorld.z))));
}
)";

// The glyph edge lies at 0.5 in the distance field. w follows the field's change per pixel, so the
// edge keeps a similar softness on screen at different text sizes. The 0.01 floor keeps the two
// smoothstep edges apart where the field is flat, since GLSL leaves equal edges undefined.
const char* kTextFragment = R"(
in vec3 vWorld;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D _MainTex;
uniform float uUseFog;
out vec4 fragColor;
void main() {
    float d = texture(_MainTex, vUV).r;
    float w = max(fwidth(d) * 0.75, 0.01);
    float a = smoothstep(0.5 - w, 0.5 + w, d) * vColor.a;
    vec3 c = mix(vColor.rgb, mix(uFogColor.rgb, vColor.rgb, FogFactor(vWorld)), uUseFog);
    fragColor = vec4(c, a);
}
)";

// A deque, because push_back leaves references to its elements valid: pointers handed out by Find
// survive later registrations, which a growing vector would break.
std::deque<ShaderSource>& Table() {
    static std::deque<ShaderSource> table = [] {
        std::string u = kSceneUniforms;
        std::deque<ShaderSource> t;
        t.push_back({"Lit", u + kMeshVertex, u + kLitFragment, ShaderInput::Mesh, 2000, BlendMode::Opaque});
        t.push_back({"Unlit", u + kMeshVertex, u + kUnlitFragment, ShaderInput::Mesh, 2000, BlendMode::Opaque});
        // Shares both stages with "Lit"; only the queue and the blend mode differ.
        t.push_back({"Transparent", u + kMeshVertex, u + kLitFragment, ShaderInput::Mesh, 3000, BlendMode::Alpha});
        t.push_back({"Unlit/Transparent", u + kMeshVertex, u + kUnlitFragment, ShaderInput::Mesh, 3000, BlendMode::Alpha});
        t.push_back({"Unlit/Additive", u + kMeshVertex, u + kAdditiveFragment, ShaderInput::Mesh, 3000, BlendMode::Additive});
        t.push_back({"Internal/Sky", u + kSkyVertex, u + kSkyFragment, ShaderInput::FullScreen, 1000, BlendMode::Opaque});
        // Goes without the scene uniforms, as neither body refers to them.
        t.push_back({"Internal/Blit", kFullScreenVertex, kBlitFragment, ShaderInput::FullScreen, 0, BlendMode::Opaque});
        t.push_back({"Internal/Particle", u + kDynamicVertex, u + kParticleFragment, ShaderInput::Dynamic, 3000, BlendMode::Alpha});
        t.push_back({"Internal/Line", u + kDynamicVertex, u + kLineFragment, ShaderInput::Dynamic, 2000, BlendMode::Opaque});
        t.push_back({"Internal/Text", u + kDynamicVertex, u + kTextFragment, ShaderInput::Dynamic, 3000, BlendMode::Alpha});
        t.push_back({"Internal/Ui", u + kDynamicVertex, u + kUiFragment, ShaderInput::Dynamic, 3000, BlendMode::Alpha});
        return t;
    }();
    return table;
}

}  // namespace

// Exact match by linear scan, null when the name is unknown.
const ShaderSource* ShaderLibrary::Find(std::string_view name) {
    for (auto& s : Table())
        if (s.name == name) return &s;
    return nullptr;
}

void ShaderLibrary::Register(ShaderSource source) {
    auto& t = Table();
    auto it = std::find_if(t.begin(), t.end(), [&](auto& s) { return s.name == source.name; });
    // Assigning in place keeps the entry's address, so pointers obtained earlier now see the new
    // source. A program already compiled from the old text is not changed by this.
    if (it != t.end()) *it = std::move(source);
    else t.push_back(std::move(source));
}

std::vector<std::string> ShaderLibrary::names() {
    std::vector<std::string> n;
    for (auto& s : Table()) n.push_back(s.name);
    return n;
}

}  // namespace sky

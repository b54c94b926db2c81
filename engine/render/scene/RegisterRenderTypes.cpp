/*
 * Binds the keys of scene and template data to the members of the rendering components, one
 * registry entry per component type. Plain values go through Field, named choices through Enum
 * with a table of names and numbers, and values that need checking or assembling through Custom
 * handlers, which report a problem as their result. Most particle settings take a longer way: a
 * handler parses the value, checks its range where there is one, and hands the particle system a
 * small function that writes that one setting. World text and screen text share the anchor and
 * alignment tables.
 */
#include "render/scene/RegisterRenderTypes.h"

#include "core/LoadLimits.h"
#include "core/TypeRegistry.h"
#include "render/scene/Camera.h"
#include "render/scene/Light.h"
#include "render/scene/LineRenderer.h"
#include "render/scene/MeshRenderer.h"
#include "render/scene/ParticleSystem.h"
#include "render/scene/SceneRenderSettings.h"
#include "render/scene/ScreenText.h"
#include "render/scene/TextMesh.h"

namespace sky {

namespace {

// Each number is row * 3 + column, with rows counted from the top. ScreenText::ScreenPosition
// takes it apart again with / and %, so LowerCenter, 7, gives row 2 and column 1. Renumbering an
// entry would move text on screen.
const std::vector<std::pair<std::string, int>> kAnchors = {
    {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3}, {"MiddleCenter", 4},
    {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8}};
const std::vector<std::pair<std::string, int>> kAlignments = {{"Left", 0}, {"Center", 1}, {"Right", 2}};

// A particle setting that overrides the preset whatever order the keys come in.
template <class M>
auto Override(M ParticleSettings::*member) {
    return [member](ParticleSystem& self, const nlohmann::json& v, LoadContext& ctx) -> Expected<void> {
        M value{};
        // A value that does not parse returns here, before AddOverride, so a bad key leaves no
        // half-made override behind.
        if (auto r = FieldCodec<M>::Read(v, value, ctx); !r) return r;
        // The closure keeps its own copies of member and value, so it does not depend on the JSON
        // or on this call's locals staying alive.
        self.AddOverride([member, value](ParticleSettings& s) { s.*member = value; });
        return {};
    };
}

// A count or rate that the emitter turns into particles: bounded, so data cannot ask for more
// particles than memory or an int holds.
template <class M>
auto Bounded(M ParticleSettings::*member, M most) {
    return [member, most](ParticleSystem& self, const nlohmann::json& v, LoadContext& ctx) -> Expected<void> {
        M value{};
        if (auto r = FieldCodec<M>::Read(v, value, ctx); !r) return r;
        // Both ends are allowed: 0 and most itself pass. The test is written as "not inside the
        // range" because a NaN fails both comparisons; asking "below 0 or above most" would let it
        // through for a floating-point setting.
        if (!(value >= M{0} && value <= most))
            return codec::OutOfRange(v, "0 to " + std::to_string(static_cast<long long>(most)));
        self.AddOverride([member, value](ParticleSettings& s) { s.*member = value; });
        return {};
    };
}

}  // namespace

// The quoted names are the data format. Renaming one makes existing data miss its member, while
// the C++ member behind it can be renamed without touching the data.
void RegisterRenderTypes(TypeRegistry& reg) {
    reg.Add<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClip", &Camera::nearClip)
        .Field("farClip", &Camera::farClip)
        .Enum("clearMode", &Camera::clearMode, {{"Sky", 0}, {"SolidColor", 1}, {"DepthOnly", 2}})
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth);

    reg.Add<Light>("Light").Field("color", &Light::color).Field("intensity", &Light::intensity).Field("softShadows", &Light::softShadows);

    reg.Add<MeshRenderer>("MeshRenderer")
        .Custom("parts", [](MeshRenderer& self, const nlohmann::json& v, LoadContext&) -> std::string {
            // This handler answers with a string: empty means success, and other text is the
            // error.
            if (!v.is_array()) return "expected a list of parts, got " + codec::TypeName(v);
            std::vector<MeshPiece> parts(v.size());
            // The first bad part ends the load, and its index counts from zero, so a fault in the
            // third part is reported as "part 2: ...". The pieces parsed so far are in the local
            // list and are dropped with it.
            for (size_t i = 0; i < v.size(); ++i)
                if (std::string err = MeshPiece::FromJson(v[i], parts[i]); !err.empty())
                    return "part " + std::to_string(i) + ": " + err;
            self.parts = std::move(parts);  // all or nothing
            return "";
        });

    reg.Add<LineRenderer>("LineRenderer")
        .Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor);

    reg.Add<ParticleSystem>("ParticleSystem")
        .Custom("preset", [](ParticleSystem& self, const nlohmann::json& v, LoadContext&) -> std::string {
            if (!v.is_string()) return "expected a preset name, got " + codec::TypeName(v);
            // SetPreset's string is passed on as this handler's own result, so it must be empty
            // when the preset was accepted.
            return self.SetPreset(v.get<std::string>());
        })
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Custom("emitting", Override(&ParticleSettings::emitting))
        .Custom("rate", Bounded(&ParticleSettings::rate, LoadLimits::kMaxParticleRate))
        .Custom("burst", Bounded(&ParticleSettings::burst, LoadLimits::kMaxParticles))
        .Custom("lifetime", Override(&ParticleSettings::lifetime))
        .Custom("startSize", Override(&ParticleSettings::startSize))
        .Custom("endSize", Override(&ParticleSettings::endSize))
        .Custom("startSpeed", Override(&ParticleSettings::startSpeed))
        .Custom("startColor", Override(&ParticleSettings::startColor))
        .Custom("endColor", Override(&ParticleSettings::endColor))
        .Custom("direction", Override(&ParticleSettings::direction))
        .Custom("spread", Override(&ParticleSettings::spread))
        .Custom("shapeRadius", Override(&ParticleSettings::shapeRadius))
        .Custom("gravity", Override(&ParticleSettings::gravity))
        .Custom("maxParticles", Bounded(&ParticleSettings::maxParticles, LoadLimits::kMaxParticles))
        .Custom("additive", Override(&ParticleSettings::additive));

    reg.Add<TextMesh>("TextMesh")
        .Field("text", &TextMesh::text)
        .Field("font", &TextMesh::font)
        .Field("characterSize", &TextMesh::characterSize)
        .Enum("anchor", &TextMesh::anchor, kAnchors)
        .Enum("alignment", &TextMesh::alignment, kAlignments)
        .Field("lineSpacing", &TextMesh::lineSpacing)
        .Field("color", &TextMesh::color);

    // screenAnchor picks the point of the screen and anchor the point of the text placed on it.
    // Both use the same nine names, so they are easy to swap by mistake.
    reg.Add<ScreenText>("ScreenText")
        .Field("text", &ScreenText::text)
        .Field("font", &ScreenText::font)
        .Field("fontSize", &ScreenText::fontSize)
        .Enum("screenAnchor", &ScreenText::screenAnchor, kAnchors)
        .Enum("anchor", &ScreenText::anchor, kAnchors)
        .Enum("alignment", &ScreenText::alignment, kAlignments)
        .Field("position", &ScreenText::position)
        .Field("lineSpacing", &ScreenText::lineSpacing)
        .Field("color", &ScreenText::color)
        .Field("referenceHeight", &ScreenText::referenceHeight)
        .Field("sortOrder", &ScreenText::sortOrder);

    // The name in the data is "RenderSettings", although the component is SceneRenderSettings;
    // RenderSettings in C++ is the separate current state that the component writes into.
    reg.Add<SceneRenderSettings>("RenderSettings")
        .Field("fog", &SceneRenderSettings::fog)
        .Field("fogColor", &SceneRenderSettings::fogColor)
        .Field("fogStart", &SceneRenderSettings::fogStart)
        .Field("fogEnd", &SceneRenderSettings::fogEnd)
        .Field("ambientColor", &SceneRenderSettings::ambientColor)
        .Field("ambientIntensity", &SceneRenderSettings::ambientIntensity)
        .Field("skyHorizon", &SceneRenderSettings::skyHorizon)
        .Field("skyZenith", &SceneRenderSettings::skyZenith)
        .Field("skyBlendColor", &SceneRenderSettings::skyBlendColor)
        .Field("skyBlend", &SceneRenderSettings::skyBlend);
}

}  // namespace sky

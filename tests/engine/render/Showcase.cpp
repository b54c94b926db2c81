// Renders a small mission-like scene and saves it as a PNG: skyhook_render_showcase out.png
#include <cstdio>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "render/Font.h"
#include "render/GpuMesh.h"
#include "render/Material.h"
#include "render/MeshBuilder.h"
#include "render/ParticleEmitter.h"
#include "render/ParticlePresets.h"
#include "render/RenderSettings.h"
#include "render/Renderer.h"
#include "render/TextLayout.h"
#include "render/Window.h"

using namespace sky;

namespace {

glm::mat4 Pose(glm::vec3 p, glm::vec3 size, float yawDeg = 0, float rollDeg = 0, float pitchDeg = 0) {
    glm::mat4 m = glm::translate(glm::mat4(1), p);
    m = glm::rotate(m, glm::radians(yawDeg), glm::vec3(0, 1, 0));
    m = glm::rotate(m, glm::radians(rollDeg), glm::vec3(0, 0, 1));
    m = glm::rotate(m, glm::radians(pitchDeg), glm::vec3(1, 0, 0));
    return glm::scale(m, size);
}

}  // namespace

int main(int argc, char** argv) {
    std::string out = argc > 1 ? argv[1] : "showcase.png";
    WindowOptions o;
    o.width = 960;
    o.height = 540;
    o.hidden = true;
    std::string error;
    auto window = Window::Create(o, &error);
    if (!window) { std::fprintf(stderr, "%s\n", error.c_str()); return 1; }
    Renderer r(*window);
    if (!r.Init(&error)) { std::fprintf(stderr, "%s\n", error.c_str()); return 1; }

    auto& s = RenderSettings::current();
    s.fogStart = 20;
    s.fogEnd = 140;
    s.sunDirection = {0.5f, -0.7f, 0.5f};

    Material ground, rock, trunk, leaves, body, glass("Transparent"), metal, roof;
    ground.SetColor({0.36f, 0.55f, 0.26f, 1});
    rock.SetColor({0.60f, 0.52f, 0.45f, 1});
    trunk.SetColor({0.45f, 0.30f, 0.18f, 1});
    leaves.SetColor({0.18f, 0.48f, 0.20f, 1});
    body.SetColor({0.38f, 0.45f, 0.30f, 1});
    glass.SetColor({0.55f, 0.80f, 0.95f, 0.45f});
    metal.SetColor({0.25f, 0.25f, 0.27f, 1});
    roof.SetColor({0.70f, 0.25f, 0.20f, 1});

    MeshData mountainData;
    error = MeshBuilder::Extrude({{-30, 0}, {-12, 22}, {-4, 12}, {6, 28}, {20, 6}, {30, 0}}, 10, mountainData);
    if (!error.empty()) { std::fprintf(stderr, "%s\n", error.c_str()); return 1; }
    auto mountain = r.Upload(mountainData);

    ParticleEmitter smoke(*ParticlePresets::Find("smoke"), 7), fire(*ParticlePresets::Find("fire"), 9),
        dust(*ParticlePresets::Find("dust"), 11), sparks(*ParticlePresets::Find("sparks"), 13);
    glm::mat4 wreck = glm::translate(glm::mat4(1), glm::vec3(9, 1.2f, 14));
    glm::mat4 under = glm::translate(glm::mat4(1), glm::vec3(-2, 0.1f, 10));
    sparks.settings().emitting = true;
    sparks.settings().rate = 60;
    for (int i = 0; i < 120; ++i) {  // let the effects fill out
        smoke.Simulate(1.0f / 30, wreck);
        fire.Simulate(1.0f / 30, wreck);
        dust.Simulate(1.0f / 30, under);
        sparks.Simulate(1.0f / 30, glm::translate(wreck, glm::vec3(0, 0.5f, 0)));
    }

    CameraView cam;
    cam.position = {0, 6, -6};
    cam.rotation = glm::angleAxis(glm::radians(12.0f), glm::vec3(1, 0, 0));
    cam.fieldOfView = 55;

    r.BeginFrame();
    r.BeginCamera(cam);
    r.DrawMesh(*r.Primitive(PrimitiveShape::Plane), ground, Pose({0, 0, 60}, {400, 1, 200}));
    r.DrawMesh(*mountain, rock, Pose({-10, 0, 110}, {2.5f, 2.0f, 1}));
    r.DrawMesh(*mountain, rock, Pose({45, 0, 70}, {1.5f, 1.2f, 1}, 20));
    for (int i = 0; i < 14; ++i) {  // a tree line running into the fog
        float x = -16.0f + static_cast<float>(i % 7) * 5.5f, z = 18.0f + static_cast<float>(i) * 6.0f;
        r.DrawMesh(*r.Primitive(PrimitiveShape::Cylinder), trunk, Pose({x, 1, z}, {0.5f, 2, 0.5f}));
        r.DrawMesh(*r.Primitive(PrimitiveShape::Cone), leaves, Pose({x, 3.5f, z}, {3, 4, 3}));
    }
    // A hut.
    r.DrawMesh(*r.Primitive(PrimitiveShape::Box), rock, Pose({-9, 1.5f, 18}, {5, 3, 4}, 25));
    r.DrawMesh(*r.Primitive(PrimitiveShape::Cone), roof, Pose({-9, 4, 18}, {7, 2, 6}, 25));
    // The helicopter: fuselage, cockpit glass, tail boom, rotor, skids.
    glm::mat4 heli = Pose({-2, 5.5f, 10}, {1, 1, 1}, 70, 0, 8);
    r.DrawMesh(*r.Primitive(PrimitiveShape::Capsule, 2.2f), body, heli * Pose({0, 0, 0}, {1.6f, 1.6f, 1.6f}, 0, 0, 90));
    r.DrawMesh(*r.Primitive(PrimitiveShape::Sphere), glass, heli * Pose({0, 0.2f, 1.5f}, {1.4f, 1.2f, 1.4f}));
    r.DrawMesh(*r.Primitive(PrimitiveShape::Box), body, heli * Pose({0, 0.3f, -3}, {0.35f, 0.35f, 3.5f}));
    r.DrawMesh(*r.Primitive(PrimitiveShape::Box), metal, heli * Pose({0, 1.1f, 0}, {7, 0.06f, 0.3f}, 30));
    r.DrawMesh(*r.Primitive(PrimitiveShape::Box), metal, heli * Pose({0, 1.1f, 0}, {7, 0.06f, 0.3f}, 120));
    r.DrawMesh(*r.Primitive(PrimitiveShape::Box), metal, heli * Pose({0.7f, -1.0f, 0}, {0.1f, 0.1f, 3}));
    r.DrawMesh(*r.Primitive(PrimitiveShape::Box), metal, heli * Pose({-0.7f, -1.0f, 0}, {0.1f, 0.1f, 3}));
    // A wrecked jeep.
    r.DrawMesh(*r.Primitive(PrimitiveShape::Box), metal, Pose({9, 0.6f, 14}, {2, 1, 3.4f}, -30));
    // The rope from the helicopter to a crate.
    std::vector<glm::vec3> rope;
    for (int i = 0; i <= 10; ++i) {
        float t = static_cast<float>(i) / 10.0f;
        rope.push_back(glm::mix(glm::vec3(-2, 4.6f, 10), glm::vec3(0.5f, 0.9f, 10), t) + glm::vec3(0.4f * std::sin(t * 3.1416f), 0, 0));
    }
    r.DrawMesh(*r.Primitive(PrimitiveShape::Box), trunk, Pose({0.5f, 0.45f, 10}, {0.9f, 0.9f, 0.9f}, 10));
    r.DrawLine(rope, 0.07f, 0.07f, {0.85f, 0.75f, 0.5f, 1}, {0.6f, 0.5f, 0.3f, 1});
    r.DrawParticles(dust);
    r.DrawParticles(smoke);
    r.DrawParticles(fire);
    r.DrawParticles(sparks);
    Font* latin = r.fonts().Get(FontLibrary::kLatin);
    Font* cjk = r.fonts().Get(FontLibrary::kCjk);
    if (latin) {
        TextLayout sign = TextLayout::Build(*latin, "BASE", 1.2f, TextAnchor::LowerCenter);
        r.DrawWorldText(*latin, sign, Pose({-9, 5.2f, 15.9f}, {1, 1, 1}, 25), {1, 0.95f, 0.3f, 1});
    }
    r.EndCamera();
    if (latin) {
        TextLayout hud = TextLayout::Build(*latin, "Mission 7: Rescue\nСпасательная операция", 28, TextAnchor::UpperLeft);
        r.DrawScreenText(*latin, hud, {22, 518}, {0, 0, 0, 0.6f});
        r.DrawScreenText(*latin, hud, {20, 520}, {1, 1, 1, 1});
    }
    if (cjk) {
        TextLayout hud = TextLayout::Build(*cjk, "救援任务 完成", 36, TextAnchor::UpperRight, TextAlignment::Right);
        r.DrawScreenText(*cjk, hud, {940, 520}, {1, 0.85f, 0.2f, 1});
    }
    r.EndFrame(false);
    if (!r.SaveScreenshot(out, &error)) { std::fprintf(stderr, "%s\n", error.c_str()); return 1; }
    std::printf("%s on %s\n", out.c_str(), r.gpuName().c_str());
    return 0;
}

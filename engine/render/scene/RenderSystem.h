#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "core/Engine.h"
#include "render/CameraView.h"

namespace sky {

class Renderer;

// Draws the active scene's cameras each frame and tells objects when their renderers
// come into or leave view. With no renderer (headless runs, tests) only the visibility
// part runs, against a screen of the size given.
class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(Renderer* renderer = nullptr, glm::vec2 headlessScreen = {1280.0f, 720.0f});

    Renderer* renderer() const { return renderer_; }
    // false: frames are drawn but not shown (screenshots, benchmarks).
    void SetPresent(bool present) { present_ = present; }
    // Drawn over the cameras' picture each frame, before screen text (the UI); empty: none.
    void SetScreenPass(std::function<void(Renderer&)> pass) { screenPass_ = std::move(pass); }

    void BeforeRender(float alpha) override;
    void Render() override;
    void SceneUnloaded() override;

    // Queues the scene's renderers and world text seen from view, between the renderer's
    // BeginCamera and EndCamera (needs a renderer).
    void DrawScene(const CameraView& view);

    // Visibility against every enabled camera, now.
    void UpdateVisibility();

private:
    void ApplyLight();

    Renderer* renderer_;
    glm::vec2 headlessScreen_;
    bool present_ = true;
    std::function<void(Renderer&)> screenPass_;
};

}  // namespace sky

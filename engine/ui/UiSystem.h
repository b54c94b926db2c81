#pragma once
#include <glm/glm.hpp>

#include "core/Engine.h"
#include "ui/EventSystem.h"
#include "ui/UiMesh.h"

namespace sky {

class FontLibrary;
class Renderer;
struct UiNode;

// Lays out every canvas, runs the frame's pointer events through them and builds their
// geometry, back to front. With a renderer the render system's screen pass calls Draw;
// headless runs lay out against a fixed screen. Nothing here reads scaled time.
class UiSystem : public EngineSystem {
public:
    explicit UiSystem(FontLibrary& fonts, glm::vec2 headlessScreen = {1280.0f, 720.0f});

    void SetScreenSize(glm::vec2 screen) { screen_ = screen; }
    glm::vec2 screenSize() const { return screen_; }

    void BeforeRender(float alpha) override;
    // Lays out the canvases and fills mesh() for the current screen size.
    void Build();
    // Build at the renderer's screen size, then queue the geometry.
    void Draw(Renderer& renderer);
    const UiMesh& mesh() const { return mesh_; }
    EventSystem& events() { return events_; }
    void SceneUnloaded() override { events_.Reset(); }

private:
    void BuildFocusFrame(const UiNode& node);

    FontLibrary& fonts_;
    glm::vec2 screen_;
    UiMesh mesh_;
    EventSystem events_;
};

}  // namespace sky

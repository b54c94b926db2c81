#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "core/Color.h"
#include "core/Component.h"
#include "render/CameraView.h"
#include "render/Renderer.h"

namespace sky {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units, when orthographic
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    ClearMode clearMode = ClearMode::Sky;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    int depth = 0;  // cameras draw in rising depth

    // The first enabled camera tagged "MainCamera", else the first enabled camera.
    static Camera* main();
    static const std::vector<Camera*>& all() { return all_; }
    // The screen every camera projects to; the render system keeps it current.
    static glm::vec2 screenSize() { return screen_; }
    static void SetScreenSize(glm::vec2 pixels) { screen_ = pixels; }

    CameraView view() const;
    // Pixels, x from the left, y from the bottom; z the distance in front of the camera.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const { return view().WorldToScreen(world); }
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const { return view().ScreenToWorld(screen); }
    Ray ScreenPointToRay(const glm::vec2& screen) const { return view().ScreenPointToRay(screen); }

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<Camera*> all_;
    static inline glm::vec2 screen_{1280.0f, 720.0f};
};

}  // namespace sky

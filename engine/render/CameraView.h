#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sky {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

// A camera's pose, lens and viewport: the projection maths, no GL.
// The camera looks along its local +z with +y up and +x to the right of the screen.
struct CameraView {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;  // vertical, degrees
    // Parallel projection: orthographicSize is half the view's height in world units.
    bool orthographic = false;
    float orthographicSize = 5.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float width = 1280.0f;  // viewport in pixels
    float height = 720.0f;

    float aspect() const { return height > 0.0f ? width / height : 1.0f; }
    glm::vec3 forward() const { return rotation * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation * glm::vec3(1, 0, 0); }

    // Half the view's height in world units at that distance in front of the camera.
    float halfHeightAt(float depth) const;

    glm::mat4 view() const;
    glm::mat4 projection() const;
    glm::mat4 viewProjection() const { return projection() * view(); }

    // Pixels: x from the left, y from the bottom; z is the distance in front of the camera
    // (negative behind it).
    glm::vec3 WorldToScreen(const glm::vec3& world) const;
    // The inverse of WorldToScreen for a point at depth z in front of the camera.
    glm::vec3 ScreenToWorld(const glm::vec3& screen) const;
    // Ray from the camera through a pixel (x from the left, y from the bottom).
    Ray ScreenPointToRay(const glm::vec2& screen) const;
};

}  // namespace sky

#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "core/Component.h"

namespace sky {

class Renderer;

// Something a camera can see: mesh parts, a line, particles. Its object's components hear
// OnVisible/OnHidden when it enters or leaves every camera's view (decided on the CPU, so
// it also works with no window).
class Renderable : public Component {
public:
    // World-space box; false when there is nothing to see.
    virtual bool WorldBounds(glm::vec3& min, glm::vec3& max) const = 0;
    // Queues the drawing for the camera the renderer is on.
    virtual void Draw(Renderer& renderer) = 0;
    bool isVisible() const { return visible_; }

    void OnEnable() override;
    void OnDisable() override;

    static const std::vector<Renderable*>& all() { return all_; }
    // Sends the change to the object's components (called by the render system).
    void SetVisible(bool visible);

private:
    bool visible_ = false;
    static inline std::vector<Renderable*> all_;
};

}  // namespace sky

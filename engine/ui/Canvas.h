#pragma once
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "core/Component.h"
#include "ui/UiNode.h"
#include "ui/UiRect.h"

namespace sky {

class UiGraphic;

// The root of a screen overlay, drawn after the 3D scene. Its rect is the whole screen in
// canvas units: with scaleWithScreen, a screen of referenceResolution maps one to one and
// other sizes scale by width (match 0), height (match 1) or a blend between, in log space so
// that doubling one side and halving the other cancels out.
class Canvas : public Component {
public:
    int sortOrder = 0;  // higher draws on top of lower
    bool scaleWithScreen = true;
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    float match = 0.0f;

    float ScaleFactor(glm::vec2 screen) const;
    // Lays out every active RectTransform below the canvas and lists them in hierarchy order.
    void Layout(glm::vec2 screen);
    const std::vector<UiNode>& nodes() const { return nodes_; }
    // The node's graphics as the last layout found them, in component order.
    std::span<UiGraphic* const> graphics(const UiNode& node) const {
        return std::span<UiGraphic* const>(graphics_).subspan(node.firstGraphic, node.graphicCount);
    }
    // Its other components: neither graphic, rect, group nor mask (buttons, scroll views, ...).
    std::span<Component* const> behaviours(const UiNode& node) const {
        return std::span<Component* const>(behaviours_).subspan(node.firstBehaviour, node.behaviourCount);
    }
    float scaleFactor() const { return scaleFactor_; }

    // Enabled root canvases, back to front: by sort order, then by when they were enabled.
    static std::vector<Canvas*> Sorted();
    static const std::vector<Canvas*>& all() { return all_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Visit(GameObject& o, const UiRect& parentRect, const glm::mat3& parentToScreen, UiNode inherited);

    std::vector<UiNode> nodes_;
    std::vector<UiGraphic*> graphics_;  // every node's, in node order
    std::vector<Component*> behaviours_;
    float scaleFactor_ = 1.0f;
    static inline std::vector<Canvas*> all_;
};

}  // namespace sky

#pragma once
#include "core/Color.h"
#include "core/Component.h"

namespace sky {

class FontLibrary;
class UiMesh;
struct UiNode;

// Something a canvas draws in its object's rect: tinted, faded by the groups above it.
class UiGraphic : public Component {
public:
    Color color{1.0f};
    bool raycastTarget = true;  // false: pointers pass through to what lies behind
    // Set at run time by widgets (a button's state); multiplies color.
    Color stateTint{1.0f};

    // Appends this frame's geometry for the laid-out node.
    virtual void Build(UiMesh& mesh, const UiNode& node, FontLibrary& fonts) = 0;
};

}  // namespace sky

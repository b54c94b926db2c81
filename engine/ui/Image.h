#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "ui/UiGraphic.h"
#include "ui/UiRect.h"

namespace sky {

enum class ImageShape { Rectangle, RoundedRectangle, Circle };
enum class ImageFill { None, Horizontal, Vertical, Radial };

// A plain shape filling the rect, drawn from geometry with a one-pixel soft edge so panels
// look finished without bitmap art. Fill cuts it for bars and timers: horizontal from the
// left, vertical from the bottom, radial clockwise from the top.
class Image : public UiGraphic {
public:
    ImageShape shape = ImageShape::Rectangle;
    float cornerRadius = 16.0f;  // canvas units, for RoundedRectangle
    float outline = 0.0f;        // ring width in canvas units; 0 fills the shape
    ImageFill fill = ImageFill::None;
    float fillAmount = 1.0f;

    void Build(UiMesh& mesh, const UiNode& node, FontLibrary& fonts) override;

    // The boundary counter-clockwise; every rect and radius give the same point count for a
    // shape, so two boundaries can be stitched into a ring.
    static void Boundary(ImageShape shape, const UiRect& rect, float radius, std::vector<glm::vec2>& out);
};

}  // namespace sky

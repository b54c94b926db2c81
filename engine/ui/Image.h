#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "ui/UiGraphic.h"
#include "ui/UiRect.h"

namespace sky {

enum class ImageShape { Rectangle, RoundedRectangle, Circle };
enum class ImageFill { None, Horizontal, Vertical, Radial };

struct Sprite;

// A shape filling the rect, drawn from geometry with a one-pixel soft edge so panels look
// finished without bitmap art, and showing a sprite of the shared atlas when it names one
// (the shape then cuts the picture: a circle makes a round portrait). Fill cuts it for bars
// and timers: horizontal from the left, vertical from the bottom, radial clockwise from the top.
class Image : public UiGraphic {
public:
    // "Photos/Mission1" for assets/Sprites/Photos/Mission1.png; empty for a plain shape. Code may
    // change it at any time: a name that does not load is logged once and drawn as a plain shape.
    std::string sprite;
    bool preserveAspect = false;  // shrinks the drawn rect to the sprite's shape, centred
    ImageShape shape = ImageShape::Rectangle;
    float cornerRadius = 16.0f;  // canvas units, for RoundedRectangle
    float outline = 0.0f;        // ring width in canvas units; 0 fills the shape
    ImageFill fill = ImageFill::None;
    float fillAmount = 1.0f;

    void Build(UiMesh& mesh, const UiNode& node, FontLibrary& fonts) override;

    // Straight steps for a quarter corner (RoundedRectangle) or a whole circle whose radius
    // is radiusPixels on screen, so the steps stay within a fifth of a pixel of the true arc.
    static int Steps(ImageShape shape, float radiusPixels);
    // The boundary counter-clockwise; every rect and radius give the same point count for a
    // shape and step count, so two boundaries can be stitched into a ring.
    static void Boundary(ImageShape shape, const UiRect& rect, float radius, int steps, std::vector<glm::vec2>& out);
    // The part of rect a picture of size fills when it keeps its shape.
    static UiRect Fit(const UiRect& rect, glm::vec2 size);

    // The loaded sprite, or null for none or one that failed.
    const Sprite* ResolvedSprite(const UiNode& node);

private:
    std::string resolvedName_;
    const Sprite* resolved_ = nullptr;
};

}  // namespace sky

#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "render/DynamicVertex.h"

namespace sky {

class Font;
class Renderer;

// A frame's UI geometry in drawing order, as quads in screen pixels. Solid shapes join any
// run; glyphs need their font's atlas, so a change of font starts a new run: one run is
// one draw call.
class UiMesh {
public:
    struct Run {
        Font* font = nullptr;
        glm::ivec4 clip{0, 0, -1, -1};  // scissor box in pixels; width < 0 for none
        std::vector<DynamicVertex> vertices;
    };

    void Clear();
    // Geometry added from now on is clipped to the box (pixels); a change of clip starts a run.
    void SetClip(glm::ivec4 clip) { clip_ = clip; }
    void ClearClip() { clip_ = {0, 0, -1, -1}; }
    // A solid triangle (sent as a quad with its last corner doubled).
    void AddTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, const glm::vec4& ca, const glm::vec4& cb, const glm::vec4& cc);
    // A solid convex quad, corners in order.
    void AddQuad(const glm::vec2 (&corners)[4], const glm::vec4 (&colors)[4]);
    // A glyph quad, corners counter-clockwise from the lower-left; uv in atlas pixels.
    void AddGlyph(Font& font, const glm::vec2 (&corners)[4], const glm::vec2 (&uv)[4], const glm::vec4& color);

    size_t runCount() const { return used_; }
    const Run& run(size_t i) const { return runs_[i]; }
    size_t quadCount() const;
    void Submit(Renderer& renderer) const;

private:
    Run& For(Font* font);

    std::vector<Run> runs_;  // buffers past used_ are kept for the next frame
    size_t used_ = 0;
    glm::ivec4 clip_{0, 0, -1, -1};
};

}  // namespace sky

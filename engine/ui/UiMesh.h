#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "render/DynamicVertex.h"

namespace sky {

class Font;
class Renderer;
class Texture;
struct UiPicture;

// A frame's UI geometry in drawing order, as quads in screen pixels. Solid shapes join any
// run; glyphs need their font's atlas and images their picture (an atlas page or a whole
// texture), so a change of either starts a new run: one run is one draw call.
class UiMesh {
public:
    // Where an image's texels come from: a picture in memory or a texture on the GPU.
    struct Source {
        const UiPicture* picture = nullptr;
        const Texture* texture = nullptr;
        bool empty() const { return !picture && !texture; }
        bool operator==(const Source&) const = default;
    };
    struct Run {
        Font* font = nullptr;
        Source image;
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
    // Textured pieces: the colour multiplies the texel; uv from 0 to 1 across the source.
    void AddImageTriangle(Source source, const glm::vec2 (&p)[3], const glm::vec2 (&uv)[3], const glm::vec4 (&colors)[3]);
    void AddImageQuad(Source source, const glm::vec2 (&corners)[4], const glm::vec2 (&uv)[4], const glm::vec4 (&colors)[4]);

    // Room for count quads at once, corners in order, for shapes that know their size: the
    // depth and (solid) texture coordinates are set, the caller writes each corner's
    // position.xy, colour and (image) uv.
    DynamicVertex* AddSolidQuads(size_t count);
    DynamicVertex* AddImageQuads(Source source, size_t count);

    size_t runCount() const { return used_; }
    const Run& run(size_t i) const { return runs_[i]; }
    size_t quadCount() const;
    void Submit(Renderer& renderer) const;

private:
    Run& For(Font* font, Source image);

    std::vector<Run> runs_;  // buffers past used_ are kept for the next frame
    size_t used_ = 0;
    glm::ivec4 clip_{0, 0, -1, -1};
};

}  // namespace sky

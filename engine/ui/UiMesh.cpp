/*
 * Collects a frame's UI quads into runs and hands them to the renderer in the order they were
 * added. The Add methods ask For for a run that suits their font, image and the current clip, then
 * append four vertices per quad. Clear starts a frame, and a clip set in between affects only what
 * is added after it.
 */
#include "ui/UiMesh.h"

#include "render/Renderer.h"

namespace sky {

void UiMesh::Clear() {
    // Resetting the count alone keeps the runs and their vertex buffers for reuse.
    used_ = 0;
    ClearClip();
}

// Joins the last run if the clip matches and neither font nor image conflicts; null or empty
// conflicts with nothing. A solid, a glyph of font A and an image can share one run; a glyph of
// font B then opens another. Only the last run is tried, because joining an earlier one would
// change the drawing order. The reference holds until runs_ next grows.
UiMesh::Run& UiMesh::For(Font* font, Source image) {
    if (used_ > 0) {
        Run& last = runs_[used_ - 1];
        if (last.clip == clip_ && (!font || !last.font || last.font == font) &&
            (image.empty() || last.image.empty() || last.image == image)) {
            // A run begun without a font takes on the first one it meets, so later glyphs are
            // compared with that.
            if (font) last.font = font;
            if (!image.empty()) last.image = image;
            return last;
        }
    }
    if (used_ == runs_.size()) runs_.emplace_back();
    Run& r = runs_[used_++];
    r.font = font;
    r.image = image;
    r.clip = clip_;
    // A reused run still holds an earlier frame's vertices; clear drops them but keeps the
    // capacity.
    r.vertices.clear();
    return r;
}

namespace {

// Room for n more vertices, written field by field in place: a vertex built whole on the
// stack and copied over stalls on its own mixed-size stores.
DynamicVertex* Grow(std::vector<DynamicVertex>& v, size_t n) {
    const size_t at = v.size();
    v.resize(at + n);
    // Taken after the resize, which may move the buffer; a later append can invalidate this
    // pointer too.
    return v.data() + at;
}

void Put(DynamicVertex& out, glm::vec2 p, float z, glm::vec2 uv, const glm::vec4& color) {
    out.position.x = p.x;
    out.position.y = p.y;
    out.position.z = z;
    out.uv = uv;
    out.color = color;
}

}  // namespace

void UiMesh::AddTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, const glm::vec4& ca, const glm::vec4& cb, const glm::vec4& cc) {
    DynamicVertex* v = Grow(For(nullptr, Source{}).vertices, 4);
    const float z = Renderer::kSolidZ;
    Put(v[0], a, z, {0, 0}, ca);
    Put(v[1], b, z, {0, 0}, cb);
    Put(v[2], c, z, {0, 0}, cc);
    Put(v[3], c, z, {0, 0}, cc);
}

void UiMesh::AddQuad(const glm::vec2 (&corners)[4], const glm::vec4 (&colors)[4]) {
    DynamicVertex* v = Grow(For(nullptr, Source{}).vertices, 4);
    for (int i = 0; i < 4; ++i) Put(v[i], corners[i], Renderer::kSolidZ, {0, 0}, colors[i]);
}

void UiMesh::AddGlyph(Font& font, const glm::vec2 (&corners)[4], const glm::vec2 (&uv)[4], const glm::vec4& color) {
    DynamicVertex* v = Grow(For(&font, Source{}).vertices, 4);
    for (int i = 0; i < 4; ++i) Put(v[i], corners[i], 0.0f, uv[i], color);
}

void UiMesh::AddImageTriangle(Source source, const glm::vec2 (&p)[3], const glm::vec2 (&uv)[3], const glm::vec4 (&colors)[3]) {
    DynamicVertex* v = Grow(For(nullptr, source).vertices, 4);
    const float z = Renderer::kImageZ;
    for (int i = 0; i < 3; ++i) Put(v[i], p[i], z, uv[i], colors[i]);
    Put(v[3], p[2], z, uv[2], colors[2]);
}

void UiMesh::AddImageQuad(Source source, const glm::vec2 (&corners)[4], const glm::vec2 (&uv)[4], const glm::vec4 (&colors)[4]) {
    DynamicVertex* v = Grow(For(nullptr, source).vertices, 4);
    for (int i = 0; i < 4; ++i) Put(v[i], corners[i], Renderer::kImageZ, uv[i], colors[i]);
}

// Write the corners before adding anything else to the mesh, since the next append may move the
// buffer.
DynamicVertex* UiMesh::AddSolidQuads(size_t count) {
    DynamicVertex* v = Grow(For(nullptr, Source{}).vertices, 4 * count);
    for (size_t i = 0; i < 4 * count; ++i) v[i].position.z = Renderer::kSolidZ;
    return v;
}

DynamicVertex* UiMesh::AddImageQuads(Source source, size_t count) {
    DynamicVertex* v = Grow(For(nullptr, source).vertices, 4 * count);
    for (size_t i = 0; i < 4 * count; ++i) v[i].position.z = Renderer::kImageZ;
    return v;
}

size_t UiMesh::quadCount() const {
    size_t n = 0;
    // Four vertices make one quad, so a triangle counts as one as well.
    for (size_t i = 0; i < used_; ++i) n += runs_[i].vertices.size() / 4;
    return n;
}

void UiMesh::Submit(Renderer& renderer) const {
    for (size_t i = 0; i < used_; ++i) {
        const Run& r = runs_[i];
        renderer.DrawScreenQuads(r.font, r.vertices, r.clip, r.image.picture, r.image.texture);
    }
}

}  // namespace sky

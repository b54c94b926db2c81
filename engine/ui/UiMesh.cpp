#include "ui/UiMesh.h"

#include "render/Renderer.h"

namespace sky {

void UiMesh::Clear() {
    used_ = 0;
    ClearClip();
}

UiMesh::Run& UiMesh::For(Font* font, Source image) {
    if (used_ > 0) {
        Run& last = runs_[used_ - 1];
        if (last.clip == clip_ && (!font || !last.font || last.font == font) &&
            (image.empty() || last.image.empty() || last.image == image)) {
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
    r.vertices.clear();
    return r;
}

void UiMesh::AddTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, const glm::vec4& ca, const glm::vec4& cb, const glm::vec4& cc) {
    auto& v = For(nullptr, Source{}).vertices;
    const float z = Renderer::kSolidZ;
    v.push_back({{a, z}, {0, 0}, ca});
    v.push_back({{b, z}, {0, 0}, cb});
    v.push_back({{c, z}, {0, 0}, cc});
    v.push_back({{c, z}, {0, 0}, cc});
}

void UiMesh::AddQuad(const glm::vec2 (&corners)[4], const glm::vec4 (&colors)[4]) {
    auto& v = For(nullptr, Source{}).vertices;
    for (int i = 0; i < 4; ++i) v.push_back({{corners[i], Renderer::kSolidZ}, {0, 0}, colors[i]});
}

void UiMesh::AddGlyph(Font& font, const glm::vec2 (&corners)[4], const glm::vec2 (&uv)[4], const glm::vec4& color) {
    auto& v = For(&font, Source{}).vertices;
    for (int i = 0; i < 4; ++i) v.push_back({{corners[i], 0.0f}, uv[i], color});
}

void UiMesh::AddImageTriangle(Source source, const glm::vec2 (&p)[3], const glm::vec2 (&uv)[3], const glm::vec4 (&colors)[3]) {
    auto& v = For(nullptr, source).vertices;
    const float z = Renderer::kImageZ;
    for (int i = 0; i < 3; ++i) v.push_back({{p[i], z}, uv[i], colors[i]});
    v.push_back({{p[2], z}, uv[2], colors[2]});
}

void UiMesh::AddImageQuad(Source source, const glm::vec2 (&corners)[4], const glm::vec2 (&uv)[4], const glm::vec4 (&colors)[4]) {
    auto& v = For(nullptr, source).vertices;
    for (int i = 0; i < 4; ++i) v.push_back({{corners[i], Renderer::kImageZ}, uv[i], colors[i]});
}

size_t UiMesh::quadCount() const {
    size_t n = 0;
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

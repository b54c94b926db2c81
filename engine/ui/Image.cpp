#include "ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "core/GameObject.h"
#include "log/Log.h"
#include "render/DynamicVertex.h"
#include "ui/RectTransform.h"
#include "ui/Sprite.h"
#include "ui/SpriteAtlas.h"
#include "ui/UiMesh.h"
#include "ui/UiNode.h"

namespace sky {

namespace {

// Most steps a quarter corner and a whole circle take: what large shapes always had.
constexpr int kMaxCornerSteps = 8;
constexpr int kMaxCircleSteps = 64;
// The largest gap a straight step may leave between the true arc and the drawn one, in
// pixels: below what the eye picks out along a curve.
constexpr float kArcTolerance = 0.2f;

struct Vertex {
    glm::vec2 p;
    float a;  // coverage: 1 inside, 0 at the outer edge of the soft border
};

struct HalfPlane {
    glm::vec2 n;
    float d;  // keeps dot(n, p) >= d
};

UiRect Inset(const UiRect& r, float by) {
    glm::vec2 size = glm::max(r.size - glm::vec2(2.0f * by), glm::vec2(0.0f));
    return {r.center() - size * 0.5f, size};
}

// A convex part of the shape to keep: at most two planes (a quarter turn of a radial fill).
struct Piece {
    std::array<HalfPlane, 2> planes{};
    size_t count = 0;
    bool empty() const { return count == 0; }
};

// Sutherland-Hodgman against each plane in turn.
void Clip(std::vector<Vertex>& poly, const Piece& piece, std::vector<Vertex>& scratch) {
    for (size_t k = 0; k < piece.count; ++k) {
        const HalfPlane& h = piece.planes[k];
        scratch.clear();
        for (size_t i = 0; i < poly.size(); ++i) {
            const Vertex& a = poly[i];
            const Vertex& b = poly[(i + 1) % poly.size()];
            float da = glm::dot(h.n, a.p) - h.d, db = glm::dot(h.n, b.p) - h.d;
            if (da >= 0) scratch.push_back(a);
            if ((da >= 0) != (db >= 0)) {
                float t = da / (da - db);
                scratch.push_back({a.p + (b.p - a.p) * t, a.a + (b.a - a.a) * t});
            }
        }
        poly.swap(scratch);
        if (poly.empty()) return;
    }
}

}  // namespace

int Image::Steps(ImageShape shape, float radiusPixels) {
    if (shape == ImageShape::Rectangle) return 0;
    const float maxSteps = shape == ImageShape::Circle ? kMaxCircleSteps : kMaxCornerSteps;
    const float sweep = shape == ImageShape::Circle ? 2.0f * std::numbers::pi_v<float> : 0.5f * std::numbers::pi_v<float>;
    float steps = maxSteps;
    // A chord over an angle a sits radius * (1 - cos(a / 2)) inside its arc.
    if (radiusPixels > kArcTolerance) steps = std::ceil(sweep / (2.0f * std::acos(1.0f - kArcTolerance / radiusPixels)));
    else steps = 1.0f;
    if (!(steps < maxSteps)) return static_cast<int>(maxSteps);
    if (shape == ImageShape::RoundedRectangle) return std::max(1, static_cast<int>(steps));
    // Circles keep a multiple of four so they stay symmetric about both axes.
    return std::max(8, (static_cast<int>(steps) + 3) / 4 * 4);
}

void Image::Boundary(ImageShape shape, const UiRect& rect, float radius, int steps, std::vector<glm::vec2>& out) {
    out.clear();
    if (shape == ImageShape::Rectangle) {
        // Four corners: a plain rectangle needs no corner arcs, and it is most of a screen.
        out.insert(out.end(), {{rect.max().x, rect.min.y}, rect.max(), {rect.min.x, rect.max().y}, rect.min});
        return;
    }
    // The directions depend only on the step count, so they are worked out once per count.
    using CircleTable = std::array<glm::vec2, kMaxCircleSteps>;
    static const std::array<CircleTable, kMaxCircleSteps / 4 + 1> circleDirections = [] {
        std::array<CircleTable, kMaxCircleSteps / 4 + 1> all{};
        for (int n = 4; n <= kMaxCircleSteps; n += 4)
            for (int i = 0; i < n; ++i) {
                float t = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
                all[static_cast<size_t>(n / 4)][static_cast<size_t>(i)] = {std::cos(t), std::sin(t)};
            }
        return all;
    }();
    using CornerTable = std::array<glm::vec2, 4 * (kMaxCornerSteps + 1)>;
    static const std::array<CornerTable, kMaxCornerSteps + 1> cornerDirections = [] {
        const float pi = std::numbers::pi_v<float>;
        std::array<CornerTable, kMaxCornerSteps + 1> all{};
        for (int n = 1; n <= kMaxCornerSteps; ++n)
            for (int corner = 0; corner < 4; ++corner) {
                float start = (static_cast<float>(corner) - 1.0f) * 0.5f * pi;  // lower-right corner sweeps from -90 degrees
                for (int i = 0; i <= n; ++i) {
                    float t = start + 0.5f * pi * static_cast<float>(i) / static_cast<float>(n);
                    all[static_cast<size_t>(n)][static_cast<size_t>(corner * (n + 1) + i)] = {std::cos(t), std::sin(t)};
                }
            }
        return all;
    }();
    if (shape == ImageShape::Circle) {
        const int n = std::clamp((steps + 3) / 4 * 4, 4, kMaxCircleSteps);
        const CircleTable& d = circleDirections[static_cast<size_t>(n / 4)];
        glm::vec2 c = rect.center(), half = rect.size * 0.5f;
        out.resize(static_cast<size_t>(n));
        for (size_t i = 0; i < out.size(); ++i) out[i] = c + half * d[i];
        return;
    }
    const int n = std::clamp(steps, 1, kMaxCornerSteps);
    const CornerTable& d = cornerDirections[static_cast<size_t>(n)];
    float r = std::clamp(radius, 0.0f, std::min(rect.size.x, rect.size.y) * 0.5f);
    const glm::vec2 centres[4] = {{rect.max().x - r, rect.min.y + r}, {rect.max().x - r, rect.max().y - r},
                                  {rect.min.x + r, rect.max().y - r}, {rect.min.x + r, rect.min.y + r}};
    out.resize(static_cast<size_t>(4 * (n + 1)));
    for (size_t corner = 0, k = 0; corner < 4; ++corner)
        for (int i = 0; i <= n; ++i, ++k) out[k] = centres[corner] + r * d[k];
}

UiRect Image::Fit(const UiRect& rect, glm::vec2 size) {
    if (size.x <= 0 || size.y <= 0 || rect.size.x <= 0 || rect.size.y <= 0) return rect;
    const float k = std::min(rect.size.x / size.x, rect.size.y / size.y);
    const glm::vec2 fitted = size * k;
    return {rect.center() - fitted * 0.5f, fitted};
}

const Sprite* Image::ResolvedSprite(const UiNode& node) {
    if (sprite != resolvedName_) {
        resolvedName_ = sprite;
        resolved_ = nullptr;
        if (!sprite.empty()) {
            auto found = SpriteAtlas::Shared().Find(sprite);
            if (found) resolved_ = *found;
            else log::Warn("Image on '{}': {}; drawing a plain shape", node.object ? node.object->path() : "?", found.message());
        }
    }
    return resolved_;
}

void Image::Build(UiMesh& mesh, const UiNode& node, FontLibrary&) {
    const RectTransform& rt = *node.rect;
    const Sprite* art = ResolvedSprite(node);
    const UiRect rect = art && preserveAspect ? Fit(rt.rect(), glm::vec2(art->size)) : rt.rect();
    float pixelsPerUnit = glm::length(glm::vec2(rt.localToScreen()[0]));
    if (pixelsPerUnit < 1e-6f || rect.size.x <= 0 || rect.size.y <= 0 || fillAmount <= 0.0f) return;
    Color tint = color * stateTint;
    tint.a *= node.alpha;
    if (tint.a <= 0.0f) return;
    if (node.clipped) {
        // Wholly outside its mask (a radar blip past the rim): the scissor would drop every piece.
        const UiRect box = rt.ScreenBounds();
        const glm::vec2 lo = glm::max(box.min - 1.0f, node.clip.min), hi = glm::min(box.max() + 1.0f, node.clip.max());
        if (hi.x <= lo.x || hi.y <= lo.y) return;
    }

    const float soft = 1.0f / pixelsPerUnit;  // one screen pixel of soft edge, centred on the edge
    const float r = shape == ImageShape::RoundedRectangle ? cornerRadius : 0.0f;
    // Scratch kept between builds: a screen builds hundreds of shapes a frame.
    thread_local std::vector<glm::vec2> outer0, outer1, inner1, inner0;
    // Arcs get as many steps as their size on screen needs: a small dot needs few.
    const float arcPixels = shape == ImageShape::Circle ? std::max(rect.size.x, rect.size.y) * 0.5f * pixelsPerUnit + 0.5f
                            : std::min(r, std::min(rect.size.x, rect.size.y) * 0.5f) * pixelsPerUnit + 0.5f;
    const int steps = Steps(shape, arcPixels);
    Boundary(shape, Inset(rect, -soft * 0.5f), r + soft * 0.5f, steps, outer0);
    Boundary(shape, Inset(rect, soft * 0.5f), r - soft * 0.5f, steps, outer1);

    // Convex quads (a triangle doubles its last corner), so unclipped pieces go out as they are.
    thread_local std::vector<std::array<Vertex, 4>> quads;
    quads.clear();
    auto ring = [&](const std::vector<glm::vec2>& a, float aa, const std::vector<glm::vec2>& b, float ab) {
        for (size_t i = 0; i < a.size(); ++i) {
            size_t j = (i + 1) % a.size();
            quads.push_back({Vertex{a[i], aa}, Vertex{a[j], aa}, Vertex{b[j], ab}, Vertex{b[i], ab}});
        }
    };
    ring(outer0, 0.0f, outer1, 1.0f);
    if (outline > 0.0f) {
        float w = std::max(outline, soft);
        Boundary(shape, Inset(rect, w - soft * 0.5f), r - w + soft * 0.5f, steps, inner1);
        Boundary(shape, Inset(rect, w + soft * 0.5f), r - w - soft * 0.5f, steps, inner0);
        ring(outer1, 1.0f, inner1, 1.0f);
        ring(inner1, 1.0f, inner0, 0.0f);
    } else {
        glm::vec2 c = rect.center();
        const size_t n = outer1.size();
        for (size_t i = 0; i < n; i += 2)
            quads.push_back({Vertex{c, 1.0f}, Vertex{outer1[i], 1.0f}, Vertex{outer1[(i + 1) % n], 1.0f},
                             Vertex{outer1[std::min(i + 2, n) % n], 1.0f}});
    }

    // The kept part as convex pieces; a radial sweep is cut into quarter turns at most.
    thread_local std::vector<Piece> pieces;
    pieces.clear();
    const float amount = std::min(fillAmount, 1.0f);
    if (fill == ImageFill::None || amount >= 1.0f) {
        pieces.emplace_back();
    } else if (fill == ImageFill::Horizontal) {
        pieces.push_back({{HalfPlane{{-1, 0}, -(rect.min.x + rect.size.x * amount)}}, 1});
    } else if (fill == ImageFill::Vertical) {
        pieces.push_back({{HalfPlane{{0, -1}, -(rect.min.y + rect.size.y * amount)}}, 1});
    } else {
        glm::vec2 c = rect.center();
        const float quarter = 0.5f * std::numbers::pi_v<float>;
        float from = quarter, left = amount * 4.0f * quarter;
        while (left > 0.0f) {
            float to = from - std::min(left, quarter);
            glm::vec2 n0(std::sin(from), -std::cos(from)), n1(-std::sin(to), std::cos(to));
            pieces.push_back({{HalfPlane{n0, glm::dot(n0, c)}, HalfPlane{n1, glm::dot(n1, c)}}, 2});
            left -= from - to;
            from = to;
        }
    }

    auto colour = [&](const Vertex& v) { return glm::vec4(glm::vec3(tint), tint.a * v.a); };
    // The picture spans the drawn rect; the soft edge just outside it repeats the border texels.
    const UiMesh::Source source{art ? art->page : nullptr, nullptr};
    auto uv = [&](const Vertex& v) {
        glm::vec2 t = glm::clamp((v.p - rect.min) / rect.size, glm::vec2(0.0f), glm::vec2(1.0f));
        return glm::mix(art->uvMin, art->uvMax, t);
    };
    thread_local std::vector<Vertex> poly, scratch;
    for (const auto& piece : pieces) {
        if (piece.empty()) {
            // Nothing cut away: every quad goes out whole, into one run.
            DynamicVertex* out = art ? mesh.AddImageQuads(source, quads.size()) : mesh.AddSolidQuads(quads.size());
            for (const auto& q : quads)
                for (const Vertex& v : q) {
                    const glm::vec2 p = rt.ToScreen(v.p);
                    out->position.x = p.x;
                    out->position.y = p.y;
                    out->color = colour(v);
                    if (art) out->uv = uv(v);
                    ++out;
                }
            continue;
        }
        for (const auto& q : quads) {
            poly.assign(q.begin(), q.end());
            Clip(poly, piece, scratch);
            for (size_t i = 2; i < poly.size(); ++i) {
                const Vertex& a = poly[0];
                const Vertex& b = poly[i - 1];
                const Vertex& c = poly[i];
                if (art)
                    mesh.AddImageTriangle(source, {rt.ToScreen(a.p), rt.ToScreen(b.p), rt.ToScreen(c.p)}, {uv(a), uv(b), uv(c)},
                                          {colour(a), colour(b), colour(c)});
                else
                    mesh.AddTriangle(rt.ToScreen(a.p), rt.ToScreen(b.p), rt.ToScreen(c.p), colour(a), colour(b), colour(c));
            }
        }
    }
}

}  // namespace sky

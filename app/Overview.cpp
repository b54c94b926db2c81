/*
 * Draws the loaded level from the side into one PNG, with its zones, soldiers, enemy units and
 * helicopter marked. WriteOverview runs the engine for two frames, then Collect turns the objects
 * it finds into Marks, plain world-space data that the later steps share. SideView fits an
 * orthographic camera around the ground and those marks; the scene is drawn through it, then
 * DrawMarks with the same view over a cleared depth buffer, then DrawLabels in screen pixels.
 * Colour doubles as the kind of a mark: Collect sets it and the legend counts by it.
 */
#include "Overview.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <limits>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "core/Engine.h"
#include "core/GameObject.h"
#include "game/helicopter/Helicopter.h"
#include "game/rescue/SafeZone.h"
#include "log/Log.h"
#include "physics/Collider.h"
#include "physics/GroundPolygon.h"
#include "render/Font.h"
#include "render/FontLibrary.h"
#include "render/Material.h"
#include "render/MaterialLibrary.h"
#include "render/RenderSettings.h"
#include "render/Renderer.h"
#include "render/TextLayout.h"
#include "render/scene/Renderable.h"
#include "render/scene/RenderSystem.h"

namespace {

using sky::GameObject;

constexpr float kInf = std::numeric_limits<float>::infinity();
// Far enough that the whole level lies in front of the camera, whatever its scenery.
constexpr float kCameraDistance = 2000.0f;

// The legend counts marks by comparing these colours for equality, so two kinds with the same
// colour would each show the sum of both.
const glm::vec4 kSoldierColor{1.0f, 0.55f, 0.1f, 1.0f};
const glm::vec4 kSafeZoneColor{0.2f, 0.9f, 0.3f, 1.0f};
const glm::vec4 kBaseColor{0.25f, 0.6f, 1.0f, 1.0f};
const glm::vec4 kCheckpointColor{1.0f, 0.9f, 0.2f, 1.0f};
const glm::vec4 kUnitColor{1.0f, 0.2f, 0.2f, 1.0f};
const glm::vec4 kStartColor{1.0f, 1.0f, 1.0f, 1.0f};

// An axis-aligned box that starts inside out, lo at +inf and hi at -inf, so the first point added
// sets both corners.
struct Box {
    glm::vec3 lo{kInf}, hi{-kInf};
    void Add(const glm::vec3& p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    void Add(const Box& b) {
        // Adding the corners of an empty box would stretch this one to infinity.
        if (!b.empty()) Add(b.lo), Add(b.hi);
    }
    // One axis is enough, since Add widens the three together.
    bool empty() const { return lo.x > hi.x; }
    glm::vec3 centre() const { return (lo + hi) * 0.5f; }
};

// What an object and its children show.
Box Shown(const GameObject& o) {
    Box b;
    for (sky::Renderable* r : o.GetComponentsInChildren<sky::Renderable>()) {
        glm::vec3 lo, hi;
        // Renderables that report no bounds are left out; if none has any, the box stays empty and
        // callers fall back on the object's position.
        if (r->WorldBounds(lo, hi)) b.Add(lo), b.Add(hi);
    }
    return b;
}

// World box around a collider, taken as a box of c.size about c.center. The corners are
// transformed one by one, so a rotated collider gets the larger upright box that encloses it.
Box ColliderBox(const sky::Collider& c) {
    Box b;
    const glm::mat4& m = c.gameObject().localToWorld();
    for (int i = 0; i < 8; ++i) {
        // The three bits of i pick the signs: i = 5 is binary 101 and gives (+0.5, -0.5, +0.5).
        const glm::vec3 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        b.Add(glm::vec3(m * glm::vec4(c.center + corner * c.size, 1.0f)));
    }
    return b;
}

// The level's width from its ground outlines, and the height range of their surfaces
// (the flat bottoms of the outlines are not surface).
Box GroundExtent(sky::Engine& engine) {
    float left = kInf, right = -kInf, low = kInf, high = -kInf;
    for (sky::GroundPolygon* g : engine.FindObjectsOfType<sky::GroundPolygon>()) {
        if (g->outline.empty()) continue;
        const glm::mat4& m = g->gameObject().localToWorld();
        float bottom = kInf;
        for (const glm::vec2& p : g->outline) bottom = std::min(bottom, p.y);
        for (const glm::vec2& p : g->outline) {
            const glm::vec3 w(m * glm::vec4(p, 0.0f, 1.0f));
            left = std::min(left, w.x);
            right = std::max(right, w.x);
            // The small margin keeps rounding from taking a bottom point for surface. With points
            // at y = 0, 0, 6 and 9, just 6 and 9 count towards the height range.
            if (p.y > bottom + 1e-3f) low = std::min(low, w.y), high = std::max(high, w.y);
        }
    }
    Box b;
    // No outline point was found: left is still +inf, and the empty box makes SideView go by the
    // marks alone.
    if (left > right) return b;
    // Outlines whose points all lie at the bottom give a width but no surface, so height 0 stands
    // in.
    if (low > high) low = high = 0.0f;
    b.Add(glm::vec3(left, low, 0.0f));
    b.Add(glm::vec3(right, high, 0.0f));
    return b;
}

struct Zone {
    Box box;
    glm::vec4 color;
    std::string label;
};

struct Point {
    glm::vec3 at;  // top of what is marked
    glm::vec4 color;
    std::string label;
};

struct Marks {
    std::vector<Zone> zones;
    std::vector<Point> points;
};

Marks Collect(sky::Engine& engine) {
    Marks m;
    std::vector<GameObject*> zoneObjects;
    for (const char* tag : {"BaseZone", "Checkpoint"})
        for (GameObject* o : engine.FindAllWithTag(tag)) zoneObjects.push_back(o);
    for (sky::SafeZone* z : engine.FindObjectsOfType<sky::SafeZone>()) zoneObjects.push_back(&z->gameObject());
    // An object can have one of the tags and a SafeZone as well, and so be listed twice. unique
    // drops equal neighbours only, so the sort must come first.
    std::sort(zoneObjects.begin(), zoneObjects.end());
    zoneObjects.erase(std::unique(zoneObjects.begin(), zoneObjects.end()), zoneObjects.end());
    for (GameObject* o : zoneObjects) {
        const sky::Collider* c = o->GetComponent<sky::Collider>();
        if (!c || !c->isTrigger) continue;
        if (o->CompareTag("BaseZone")) m.zones.push_back({ColliderBox(*c), kBaseColor, "Base"});
        else if (o->CompareTag("Checkpoint")) m.zones.push_back({ColliderBox(*c), kCheckpointColor, "Checkpoint"});
        else m.zones.push_back({ColliderBox(*c), kSafeZoneColor, "Safe zone"});
    }

    // Soldiers stand in groups: one count per group keeps the labels apart.
    std::vector<GameObject*> soldiers = engine.FindAllWithTag("Soldier");
    std::sort(soldiers.begin(), soldiers.end(), [](GameObject* a, GameObject* b) { return a->position().x < b->position().x; });
    for (size_t i = 0; i < soldiers.size();) {
        // j runs to the end of the group by comparing neighbours, which needs the sort by x. At x
        // = 0, 7, 14 and 30 the first three form one group, though it spans 14 units, and 30
        // starts another.
        size_t j = i + 1;
        while (j < soldiers.size() && soldiers[j]->position().x - soldiers[j - 1]->position().x < 8.0f) ++j;
        for (size_t k = i; k < j; ++k) {
            Box b = Shown(*soldiers[k]);
            const glm::vec3 top = b.empty() ? soldiers[k]->position() + glm::vec3(0, 1.8f, 0) : glm::vec3(b.centre().x, b.hi.y, 0);
            const size_t n = j - i;
            // The last soldier of a group, the one furthest right, carries the count; the others
            // get an empty label, which DrawLabels skips.
            std::string label = k + 1 == j ? std::to_string(n) + (n == 1 ? " soldier" : " soldiers") : std::string();
            m.points.push_back({top, kSoldierColor, std::move(label)});
        }
        i = j;
    }

    for (const char* tag : {"Tank", "Jeep", "Convoy", "EnemyWeapon"})
        for (GameObject* o : engine.FindAllWithTag(tag)) {
            Box b = Shown(*o);
            const glm::vec3 top = b.empty() ? o->position() : glm::vec3(b.centre().x, b.hi.y, 0);
            m.points.push_back({top, kUnitColor, tag});
        }
    for (sky::Helicopter* h : engine.FindObjectsOfType<sky::Helicopter>()) {
        Box b = Shown(h->gameObject());
        const glm::vec3 top = b.empty() ? h->gameObject().position() : glm::vec3(b.centre().x, b.hi.y, 0);
        m.points.push_back({top, kStartColor, "Start"});
    }
    return m;
}

// A side view from the front (-z) over the whole width, the ground near the bottom edge.
// A slight look down shows water and the tops of the ground, which a level view sees edge-on.
sky::CameraView SideView(const Box& level, const Marks& marks, float width, float height) {
    constexpr float kPitch = 5.0f;
    Box b = level;
    for (const Zone& z : marks.zones) b.Add(z.box);
    for (const Point& p : marks.points) b.Add(p.at);
    if (b.empty()) b.Add(glm::vec3(-50, -5, 0)), b.Add(glm::vec3(50, 25, 0));
    const float aspect = width / height;
    const float spanX = b.hi.x - b.lo.x;
    const float spanY = b.hi.y - b.lo.y + 20.0f;
    // Half the visible height, large enough for both directions. For a level 600 wide and 30 high
    // at 2400x400 the aspect is 6, so max(600 / 6, 30 + 20) * 0.5 = 50 and the width decides.
    const float half = std::max(spanX / aspect, spanY) * 0.5f;
    const float bottom = b.lo.y - 6.0f;

    sky::CameraView v;
    v.orthographic = true;
    v.orthographicSize = half;
    v.rotation = glm::quat(glm::radians(glm::vec3(kPitch, 0.0f, 0.0f)));
    // The view centre lies half a picture above the bottom edge, which puts spare room into the
    // sky. Backing off along the tilted forward direction keeps that point in the middle of the
    // picture.
    v.position = glm::vec3((b.lo.x + b.hi.x) * 0.5f, bottom + half, 0.0f) - v.forward() * kCameraDistance;
    v.nearClip = 1.0f;
    v.farClip = kCameraDistance * 2.0f;
    v.width = width;
    v.height = height;
    return v;
}

void DrawMarks(sky::Renderer& r, const sky::CameraView& view, const Marks& marks) {
    // Mark sizes are multiples of this, so they look the same however wide the level is: an
    // orthographicSize of 50 at 400 pixels gives 0.25 units.
    const float px = 2.0f * view.orthographicSize / view.height;  // world units per pixel
    sky::GpuMesh* box = r.Primitive(sky::PrimitiveShape::Box);
    std::shared_ptr<sky::Material> fill = sky::MaterialLibrary::Define("OverviewFill", "Unlit/Transparent");
    std::shared_ptr<sky::Material> solid = sky::MaterialLibrary::Define("OverviewMark", "Unlit");
    for (const Zone& z : marks.zones) {
        // Smaller z is nearer the camera: fill at -1, outline at -1.2 and point marks at -1.5, so
        // that each lies over the one before.
        const glm::vec3 c(z.box.centre().x, z.box.centre().y, -1.0f);
        const glm::vec3 size(z.box.hi.x - z.box.lo.x, z.box.hi.y - z.box.lo.y, 0.1f);
        if (box) r.DrawMesh(*box, *fill, glm::scale(glm::translate(glm::mat4(1.0f), c), size), glm::vec4(glm::vec3(z.color), 0.3f));
        const std::array<glm::vec3, 5> edge{glm::vec3(z.box.lo.x, z.box.lo.y, -1.2f), glm::vec3(z.box.hi.x, z.box.lo.y, -1.2f),
                                            glm::vec3(z.box.hi.x, z.box.hi.y, -1.2f), glm::vec3(z.box.lo.x, z.box.hi.y, -1.2f),
                                            glm::vec3(z.box.lo.x, z.box.lo.y, -1.2f)};
        r.DrawLine(edge, 2 * px, 2 * px, z.color, z.color);
    }
    for (const Point& p : marks.points) {
        const glm::vec3 tip(p.at.x, p.at.y + 8 * px, -1.5f);
        const glm::vec3 mark(p.at.x, p.at.y + 18 * px, -1.5f);
        const std::array<glm::vec3, 2> stem{tip, mark};
        r.DrawLine(stem, 2 * px, 2 * px, p.color, p.color);
        if (!box) continue;
        // Scaled first, then turned by 45 degrees, the square stands as a diamond. Its half
        // diagonal is about 6.4 pixels, so from its centre at 18 it ends some 24 pixels above the
        // point, where DrawLabels puts the text.
        glm::mat4 m = glm::translate(glm::mat4(1.0f), mark);
        m = glm::rotate(m, glm::radians(45.0f), glm::vec3(0, 0, 1));
        r.DrawMesh(*box, *solid, glm::scale(m, glm::vec3(9 * px, 9 * px, 0.1f)), p.color);
    }
}

// Screen labels, each moved up until it clears those placed before it.
class Labels {
public:
    Labels(sky::Renderer& r, sky::Font& font, float size) : r_(r), font_(font), size_(size) {}

    void Add(const std::string& text, glm::vec2 at, const glm::vec4& color, sky::TextAnchor anchor) {
        sky::TextLayout layout = sky::TextLayout::Build(font_, text, size_, anchor);
        // After eight steps up the label is placed even if it still overlaps, which bounds the
        // search.
        for (int tries = 0; tries < 8 && Overlaps(layout, at); ++tries) at.y += size_ * 1.1f;
        // Recorded at its final place so that later labels avoid it; the one added first keeps its
        // spot.
        placed_.push_back({at + layout.min, at + layout.max});
        r_.DrawScreenText(font_, layout, at + glm::vec2(1.5f, -1.5f), glm::vec4(0, 0, 0, 0.8f));
        r_.DrawScreenText(font_, layout, at, color);
    }
    float width(const std::string& text) const {
        sky::TextLayout layout = sky::TextLayout::Build(font_, text, size_);
        return layout.max.x - layout.min.x;
    }

private:
    bool Overlaps(const sky::TextLayout& layout, glm::vec2 at) const {
        const glm::vec2 lo = at + layout.min, hi = at + layout.max;
        for (const auto& [plo, phi] : placed_)
            if (lo.x < phi.x && hi.x > plo.x && lo.y < phi.y && hi.y > plo.y) return true;
        return false;
    }
    sky::Renderer& r_;
    sky::Font& font_;
    float size_;
    std::vector<std::pair<glm::vec2, glm::vec2>> placed_;
};

void DrawLabels(sky::Renderer& r, const sky::CameraView& view, const Marks& marks, const std::string& title) {
    sky::Font* font = r.fonts().Get(sky::FontLibrary::kLatin);
    // Without the font the picture is still written, just with no text.
    if (!font) return;
    const float size = std::clamp(view.height / 18.0f, 12.0f, 24.0f);
    const float px = 2.0f * view.orthographicSize / view.height;
    Labels labels(r, *font, size);
    // Screen y grows upwards, so the title starts near the top and the legend goes below it. Both
    // are added before the marks' labels, which then give way to them.
    glm::vec2 at(size * 0.6f, view.height - size * 0.5f);
    labels.Add(title, at, glm::vec4(1), sky::TextAnchor::UpperLeft);
    at.y -= size * 1.3f;
    // The legend names what this level has, with how many.
    const std::pair<const char*, glm::vec4> legend[] = {{"Soldiers", kSoldierColor}, {"Base", kBaseColor},
                                                        {"Safe zones", kSafeZoneColor}, {"Checkpoints", kCheckpointColor},
                                                        {"Units", kUnitColor}, {"Start", kStartColor}};
    for (const auto& [text, color] : legend) {
        int n = 0;
        for (const Zone& z : marks.zones) n += z.color == color;
        for (const Point& p : marks.points) n += p.color == color;
        if (n == 0) continue;
        const std::string entry = std::string(text) + " " + std::to_string(n);
        labels.Add(entry, at, color, sky::TextAnchor::UpperLeft);
        at.x += labels.width(entry) + size;
    }
    for (const Zone& z : marks.zones) {
        const glm::vec3 s = view.WorldToScreen({z.box.centre().x, z.box.hi.y, 0});
        labels.Add(z.label, {s.x, s.y + 4}, z.color, sky::TextAnchor::LowerCenter);
    }
    for (const Point& p : marks.points) {
        if (p.label.empty()) continue;
        const glm::vec3 s = view.WorldToScreen({p.at.x, p.at.y + 24 * px, 0});
        labels.Add(p.label, {s.x, s.y}, p.color, sky::TextAnchor::LowerCenter);
    }
}

}  // namespace

int WriteOverview(const std::string& file, sky::Renderer* renderer, sky::RenderSystem& render) {
    if (!renderer) {
        std::cerr << "Cannot draw the overview: no renderer could be had (see the log)\n";
        return 1;
    }
    sky::Engine& engine = sky::Engine::Instance();
    // Two frames: start-up runs, the helicopter is made and every object has started.
    render.SetPresent(false);
    for (int i = 0; i < 2; ++i) {
        engine.Frame(1.0f / 60.0f);
        // Checked after each frame, so a load failure ends the command before a picture is
        // written.
        if (!engine.loadError().empty()) {
            std::cerr << engine.loadError() << "\n";
            return 1;
        }
    }
    // Has to follow the frames above, since Collect sees just the objects that exist now.
    const Marks marks = Collect(engine);
    const sky::CameraView view = SideView(GroundExtent(engine), marks, static_cast<float>(renderer->screenWidth()),
                                       static_cast<float>(renderer->screenHeight()));
    // Fog measures distance from the camera, which here stands far off the level.
    sky::RenderSettings::current().fog = false;

    sky::Renderer& r = *renderer;
    r.BeginFrame();
    r.BeginCamera(view, sky::ClearMode::Sky);
    render.DrawScene(view);
    r.EndCamera();
    // Same view, but only depth is cleared: the scene stays in the picture and cannot hide marks
    // that lie behind its geometry.
    r.BeginCamera(view, sky::ClearMode::DepthOnly);
    DrawMarks(r, view, marks);
    r.EndCamera();
    DrawLabels(r, view, marks,
               engine.activeSceneName() + " (" + std::to_string(engine.activeSceneIndex()) + ")");
    r.EndFrame(false);

    std::string err;
    if (!r.SaveScreenshot(file, &err)) {
        std::cerr << "Cannot write the overview: " << err << "\n";
        return 1;
    }
    // Said on stdout: the console log shows warnings only, and this is the command's answer.
    std::cout << "Overview of '" << engine.activeSceneName() << "' written to " << file << "\n";
    return 0;
}

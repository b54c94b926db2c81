/*
 * Makes scenery see-through while it hides the helicopter or nearby people on screen. Update first
 * collects the screen boxes to keep clear, then tests the candidate renderers against them and
 * opens an entry in faded_ for each new one that overlaps. The entry holds the renderer's own
 * materials and alphas, which must be taken before Apply swaps in the blended twins. Update then
 * moves every entry towards its goal and puts the originals back once it is opaque again.
 */
#include "game/helicopter/SceneryFader.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "core/Engine.h"
#include "core/GameObject.h"
#include "render/Material.h"
#include "render/scene/Camera.h"
#include "render/scene/MeshRenderer.h"

namespace sky {
namespace {

struct Rect {
    // Starts inside out, so the first corner merged in sets both ends.
    glm::vec2 lo{std::numeric_limits<float>::infinity()}, hi{-std::numeric_limits<float>::infinity()};
    // The comparisons are strict: boxes that merely share an edge do not overlap.
    bool Overlaps(const Rect& o) const { return lo.x < o.hi.x && hi.x > o.lo.x && lo.y < o.hi.y && hi.y > o.lo.y; }
};

// The screen box of a world box; false when part of it is not in front of the camera.
bool ScreenRect(const CameraView& view, const glm::vec3& lo, const glm::vec3& hi, Rect& out) {
    out = Rect{};
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick the corner: i = 5 gives hi.x, lo.y, hi.z.
        const glm::vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        const glm::vec3 s = view.WorldToScreen(corner);
        // A corner at or behind the near plane has no usable screen position, so the whole box is
        // given up.
        if (s.z <= view.nearClip) return false;
        out.lo = glm::min(out.lo, glm::vec2(s));
        out.hi = glm::max(out.hi, glm::vec2(s));
    }
    return true;
}

// Joins the bounds of all mesh renderers below o. When none has bounds it returns false and leaves
// lo and hi unset, so the caller must supply its own box.
bool BoundsOf(const GameObject& o, glm::vec3& lo, glm::vec3& hi) {
    bool any = false;
    for (MeshRenderer* m : o.GetComponentsInChildren<MeshRenderer>()) {
        glm::vec3 a, b;
        if (!m->WorldBounds(a, b)) continue;
        lo = any ? glm::min(lo, a) : a;
        hi = any ? glm::max(hi, b) : b;
        any = true;
    }
    return any;
}

// Tags are checked on the object and all its ancestors, since a mesh often sits on an untagged
// child.
bool IsActor(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p->CompareTag("Player") || p->CompareTag("Soldier") || p->CompareTag("Saved")) return true;
    return false;
}

}  // namespace

void SceneryFader::Update(const Camera& lens, const GameObject& heli, float dt) {
    const CameraView view = lens.view();
    std::vector<Rect> keep;
    Rect r;
    glm::vec3 lo, hi;
    if (!BoundsOf(heli, lo, hi)) lo = heli.position() - glm::vec3(3.0f), hi = heli.position() + glm::vec3(3.0f);
    if (ScreenRect(view, lo, hi, r)) keep.push_back(r);
    const glm::vec3 hp = heli.position();
    for (const char* tag : {"Soldier", "Saved"})
        for (GameObject* s : Engine::Instance().FindAllWithTag(tag)) {
            const glm::vec3 p = s->position();
            // Only the sideways distance counts: people more than 40 units away in x do not hold
            // scenery clear.
            if (std::abs(p.x - hp.x) > 40.0f) continue;
            // A box one unit wide and 1.9 tall, standing on the object's position.
            if (ScreenRect(view, p - glm::vec3(0.5f, 0.0f, 0.5f), p + glm::vec3(0.5f, 1.9f, 0.5f), r)) keep.push_back(r);
        }

    rescanIn_ -= dt;
    // A changed renderer count forces a rescan at once; a swap that leaves the count equal waits
    // for the timer.
    if (rescanIn_ <= 0.0f || renderersSeen_ != Renderable::all().size()) Rescan();
    std::unordered_set<const MeshRenderer*> covering;
    for (const Candidate& c : candidates_) {
        MeshRenderer* m = c.renderer.get();
        if (!m || !m->isActiveAndEnabled() || !ScreenRect(view, c.lo, c.hi, r)) continue;
        if (std::none_of(keep.begin(), keep.end(), [&](const Rect& k) { return k.Overlaps(r); })) continue;
        covering.insert(m);
        // The originals are recorded once. Recording again during a fade would save the twins and
        // lowered alphas as the originals.
        if (faded_.count(m)) continue;
        Faded f;
        f.renderer = Ref<MeshRenderer>(m);
        for (const MeshPiece& p : m->parts) {
            f.materials.push_back(p.material);
            f.alphas.push_back(p.color.a);
        }
        faded_.emplace(m, std::move(f));
    }

    for (auto it = faded_.begin(); it != faded_.end();) {
        Faded& f = it->second;
        // The key is a bare address and must not be followed once the Ref no longer yields it, so
        // the entry goes without being put back.
        if (f.renderer.get() != it->first) {
            it = faded_.erase(it);
            continue;
        }
        const float goal = covering.count(it->first) ? fadedAlpha : 1.0f;
        const float step = fadeRate * dt;
        // Moves without overshooting the goal. At rate 4 and dt 0.05 the step is 0.2, so 1.0 goes
        // to 0.8, 0.6, 0.4, then stops at 0.25.
        f.alpha = f.alpha < goal ? std::min(goal, f.alpha + step) : std::max(goal, f.alpha - step);
        if (f.alpha >= 1.0f) {
            PutBack(f);
            it = faded_.erase(it);
            continue;
        }
        Apply(f);
        ++it;
    }
}

void SceneryFader::Rescan() {
    rescanIn_ = rescanEvery;
    renderersSeen_ = Renderable::all().size();
    candidates_.clear();
    glm::vec3 lo, hi;
    for (Renderable* item : Renderable::all()) {
        auto* m = dynamic_cast<MeshRenderer*>(item);
        // Anything reaching z = 0 is left out, as are people and the player. The stored box is not
        // updated until the next rescan.
        if (!m || !m->WorldBounds(lo, hi) || hi.z >= 0.0f || IsActor(m->gameObject())) continue;
        candidates_.push_back({Ref<MeshRenderer>(m), lo, hi});
    }
}

void SceneryFader::Restore() {
    for (auto& [key, f] : faded_)
        if (f.renderer.get() == key) PutBack(f);
    faded_.clear();
}

bool SceneryFader::IsFaded(const MeshRenderer& r) const {
    auto it = faded_.find(&r);
    return it != faded_.end() && it->second.alpha < 1.0f;
}

void SceneryFader::Apply(Faded& f) {
    MeshRenderer* m = f.renderer.get();
    // The part count may have changed since the fade began, so only indices present in both lists
    // are touched.
    const size_t n = std::min(m->parts.size(), f.materials.size());
    for (size_t i = 0; i < n; ++i) {
        m->parts[i].material = Twin(f.materials[i]);
        // Scales the part's own alpha: a part at 0.8 under a fade of 0.25 is drawn at 0.2. Using
        // the recorded value keeps the factor from compounding each frame.
        m->parts[i].color.a = f.alphas[i] * f.alpha;
    }
}

void SceneryFader::PutBack(Faded& f) const {
    MeshRenderer* m = f.renderer.get();
    const size_t n = std::min(m->parts.size(), f.materials.size());
    for (size_t i = 0; i < n; ++i) {
        m->parts[i].material = f.materials[i];
        m->parts[i].color.a = f.alphas[i];
    }
}

// The same material drawn blended, so that the parts' alpha shows.
std::shared_ptr<Material> SceneryFader::Twin(const std::shared_ptr<Material>& m) {
    if (!m) return m;
    const std::string& shader = m->shader();
    const char* blended = shader == "Lit" ? "Transparent" : shader == "Unlit" ? "Unlit/Transparent" : nullptr;
    // Materials with another shader are kept as they are; their parts still get the lowered alpha.
    if (!blended) return m;
    TwinOf& t = twins_[m.get()];
    // Builds the twin on first use, or again when the address now belongs to a different material.
    // Otherwise all parts with this source share one twin, which works because the fade lies in
    // each part's colour.
    if (!t.twin || t.source.lock() != m) {
        t.source = m;
        t.twin = std::make_shared<Material>(*m);
        t.twin->SetShader(blended);
        t.twin->SetRenderQueue(-1);
    }
    return t.twin;
}

}  // namespace sky

#include "Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Engine.h"
#include "core/Probes.h"
#include "input/Input.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"

namespace {

constexpr std::uint32_t kGroundMask = 1u << 9;
constexpr float kCruiseClearance = 7.0f;
constexpr float kCeiling = 18.0f;  // well under where lift gives out

int Counter(const char* key) {
    nlohmann::json probes = sky::Probes::Collect();
    return probes.contains(key) && probes[key].is_number() ? probes[key].get<int>() : 0;
}

}  // namespace

std::optional<Autopilot::Heli> Autopilot::FindHelicopter() const {
    for (sky::GameObject* o : sky::Engine::Instance().FindAllWithTag("Player")) {
        auto* body = o->GetComponent<sky::Rigidbody>();
        if (!body || body->isKinematic) continue;
        return Heli{o, o->position(), body->velocity()};
    }
    return std::nullopt;
}

std::optional<float> Autopilot::GroundAt(float x) const {
    sky::RaycastHit hit;
    if (!sky::Physics::Raycast({x, 80.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit, 200.0f, kGroundMask)) return std::nullopt;
    return hit.point.y;
}

float Autopilot::HighestGround(float from, float to) const {
    float top = -std::numeric_limits<float>::infinity();
    const float step = 2.0f;
    for (float x = std::min(from, to); x <= std::max(from, to); x += step)
        if (auto g = GroundAt(x)) top = std::max(top, *g);
    return std::isfinite(top) ? top : 0.0f;
}

bool Autopilot::OnGround(const Heli& h) const {
    auto g = GroundAt(h.position.x);
    return g && h.position.y - *g < 2.5f && glm::length(h.velocity) < 0.3f;
}

void Autopilot::Press(Stick stick) {
    if (touch_) {
        const float w = static_cast<float>(sky::Input::screenWidth()), y = sky::Input::screenHeight() * 0.5f;
        auto finger = [&](int id, bool on, float x) {
            bool down = false;
            for (int i = 0; i < sky::Input::touchCount(); ++i) down = down || sky::Input::GetTouch(i).fingerId == id;
            if (on && !down) sky::Input::TouchDown(id, {x, y});
            if (!on && down) sky::Input::TouchUp(id, {x, y});
        };
        finger(0, stick == Stick::Left || stick == Stick::Up, w * 0.25f);
        finger(1, stick == Stick::Right || stick == Stick::Up, w * 0.75f);
    } else {
        auto key = [](const char* name, bool on) {
            sky::KeyCode k = sky::KeyCode::FromName(name);
            if (on && !sky::Input::GetKey(k)) sky::Input::KeyDown(k);
            if (!on && sky::Input::GetKey(k)) sky::Input::KeyUp(k);
        };
        key("Left Ctrl", stick == Stick::Left || stick == Stick::Up);
        key("Right Ctrl", stick == Stick::Right || stick == Stick::Up);
    }
    held_ = stick;
}

bool Autopilot::FlyAndLand(const Heli& h, float x) {
    const float dx = x - h.position.x;
    const float vx = h.velocity.x, vy = h.velocity.y;
    const float ground = GroundAt(h.position.x).value_or(0.0f);
    const float height = h.position.y - ground;
    const float dir = dx >= 0.0f ? 1.0f : -1.0f;
    const Stick toward = dx >= 0.0f ? Stick::Right : Stick::Left;
    const Stick away = dx >= 0.0f ? Stick::Left : Stick::Right;

    if (std::abs(dx) > 4.0f) {
        // Travel: keep clear of the highest ground between here and a little past the goal.
        const float cruise = std::min(HighestGround(h.position.x, x + dir * 10.0f) + kCruiseClearance, kCeiling);
        const float wanted = std::clamp(dx * 0.5f, -11.0f, 11.0f);
        if (h.position.y < cruise - 1.5f && (height < kCruiseClearance || vy < 0.5f)) Press(Stick::Up);
        else if ((vx - wanted) * dir < -0.5f) Press(toward);
        else if ((vx - wanted) * dir > 3.0f) Press(away);
        else Press(Stick::None);
        stillFrames_ = 0;
        return false;
    }
    // Over the spot: take out the sideways speed, then settle down.
    if (std::abs(vx) > 1.5f) Press(vx > 0.0f ? Stick::Left : Stick::Right);
    else if (vy < -5.0f && height < 6.0f) Press(Stick::Up);  // cushion the touch-down
    else Press(Stick::None);
    stillFrames_ = OnGround(h) ? stillFrames_ + 1 : 0;
    return stillFrames_ > 20;
}

void Autopilot::PlanRescue(const Heli& h) {
    sky::Engine& e = sky::Engine::Instance();
    const int onBoard = Counter("onHeli");
    std::vector<sky::GameObject*> waiting = e.FindAllWithTag("Soldier");
    auto nearest = [&](const std::vector<sky::GameObject*>& list) -> sky::GameObject* {
        sky::GameObject* best = nullptr;
        for (sky::GameObject* o : list)
            if (!best || std::abs(o->position().x - h.position.x) < std::abs(best->position().x - h.position.x)) best = o;
        return best;
    };
    std::vector<sky::GameObject*> zones = e.FindAllWithTag("Checkpoint");
    sky::GameObject* base = e.FindWithTag("BaseZone");
    if (base) zones.push_back(base);

    if (phase_ == "boarding" || phase_ == "unloading") {
        // A player waits while soldiers run in or climb out.
        const bool changed = onBoard != carried_;
        carried_ = onBoard;
        waitFrames_ = changed ? 0 : waitFrames_ + 1;
        const bool done = phase_ == "unloading" ? onBoard == 0 || waitFrames_ > 240 : waitFrames_ > 180;
        if (!done) {
            Press(Stick::None);
            return;
        }
        phase_ = "choose";
    }
    if (phase_ == "idle" || phase_ == "choose") {
        targetX_.reset();
        if (onBoard > 0 && (waiting.empty() || phase_ == "choose")) {
            if (sky::GameObject* z = nearest(zones)) {
                targetX_ = z->position().x;
                awayX_ = 1.0f;
                phase_ = "to zone";
            }
        }
        if (!targetX_ && !waiting.empty()) {
            sky::GameObject* s = nearest(waiting);
            // Land beside the group, on the near side, so nobody is under the skids.
            const float side = s->position().x > h.position.x ? -4.0f : 4.0f;
            targetX_ = s->position().x + side;
            awayX_ = side > 0.0f ? 1.0f : -1.0f;
            phase_ = "to soldiers";
        }
        if (!targetX_ && base) {
            targetX_ = base->position().x;
            phase_ = onBoard > 0 ? "to zone" : "home";
        }
        if (!targetX_) {
            Press(Stick::None);
            return;
        }
    }
    // Resting still over the spot but not on the ground: perched on a roof or a tree. A player
    // would set down a little further off.
    const bool perched = std::abs(*targetX_ - h.position.x) <= 4.0f && held_ == Stick::None && !OnGround(h) &&
                         glm::length(h.velocity) < 0.3f;
    perchedFrames_ = perched ? perchedFrames_ + 1 : 0;
    if (perchedFrames_ > 120) {
        *targetX_ += 5.0f * awayX_;
        perchedFrames_ = 0;
    }
    if (FlyAndLand(h, *targetX_)) {
        carried_ = onBoard;
        waitFrames_ = 0;
        if (phase_ == "to soldiers") phase_ = "boarding";
        else if (phase_ == "to zone") phase_ = "unloading";
        else if (phase_ == "home") phase_ = "landed at base";
        else phase_ = "choose";
    }
}

void Autopilot::Drive() {
    auto h = FindHelicopter();
    onScreens_ = screens_.Drive(h.has_value());
    if (onScreens_) {
        if (held_ != Stick::None) Press(Stick::None);
        return;
    }
    if (h && h->object != flying_.get()) {
        // A new mission (or the same one restarted): plan it from the start.
        flying_ = sky::Ref<sky::GameObject>(h->object);
        phase_ = "idle";
        targetX_.reset();
        waitFrames_ = stillFrames_ = carried_ = perchedFrames_ = idleFrames_ = 0;
    }
    if (!h) {
        Press(Stick::None);
        return;
    }
    if (phase_ == "landed at base") {
        Press(Stick::None);
        // Home with nothing left to fly and the mission still going: a goal this pilot cannot
        // reach (crates, convoys). A player would leave it from the pause screen.
        if (++idleFrames_ == kGiveUpFrames) screens_.GiveUp();
        return;
    }
    PlanRescue(*h);
}

/*
 * Turns a goal position into key or touch input, and measures the ground, health and helicopter
 * state that the plans choose their goals by. FlyAndLand and HoldAt both derive a wanted sideways
 * speed from the distance left, compare it with the present speed and call Press once. FlyAndLand
 * remembers its progress between calls, so it has to be called frame after frame until it returns
 * true.
 */
#include "Flight.h"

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

}  // namespace

int Flight::Counter(const char* key) {
    nlohmann::json probes = sky::Probes::Collect();
    return probes.contains(key) && probes[key].is_number() ? probes[key].get<int>() : 0;
}

// Gives full health when the probe or a positive maximum is missing, so a plan does not turn back
// for repairs on absent data.
float Flight::HealthShare() {
    nlohmann::json probes = sky::Probes::Collect();
    if (!probes.contains("heli") || !probes["heli"].is_object()) return 1.0f;
    const nlohmann::json& h = probes["heli"];
    const float full = h.value("maxHealth", 0.0f);
    return full > 0.0f ? h.value("health", full) / full : 1.0f;
}

std::optional<Flight::Heli> Flight::FindHelicopter() {
    for (sky::GameObject* o : sky::Engine::Instance().FindAllWithTag("Player")) {
        auto* body = o->GetComponent<sky::Rigidbody>();
        // Friendly trucks carry the same tag; only a helicopter has a model to fly.
        if (!body || body->isKinematic || !o->FindChild("playable")) continue;
        return Heli{o, o->position(), body->velocity()};
    }
    return std::nullopt;
}

std::optional<float> Flight::GroundAt(float x) {
    sky::RaycastHit hit;
    if (!sky::Physics::Raycast({x, 80.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit, 200.0f, kGroundMask)) return std::nullopt;
    return hit.point.y;
}

// Samples every 2 units from the lower x, whichever way round the ends are given; a stretch with
// no ground at all counts as height 0.
float Flight::HighestGround(float from, float to) {
    float top = -std::numeric_limits<float>::infinity();
    const float step = 2.0f;
    for (float x = std::min(from, to); x <= std::max(from, to); x += step)
        if (auto g = GroundAt(x)) top = std::max(top, *g);
    return std::isfinite(top) ? top : 0.0f;
}

bool Flight::OnGround(const Heli& h) {
    auto g = GroundAt(h.position.x);
    return g && h.position.y - *g < 2.5f && glm::length(h.velocity) < 0.3f;
}

void Flight::Press(Stick stick) {
    if (touch_) {
        const float w = static_cast<float>(sky::Input::screenWidth()), y = sky::Input::screenHeight() * 0.5f;
        auto finger = [&](int id, bool on, float x) {
            bool down = false;
            for (int i = 0; i < sky::Input::touchCount(); ++i) down = down || sky::Input::GetTouch(i).fingerId == id;
            // Sent only on a change: a finger already down is left alone, so repeating the same
            // stick each frame holds it instead of tapping.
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

bool Flight::FlyAndLand(const Heli& h, float x) {
    const float dx = x - h.position.x;
    const float vx = h.velocity.x, vy = h.velocity.y;
    const float ground = GroundAt(h.position.x).value_or(0.0f);
    const float height = h.position.y - ground;
    const float dir = dx >= 0.0f ? 1.0f : -1.0f;
    const Stick toward = dx >= 0.0f ? Stick::Right : Stick::Left;
    const Stick away = dx >= 0.0f ? Stick::Left : Stick::Right;

    // Once over the spot, a little drift while settling does not send it back up to cruise.
    settling_ = std::abs(dx) < (settling_ && !OnGround(h) ? 8.0f : 4.0f);
    // Settling begins within 4 units and, while airborne, lasts out to 8. On the ground the limit
    // is 4 again, so coming to rest 5 off starts a new approach.
    if (!settling_) {
        // Travel: keep clear of the highest ground between here and a little past the goal.
        const float cruise = std::min(HighestGround(h.position.x, x + dir * 10.0f) + kCruiseClearance, kCeiling);
        // Half the distance left, as a speed: 30 units away gives 15, clamped to 11, while 6 away
        // gives 3, so it slows on the approach.
        const float wanted = std::clamp(dx * 0.5f, -11.0f, 11.0f);
        // Higher than kCruiseClearance over the ground, it climbs only while rising slower than
        // 0.5, which leaves frames for the sideways push. Multiplying by dir makes a negative
        // difference mean too slow toward the goal, whichever side it lies on.
        if (h.position.y < cruise - 1.5f && (height < kCruiseClearance || vy < 0.5f)) Press(Stick::Up);
        else if ((vx - wanted) * dir < -0.5f) Press(toward);
        else if ((vx - wanted) * dir > 3.0f) Press(away);
        else Press(Stick::None);
        stillFrames_ = 0;
        return false;
    }
    // Over the spot: take out the sideways speed, then settle down.
    const float drift = vx - std::clamp(dx * 0.5f, -1.0f, 1.0f);
    if (std::abs(drift) > 0.8f) Press(drift > 0.0f ? Stick::Left : Stick::Right);
    else if (vy < -5.0f && height < 6.0f) Press(Stick::Up);  // cushion the touch-down
    else Press(Stick::None);
    // Any frame off the ground or moving restarts the count, so it takes 21 resting frames in a
    // row to report a landing.
    stillFrames_ = OnGround(h) ? stillFrames_ + 1 : 0;
    return stillFrames_ > 20;
}

// Nothing here pushes down: above y the helicopter is left to sink. True only means it is near the
// point this frame, at whatever speed.
bool Flight::HoldAt(const Heli& h, float x, float y) {
    const float dx = x - h.position.x, dy = y - h.position.y;
    const float vx = h.velocity.x, vy = h.velocity.y;
    const float wanted = std::clamp(dx * 0.6f, -9.0f, 9.0f);
    // Height first: a climb takes the sideways push away, so it is given in short bursts.
    if (dy > 0.0f && vy < std::min(3.0f, dy)) Press(Stick::Up);
    else if (vx - wanted < -0.7f) Press(Stick::Right);
    else if (vx - wanted > 0.7f) Press(Stick::Left);
    else Press(Stick::None);
    // Drops any landing count left by FlyAndLand, so the next landing is counted from zero.
    stillFrames_ = 0;
    return std::abs(dx) < 2.5f && std::abs(dy) < 2.0f;
}

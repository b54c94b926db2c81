#include "HookFlight.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kLead = 1.2f;     // seconds of drift a pilot allows for sideways
constexpr float kSinkLead = 0.6f;  // and for climbing or sinking
constexpr float kLowest = 14.0f;
constexpr float kHighest = 20.0f;  // lift fades above 10 and is gone by 22
}  // namespace

bool HookFlight::HoldAt(const Flight::Heli& h, Flight& flight, float x, float y, float speed) {
    using Stick = Flight::Stick;
    // Aim no further ahead than the speed allows: the lead then caps the drift.
    const float reach = speed * kLead;
    const float dx = std::clamp(x - h.position.x, -reach, reach) - kLead * h.velocity.x;
    const float dy = y - h.position.y - kSinkLead * h.velocity.y;
    if (dy > 0.8f) flight.Press(Stick::Up);
    else if (dx > 1.0f) flight.Press(Stick::Right);
    else if (dx < -1.0f) flight.Press(Stick::Left);
    else flight.Press(dy > 0.0f ? Stick::Up : Stick::None);
    return std::abs(x - h.position.x) < 1.5f && std::abs(y - h.position.y) < 1.0f && std::abs(h.velocity.x) < 1.5f;
}

float HookFlight::Cruise(const Flight::Heli& h, float x, float below) {
    const float dir = x >= h.position.x ? 1.0f : -1.0f;
    const float ground = Flight::HighestGround(h.position.x, x + dir * 8.0f);
    return std::clamp(ground + below + 3.0f, kLowest, kHighest);
}

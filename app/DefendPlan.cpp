#include "DefendPlan.h"

#include <algorithm>

#include "core/Engine.h"
#include "game/combat/TargetObject.h"

namespace {

constexpr int kQuietFrames = 60 * 20;  // no attacker for this long: the assaults are over
constexpr float kOutside = 20.0f;       // where it waits, past the town's last building
constexpr float kAbove = 14.0f;

}  // namespace

void DefendPlan::Step(const Flight::Heli& h, Flight& flight) {
    sky::Engine& e = sky::Engine::Instance();
    if (phase_ == "landed at base") {
        flight.Press(Flight::Stick::None);
        return;
    }
    const bool fight = fight_.Fighting(h);
    if (fight != fighting_) flight.Reset();
    fighting_ = fight;
    if (fighting_) {
        quietFrames_ = 0;
        fight_.Step(h, flight);
        return;
    }
    if (++quietFrames_ > kQuietFrames) {
        phase_ = "home";
        if (sky::GameObject* base = e.FindWithTag("BaseZone"))
            if (flight.FlyAndLand(h, base->position().x)) phase_ = "landed at base";
        return;
    }
    // The assaults come up the road from the far end; wait for them just past the town.
    float east = h.position.x;
    bool town = false;
    for (const sky::TargetObject* b : e.FindObjectsOfType<sky::TargetObject>()) {
        east = town ? std::max(east, b->gameObject().position().x) : b->gameObject().position().x;
        town = true;
    }
    phase_ = "over the town";
    const float x = east + (town ? kOutside : 0.0f);
    const float ground = Flight::HighestGround(std::min(h.position.x, x), std::max(h.position.x, x) + 4.0f);
    flight.HoldAt(h, x, std::min(ground + kAbove, 18.0f));
}

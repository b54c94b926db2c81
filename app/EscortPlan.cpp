#include "EscortPlan.h"

#include <algorithm>
#include <cmath>

#include "core/Engine.h"
#include "physics/Rigidbody.h"

namespace {

constexpr float kAhead = 50.0f;   // how far up the road it clears
constexpr float kBehind = 15.0f;  // and behind the last truck
constexpr float kLead = 6.0f;     // where it waits, ahead of the first truck
constexpr float kAbove = 13.0f;

}  // namespace

std::vector<sky::GameObject*> EscortPlan::Column(const Flight::Heli& h) {
    std::vector<sky::GameObject*> trucks;
    // The friendly trucks wear the player's colours; the helicopter is the one with a model to fly.
    for (sky::GameObject* o : sky::Engine::Instance().FindAllWithTag("Player"))
        if (o != h.object && !o->IsChildOf(h.object) && !o->FindChild("playable") && o->GetComponent<sky::Rigidbody>())
            trucks.push_back(o);
    return trucks;
}

void EscortPlan::Step(const Flight::Heli& h, Flight& flight) {
    ++frames_;
    if (phase_ == "landed at base") {
        flight.Press(Flight::Stick::None);
        return;
    }
    const std::vector<sky::GameObject*> column = Column(h);
    // The road ends at its farthest waypoint; the trucks have arrived once they stand there.
    float end = -1e9f;
    for (const sky::GameObject* w : sky::Engine::Instance().FindAllWithTag("Waypoint")) end = std::max(end, w->position().x);
    bool arrived = true;
    for (const sky::GameObject* t : column) {
        const sky::Rigidbody* body = t->GetComponent<sky::Rigidbody>();
        arrived = arrived && t->position().x > end - 15.0f && (!body || glm::length(body->velocity()) < 0.3f);
    }
    if (arrived) {
        fighting_ = false;
        phase_ = "home";
        if (sky::GameObject* base = sky::Engine::Instance().FindWithTag("BaseZone"))
            if (flight.FlyAndLand(h, base->position().x)) phase_ = "landed at base";
        return;
    }
    float lead = column.front()->position().x, tail = lead;
    for (const sky::GameObject* t : column) {
        lead = std::max(lead, t->position().x);
        tail = std::min(tail, t->position().x);
    }
    fight_.Within(tail - kBehind, lead + kAhead);
    const bool fight = fight_.Fighting(h);
    if (fight != fighting_) flight.Reset();
    fighting_ = fight;
    if (fighting_) {
        fight_.Step(h, flight);
        return;
    }
    phase_ = "with the column";
    const float x = lead + kLead;
    const float ground = Flight::HighestGround(std::min(h.position.x, x), std::max(h.position.x, x) + 4.0f);
    flight.HoldAt(h, x, std::min(ground + kAbove, 18.0f));
}

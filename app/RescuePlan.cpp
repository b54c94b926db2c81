/*
 * Runs a small state machine, one step per call, whose state is the string phase_. From idle or
 * choose it picks a landing spot in targetX_ and flies there; landing leads to boarding or
 * unloading, which wait on the onHeli counter and return to choose. With nobody waiting or on
 * board it heads home, and "landed at base" is final. Behaviour hangs on comparing these strings,
 * so their spelling must agree throughout.
 */
#include "RescuePlan.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Engine.h"

std::vector<sky::GameObject*> RescuePlan::Zones() const {
    sky::Engine& e = sky::Engine::Instance();
    std::vector<sky::GameObject*> zones = e.FindAllWithTag("Checkpoint");
    if (sky::GameObject* base = e.FindWithTag("BaseZone")) zones.push_back(base);
    return zones;
}

void RescuePlan::Step(const Flight::Heli& h, Flight& flight) {
    using Stick = Flight::Stick;
    sky::Engine& e = sky::Engine::Instance();
    const int onBoard = Flight::Counter("onHeli");
    std::vector<sky::GameObject*> waiting = e.FindAllWithTag("Soldier");
    auto nearest = [&](const std::vector<sky::GameObject*>& list) -> sky::GameObject* {
        // Compares x alone, ignoring height; an empty list gives null, and of two equally near the
        // first stays.
        sky::GameObject* best = nullptr;
        for (sky::GameObject* o : list)
            if (!best || std::abs(o->position().x - h.position.x) < std::abs(best->position().x - h.position.x)) best = o;
        return best;
    };
    const std::vector<sky::GameObject*> zones = Zones();
    sky::GameObject* base = e.FindWithTag("BaseZone");

    if (phase_ == "landed at base") {
        flight.Press(Stick::None);
        return;
    }
    if (phase_ == "boarding" || phase_ == "unloading") {
        // A player waits while soldiers run in or climb out.
        const bool changed = onBoard != carried_;
        // Each change in the count restarts the wait, so boarding ends only after 181 calls in a
        // row without one.
        carried_ = onBoard;
        waitFrames_ = changed ? 0 : waitFrames_ + 1;
        const bool done = phase_ == "unloading" ? onBoard == 0 || waitFrames_ > 240 : waitFrames_ > 180;
        if (!done) {
            flight.Press(Stick::None);
            return;
        }
        phase_ = "choose";
    }
    if (phase_ == "idle" || phase_ == "choose") {
        targetX_.reset();
        // Choose delivers before fetching more; idle fetches first if anyone waits.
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
            // With the helicopter at 30 and the soldier at 50, side is -4 and the target 46. If
            // the group reaches to 56, far is 56 and acrossX_ becomes 60.
            targetX_ = s->position().x + side;
            awayX_ = side > 0.0f ? 1.0f : -1.0f;
            // The spot beyond the group, should the near one be taken (a hut, a tree).
            float far = s->position().x;
            for (sky::GameObject* o : waiting)
                if (std::abs(o->position().x - s->position().x) < 8.0f)
                    far = side < 0.0f ? std::max(far, o->position().x) : std::min(far, o->position().x);
            acrossX_ = far - side;
            phase_ = "to soldiers";
        }
        if (!targetX_ && base) {
            targetX_ = base->position().x;
            phase_ = onBoard > 0 ? "to zone" : "home";
        }
        if (!targetX_) {
            flight.Press(Stick::None);
            return;
        }
    }
    // Resting still over the spot but not on the ground: perched on a roof or a tree. A player
    // would set down a little further off.
    const bool perched = std::abs(*targetX_ - h.position.x) <= 4.0f && flight.held() == Stick::None &&
                         !Flight::OnGround(h) && glm::length(h.velocity) < 0.3f;
    perchedFrames_ = perched ? perchedFrames_ + 1 : 0;
    if (perchedFrames_ > 120) {
        // The far spot is tried once, with the direction turned to lead away from the group: 46
        // goes to 60, then 65, 70 and so on.
        if (acrossX_ && phase_ == "to soldiers") {
            targetX_ = acrossX_;
            awayX_ = -awayX_;
        } else {
            *targetX_ += 5.0f * awayX_;
        }
        acrossX_.reset();
        perchedFrames_ = 0;
    }
    if (flight.FlyAndLand(h, *targetX_)) {
        // Starts the wait from the present count, so the first waiting call sees no false change.
        carried_ = onBoard;
        waitFrames_ = 0;
        if (phase_ == "to soldiers") phase_ = "boarding";
        else if (phase_ == "to zone") phase_ = "unloading";
        else if (phase_ == "home") phase_ = "landed at base";
        else phase_ = "choose";
    }
}

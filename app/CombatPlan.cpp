/*
 * Flies the fight as a state machine held in phase_, advanced by one Step per frame. Low health is
 * tested before targets, so a retreat and the repair after it interrupt an engagement; otherwise
 * the nearest enemy is picked afresh each frame and hovered over. With no enemy left it heads
 * home, and one turning up on the way draws it back, but landing at base is final. Plans that mix
 * fighting with other work ask Fighting before they call Step.
 */
#include "CombatPlan.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Engine.h"
#include "render/scene/LineRenderer.h"

namespace {

constexpr float kRetreatShare = 0.45f;  // health left when it turns for a repair
constexpr float kAbove = 15.0f;         // over a target, steeper than a launcher's tubes tilt
constexpr float kStandOff = 5.0f;
constexpr float kWeave = 2.5f;          // swaying side to side so aimed shells fly past
constexpr float kCeiling = 18.0f;
constexpr int kGiveUpFrames = 60 * 90;  // a target the guns never get

}  // namespace

std::optional<CombatPlan::Target> CombatPlan::NextTarget(const Flight::Heli& h) const {
    sky::Engine& e = sky::Engine::Instance();
    std::optional<Target> best;
    float bestDistance = 0.0f;
    bool vehicleLeft = false;
    std::vector<std::string> tags = vehicles_;
    tags.emplace_back("EnemyWeapon");
    for (const std::string& tag : tags)
        for (sky::GameObject* o : e.FindAllWithTag(tag)) {
            // Some targets stay where they were and show their wreck instead.
            if (const sky::GameObject* wreck = o->FindChild("Wreck"); wreck && wreck->activeSelf()) continue;
            // Tested before vehicleLeft is set, so a vehicle outside the window does not count as
            // one still to be fought.
            if (window_ && (o->position().x < window_->first || o->position().x > window_->second)) continue;
            if (tag != "EnemyWeapon") vehicleLeft = true;
            // A target given up on is not chosen again, but a vehicle has already set vehicleLeft
            // by now, so the lone guns stay worth fighting.
            if (passed_.contains(o)) continue;
            const float d = std::abs(o->position().x - h.position.x);
            if (best && d >= bestDistance) continue;
            const bool launcher = tag == "Tank" || o->GetComponentInChildren<sky::LineRenderer>(true) != nullptr;
            best = Target{o, launcher};
            bestDistance = d;
        }
    // Guns standing alone count for nothing once every vehicle is gone.
    if (!vehicleLeft && !window_) return std::nullopt;
    return best;
}

sky::GameObject* CombatPlan::ZoneToRepair(const Flight::Heli& h) const {
    sky::Engine& e = sky::Engine::Instance();
    std::vector<sky::GameObject*> zones = e.FindAllWithTag("Checkpoint");
    if (sky::GameObject* base = e.FindWithTag("BaseZone")) zones.push_back(base);
    const sky::GameObject* enemy = engaged_.get();
    // With the enemy to the right, away is -1: a zone 30 to the right costs 1030, so one 200 to
    // the left wins. The penalty only ranks zones; one on the enemy's side is still taken when
    // there is no other.
    const float away = enemy && enemy->position().x > h.position.x ? -1.0f : 1.0f;
    sky::GameObject* best = nullptr;
    float bestDistance = 0.0f;
    for (sky::GameObject* z : zones) {
        const float dx = z->position().x - h.position.x;
        // A zone past the enemy means flying through its fire.
        const float d = std::abs(dx) + (dx * away < -4.0f ? 1000.0f : 0.0f);
        if (!best || d < bestDistance) {
            best = z;
            bestDistance = d;
        }
    }
    return best;
}

void CombatPlan::Engage(const Flight::Heli& h, Flight& flight, const Target& t) {
    const glm::vec3 p = t.object->position();
    const float side = h.position.x <= p.x ? -1.0f : 1.0f;
    const float ground = Flight::HighestGround(std::min(h.position.x, p.x), std::max(h.position.x, p.x));
    // Keeps to the side it is already on, 2.5 to 7.5 units from the target; one full sway takes
    // about 209 frames.
    const float x = p.x + side * kStandOff + kWeave * std::sin(static_cast<float>(frames_) * 0.03f);
    const float y = std::min(std::max(p.y + kAbove, ground + 6.0f), kCeiling);
    flight.HoldAt(h, x, y);
}

// Retreat and repair count even with no target left, so a caller keeps stepping this plan until
// the repair ends.
bool CombatPlan::Fighting(const Flight::Heli& h) const {
    return phase_ == "retreat" || phase_ == "repair" || NextTarget(h).has_value();
}

void CombatPlan::Step(const Flight::Heli& h, Flight& flight) {
    sky::Engine& e = sky::Engine::Instance();
    ++frames_;
    if (phase_ == "landed at base") {
        flight.Press(Flight::Stick::None);
        return;
    }
    const float health = Flight::HealthShare();
    if (phase_ == "repair") {
        // Landed in the zone: it mends the helicopter; a player waits for the bar to fill.
        flight.Press(Flight::Stick::None);
        // The frame limit frees it from a zone that does not mend it; if health is still under
        // kRetreatShare, the next Step looks for a zone again.
        if (health >= 0.99f || ++restFrames_ > 600) phase_ = "choose";
        return;
    }
    if (phase_ != "retreat" && health < kRetreatShare) {
        zone_ = sky::Ref<sky::GameObject>(ZoneToRepair(h));
        if (zone_) phase_ = "retreat";
    }
    if (phase_ == "retreat") {
        sky::GameObject* z = zone_.get();
        if (!z) {
            phase_ = "choose";
        } else if (flight.FlyAndLand(h, z->position().x)) {
            restFrames_ = 0;
            phase_ = "repair";
        }
        return;
    }
    const std::optional<Target> t = NextTarget(h);
    if (!t) {
        sky::GameObject* base = e.FindWithTag("BaseZone");
        phase_ = "home";
        if (!base) {
            flight.Press(Flight::Stick::None);
            return;
        }
        if (flight.FlyAndLand(h, base->position().x)) phase_ = "landed at base";
        return;
    }
    if (t->object != engaged_.get()) {
        engaged_ = sky::Ref<sky::GameObject>(t->object);
        engagedFrames_ = 0;
    }
    // A retreat pauses this count and a change of target restarts it. Past 5400 frames the target
    // is skipped from the next frame on.
    if (++engagedFrames_ > kGiveUpFrames) passed_.insert(t->object);
    phase_ = "engage " + t->object->name();
    Engage(h, flight, *t);
}

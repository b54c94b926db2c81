#pragma once
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "MissionPlan.h"
#include "core/Ref.h"

namespace sky {
class GameObject;
}

// The fight: take the enemies one at a time from where the fitted guns reach them and their
// fire misses, fly home to repair when hurt, land at base once no vehicle is left.
class CombatPlan : public MissionPlan {
public:
    // vehicles: the tags of what must be gone before it goes home; the guns standing alone
    // ("EnemyWeapon") are fought on the way while any of those is left.
    explicit CombatPlan(std::vector<std::string> vehicles = {"Jeep", "Tank"}) : vehicles_(std::move(vehicles)) {}
    // Only enemies between these x are fought, the guns standing alone too (an escort's road).
    void Within(float from, float to) { window_ = {from, to}; }
    // A fight is on: something to shoot at, or a retreat to repair.
    bool Fighting(const Flight::Heli& h) const;
    void Step(const Flight::Heli& h, Flight& flight) override;
    bool Finished() const override { return phase_ == "landed at base"; }
    const std::string& phase() const override { return phase_; }

private:
    struct Target {
        sky::GameObject* object;
        bool launcher;  // fires rockets along a line
    };
    std::optional<Target> NextTarget(const Flight::Heli& h) const;
    sky::GameObject* ZoneToRepair(const Flight::Heli& h) const;
    void Engage(const Flight::Heli& h, Flight& flight, const Target& t);

    std::vector<std::string> vehicles_;
    std::optional<std::pair<float, float>> window_;
    std::string phase_ = "idle";
    sky::Ref<sky::GameObject> engaged_;
    int engagedFrames_ = 0;
    std::set<const sky::GameObject*> passed_;  // out of the guns' reach for too long
    sky::Ref<sky::GameObject> zone_;
    int frames_ = 0;
    int restFrames_ = 0;
};

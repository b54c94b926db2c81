#pragma once
#include <optional>
#include <set>
#include <string>

#include "MissionPlan.h"
#include "core/Ref.h"

namespace sky {
class GameObject;
}

// The fight: take the enemies one at a time from where the fitted guns reach them and their
// fire misses, fly home to repair when hurt, land at base once no vehicle is left.
class CombatPlan : public MissionPlan {
public:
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

    std::string phase_ = "idle";
    sky::Ref<sky::GameObject> engaged_;
    int engagedFrames_ = 0;
    std::set<const sky::GameObject*> passed_;  // out of the guns' reach for too long
    sky::Ref<sky::GameObject> zone_;
    int frames_ = 0;
    int restFrames_ = 0;
};

#pragma once
#include <optional>
#include <string>
#include <vector>

#include "MissionPlan.h"

// The soldier run: pick up the waiting, deliver them to the nearest zone, end at base.
class RescuePlan : public MissionPlan {
public:
    void Step(const Flight::Heli& h, Flight& flight) override;
    bool Finished() const override { return phase_ == "landed at base"; }
    const std::string& phase() const override { return phase_; }

protected:
    // Where carried soldiers may be set down: the checkpoints and the base.
    virtual std::vector<sky::GameObject*> Zones() const;

private:
    std::string phase_ = "idle";
    std::optional<float> targetX_;
    int waitFrames_ = 0;
    int carried_ = 0;
    float awayX_ = 1.0f;  // which way to move the landing spot when it is taken
    int perchedFrames_ = 0;
    std::optional<float> acrossX_;  // the landing spot on the group's far side
};

#pragma once
#include <memory>
#include <string>

#include "Flight.h"

// How the autopilot flies one kind of mission: called once a frame while the helicopter flies.
class MissionPlan {
public:
    virtual ~MissionPlan() = default;
    virtual void Step(const Flight::Heli& h, Flight& flight) = 0;
    // Landed at base with nothing left this plan knows how to do.
    virtual bool Finished() const = 0;
    virtual const std::string& phase() const = 0;

    // The plan for a mission of this mode (as the mission names it: "Soldier", "Cargo", ...).
    static std::unique_ptr<MissionPlan> ForMode(const std::string& mode);
};

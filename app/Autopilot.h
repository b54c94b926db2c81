#pragma once
#include <memory>
#include <string>

#include "Flight.h"
#include "MissionPlan.h"
#include "ScreenPilot.h"
#include "core/Ref.h"

namespace sky {
class GameObject;
}

// Plays the game the way a player would: through the screens (ScreenPilot), and in flight it
// looks at the scene (where the helicopter, soldiers, zones and the ground are) and presses the
// same keys, or touches the same screen halves, a player would, following the plan for the
// mission's kind. It never moves objects or calls game logic.
class Autopilot {
public:
    explicit Autopilot(bool touch) : flight_(touch), screens_(touch) {}
    // Decides this frame's input; call after the frame's input has been aged.
    void Drive();
    void StopAfter(int missions) { screens_.StopAfter(missions); }
    const std::string& phase() const;

private:
    Flight flight_;
    ScreenPilot screens_;
    bool onScreens_ = false;
    sky::Ref<sky::GameObject> flying_;  // the helicopter of the mission being flown
    std::unique_ptr<MissionPlan> plan_;
    int idleFrames_ = 0;  // landed at base with nothing left to do
    static constexpr int kGiveUpFrames = 600;
};

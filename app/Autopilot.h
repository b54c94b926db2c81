#pragma once
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "ScreenPilot.h"
#include "core/Ref.h"

namespace sky {
class GameObject;
}

// Plays the game the way a player would: through the screens (ScreenPilot), and in flight it
// looks at the scene (where the helicopter, soldiers, zones and the ground are) and presses the
// same keys, or touches the same screen halves, a player would. It never moves objects or
// calls game logic.
class Autopilot {
public:
    explicit Autopilot(bool touch) : touch_(touch), screens_(touch) {}
    // Decides this frame's input; call after the frame's input has been aged.
    void Drive();
    const std::string& phase() const { return onScreens_ ? screens_.phase() : phase_; }

private:
    enum class Stick { None, Left, Right, Up };
    struct Heli {
        sky::GameObject* object;
        glm::vec3 position;
        glm::vec3 velocity;
    };

    std::optional<Heli> FindHelicopter() const;
    // Height of the ground under x (the top of layer 9), or nullopt over a hole.
    std::optional<float> GroundAt(float x) const;
    float HighestGround(float from, float to) const;
    // Steers towards x; returns true once standing still on the ground there.
    bool FlyAndLand(const Heli& h, float x);
    void Press(Stick stick);
    bool OnGround(const Heli& h) const;

    // The soldier run: pick up the waiting, deliver them, end at base.
    void PlanRescue(const Heli& h);

    bool touch_;
    ScreenPilot screens_;
    bool onScreens_ = false;
    sky::Ref<sky::GameObject> flying_;  // the helicopter of the mission being flown
    Stick held_ = Stick::None;
    std::string phase_ = "idle";
    std::optional<float> targetX_;
    int waitFrames_ = 0;
    int stillFrames_ = 0;
    int carried_ = 0;
    float awayX_ = 1.0f;     // which way to move the landing spot when it is taken
    int perchedFrames_ = 0;
    int idleFrames_ = 0;  // landed at base with nothing left to do
    static constexpr int kGiveUpFrames = 600;
};

#pragma once
#include <optional>

#include <glm/glm.hpp>

namespace sky {
class GameObject;
}

// The autopilot's hands and eyes in flight: what a player sees of the helicopter and the ground,
// and the two screen halves (or the two keys) a player presses. Plans for each kind of mission
// are built on these skills.
class Flight {
public:
    enum class Stick { None, Left, Right, Up };
    struct Heli {
        sky::GameObject* object;
        glm::vec3 position;
        glm::vec3 velocity;
    };

    explicit Flight(bool touch) : touch_(touch) {}

    // The player's helicopter while it flies (not the hangar's display one).
    static std::optional<Heli> FindHelicopter();
    // Height of the ground under x (the top of layer 9), or nullopt over a hole.
    static std::optional<float> GroundAt(float x);
    static float HighestGround(float from, float to);
    static bool OnGround(const Heli& h);
    // A whole-number value the mission publishes ("onHeli", "saved", ...); 0 when it has none.
    static int Counter(const char* key);
    // The HUD's health as a share of the full bar, 1 when no helicopter is shown.
    static float HealthShare();

    void Press(Stick stick);
    Stick held() const { return held_; }
    // Steers towards x; returns true once standing still on the ground there.
    bool FlyAndLand(const Heli& h, float x);
    // Steers towards the point (x, y) in the air and holds there; true while close to it.
    bool HoldAt(const Heli& h, float x, float y);
    // A new mission: forget what the last one was doing.
    void Reset() {
        stillFrames_ = 0;
        settling_ = false;
    }

private:
    bool touch_;
    Stick held_ = Stick::None;
    int stillFrames_ = 0;
    bool settling_ = false;  // over the landing spot, coming down
};

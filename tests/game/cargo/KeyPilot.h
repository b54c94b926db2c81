#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "Harness.h"
#include "game/helicopter/Helicopter.h"
#include "physics/Rigidbody.h"

namespace sky::test {

// A careful pilot on the keys: both to climb, one to drift that way, none to sink.
class KeyPilot {
public:
    explicit KeyPilot(Harness& h) : h_(h) {}
    // Flies towards (x, y) a frame at a time until `done` or the time is up; false when it is.
    bool FlyTo(Helicopter& heli, float x, float y, float seconds, const std::function<bool()>& done) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            const glm::vec3 p = heli.gameObject().position(), v = heli.rigidbody()->velocity();
            const float dy = y - p.y - 0.6f * v.y, dx = x - p.x - 1.2f * v.x;
            if (dy > 0.8f) Hold(true, true);
            else if (dx > 1.0f) Hold(false, true);
            else if (dx < -1.0f) Hold(true, false);
            else Hold(dy > 0.0f, dy > 0.0f);
            h_.Frames(1);
        }
        return done();
    }

private:
    void Hold(bool left, bool right) {
        const bool want[2] = {left, right};
        for (int k = 0; k < 2; ++k)
            if (want[k] != held_[k]) {
                want[k] ? h_.KeyDown(kKeys[k]) : h_.KeyUp(kKeys[k]);
                held_[k] = want[k];
            }
    }
    static constexpr const char* kKeys[2] = {"Left Ctrl", "Right Ctrl"};
    Harness& h_;
    bool held_[2] = {false, false};
};

}  // namespace sky::test

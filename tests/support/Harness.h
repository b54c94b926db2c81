#pragma once
#include <string>
#include <string_view>

#include "core/Engine.h"
#include "core/Time.h"
#include "input/Input.h"
#include "log/Log.h"

namespace sky::test {

// A clean engine for one test: load a scene from text or build it in code, advance frames
// and physics steps by hand, inject input and read the log.
class Harness {
public:
    Harness();
    ~Harness();

    Engine& engine() { return Engine::Instance(); }
    // Loads a scene from JSON text; fails the test with the loader's error.
    bool LoadScene(std::string_view json, int buildIndex = 1);
    // Frames of the given length; input events queued before a frame arrive in it.
    void Frames(int count, float dt = 1.0f / 60.0f);
    void PhysicsSteps(int count);
    void RunSeconds(float seconds, float dt = 1.0f / 60.0f);

    // Input arriving with the next frame.
    void KeyDown(std::string_view key);
    void KeyUp(std::string_view key);
    void TouchDown(int id, float x, float y);
    void TouchMove(int id, float x, float y);
    void TouchUp(int id);
    // The hovering mouse (pressing it is a touch of finger 0) and its wheel, in notches.
    void MouseMove(float x, float y);
    void MouseWheel(float x, float y);

    const LogCapture& log() const { return log_; }

private:
    LogCapture log_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace sky::test

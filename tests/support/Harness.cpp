/*
 * Resets the engine and the global clock, input, probes and random seed, then advances the engine
 * by hand. Input calls only queue closures in pending_; Frames runs them after Input::BeginFrame
 * and before the engine's frame, so physics steps alone deliver none of them.
 */
#include "Harness.h"

#include <gtest/gtest.h>

#include "core/Probes.h"
#include "core/Random.h"

namespace sky::test {

Harness::Harness() {
    Engine::Instance().Reset();
    Time::Reset();
    Input::Reset();
    Probes::Clear();
    Random::Seed(0);
}

Harness::~Harness() {
    Engine::Instance().Reset();
    Probes::Clear();
    Input::Reset();
}

bool Harness::LoadScene(std::string_view json, int buildIndex) {
    std::string err = engine().LoadSceneFromText(json, "test scene", buildIndex).message();
    EXPECT_EQ(err, "");
    return err.empty();
}

void Harness::Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) {
        Input::BeginFrame();
        for (auto& f : pending_) f();
        // Emptied after the first frame: with a count of 3, queued events arrive once, in frame
        // one.
        pending_.clear();
        engine().Frame(dt);
    }
}

void Harness::PhysicsSteps(int count) {
    for (int i = 0; i < count; ++i) engine().PhysicsStep();
}

// Adding 0.5 rounds to the nearest frame, so 29.99 from the division still gives 30.
void Harness::RunSeconds(float seconds, float dt) { Frames(static_cast<int>(seconds / dt + 0.5f), dt); }

void Harness::KeyDown(std::string_view key) {
    KeyCode k = KeyCode::FromName(key);
    EXPECT_TRUE(k.valid()) << key;
    pending_.push_back([k] { Input::KeyDown(k); });
}
void Harness::KeyUp(std::string_view key) {
    KeyCode k = KeyCode::FromName(key);
    pending_.push_back([k] { Input::KeyUp(k); });
}
void Harness::TouchDown(int id, float x, float y) { pending_.push_back([=] { Input::TouchDown(id, {x, y}); }); }
void Harness::TouchMove(int id, float x, float y) { pending_.push_back([=] { Input::TouchMove(id, {x, y}); }); }
void Harness::MouseMove(float x, float y) { pending_.push_back([=] { Input::MouseMove({x, y}); }); }
void Harness::MouseWheel(float x, float y) { pending_.push_back([=] { Input::MouseWheel({x, y}); }); }
void Harness::TouchUp(int id) {
    pending_.push_back([=] {
        // The position is looked up when the frame runs, after earlier queued moves; an id with no
        // current touch lifts nothing.
        for (int i = 0; i < Input::touchCount(); ++i)
            if (Input::GetTouch(i).fingerId == id) Input::TouchUp(id, Input::GetTouch(i).position);
    });
}

}  // namespace sky::test

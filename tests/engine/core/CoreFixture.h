/*
 * Supplies what the core tests share: a fixture that resets the one engine around each test, and a
 * component that writes its hooks to a journal. Frames steps the engine at 60 frames a second
 * unless told otherwise.
 */
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Engine.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"

// Each test starts from an empty engine with fresh time.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        sky::Engine::Instance().Reset();
        sky::Time::Reset();
    }
    void TearDown() override { sky::Engine::Instance().Reset(); }
    sky::Engine& engine() { return sky::Engine::Instance(); }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine().Frame(dt);
    }
};

// Records every hook it receives into a shared journal.
struct Recorder : sky::Component {
    std::string label = "r";
    // Static, so it outlives engine resets. SetUp doesn't empty it, so a test must clear it before
    // it compares.
    static inline std::vector<std::string> journal;
    // Uses the label as it is at the time of the call, giving entries such as "r:create".
    void Note(const char* what) { journal.push_back(label + ":" + what); }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnStart() override { Note("start"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnPhysicsStep() override { Note("step"); }
    void OnDestroy() override { Note("destroy"); }
    void OnFocus(bool f) override { Note(f ? "focus" : "blur"); }
};

/*
 * Shared ground for the platform tests: before each one it resets the engine, the time and the
 * static state of AdvertisingSystem, and puts a scripted bridge in the place of Java. Tests make a
 * receiver, start calls through AdvertisingSystem, and use JavaSends to queue a reply and run the
 * frame that delivers it.
 */
#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/Engine.h"
#include "core/Time.h"
#include "game/platform/AdAndroidMessage.h"
#include "game/platform/AdvertisingSystem.h"
#include "game/platform/ScriptedJavaBridge.h"
#include "log/Log.h"

// An empty engine and a scripted Java side that addresses its replies to "AndroidReceiver".
class PlatformTest : public ::testing::Test {
protected:
    static constexpr const char* kReceiver = "AndroidReceiver";

    void SetUp() override {
        sky::Engine::Instance().Reset();
        sky::Time::Reset();
        auto scripted = std::make_unique<sky::ScriptedJavaBridge>(kReceiver);
        // The raw pointer is taken before the move, because AdvertisingSystem owns the bridge
        // afterwards; it must not be used once a test has installed another one.
        bridge = scripted.get();
        sky::AdvertisingSystem::SetBridge(std::move(scripted));
        sky::AdvertisingSystem::quitWithoutJava = nullptr;
    }
    void TearDown() override {
        sky::Engine::Instance().Reset();
        sky::AdvertisingSystem::SetBridge(nullptr);
        sky::AdvertisingSystem::quitWithoutJava = nullptr;
    }

    sky::Engine& engine() { return sky::Engine::Instance(); }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine().Frame(1.0f / 60.0f);
    }
    sky::AdAndroidMessage* MakeReceiver(const std::string& name = kReceiver) {
        return engine().CreateObject(name)->AddComponent<sky::AdAndroidMessage>();
    }
    // A Java reply that arrives on the next frame.
    void JavaSends(const std::string& handler, const std::string& text) {
        bridge->Send({kReceiver, handler, text});
        Frames();
    }

    sky::ScriptedJavaBridge* bridge = nullptr;
    sky::LogCapture log;
};

// Records what a video callback received.
struct VideoResults {
    std::vector<bool> got;
    sky::AdvertisingSystem::VideoCallback Callback() {
        // The callback points at this object, so the object must stay alive and in place while a
        // request is pending.
        return [this](bool watched) { got.push_back(watched); };
    }
};

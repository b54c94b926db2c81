/*
 * Runs profile tests against the static User state, which is reset before and after each test,
 * given an in-memory store and handed a fixed clock. A test loads a document or the empty store
 * through the helpers here, then reads User and the store. The text expected from a first save is
 * built here as well, for exact comparison.
 */
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "game/profile/User.h"
#include "game/root/GameSettings.h"

namespace sky::test {

using namespace std::chrono_literals;

// A fresh process's profile on an in-memory store, with a clock that stands still.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        User::ResetToInitial();
        store = KeyValueStore::InMemory();
        User::SetStore(store.get());
        // Reads the member at each call, so a test that changes now moves the profile's clock.
        User::SetClock([this] { return now; });
    }
    void TearDown() override {
        // User is given a raw pointer, so it is cleared before the fixture's members, the store
        // among them, are destroyed.
        User::SetStore(nullptr);
        User::ResetToInitial();
    }

    // Loads text as the stored document, the way the root does at start-up.
    void LoadDocument(const std::string& text) {
        store->SetString("saveData", text);
        LoadStored();
    }
    void LoadStored() {
        ASSERT_TRUE(User::Load());
        // A failed ASSERT above returns from this helper only, without setting the flag that lets
        // Save write.
        User::started = true;
    }

    GameSettings tables;
    std::unique_ptr<KeyValueStore> store;
    DateTime now = std::chrono::local_days{std::chrono::year{2026} / 3 / 14} + 10h + 20min + 30s;
};

// The document a brand-new installation writes on its first save.
inline std::string FreshDocument() {
    auto repeat = [](const std::string& item, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += (i ? ", " : "") + item;
        return s;
    };
    return std::string("{\"asknotif\":\"1\", \"askrate\":\"1\", \"TUTOR\":\"0\", \"CONGRAT\":\"0\", \"nextrate\":\"4\", ") +
           "\"destroyenemy\":\"0\", \"transportsoldier\":\"0\", \"buyallhelis\":\"0\", \"getallweapons\":\"0\", " +
           "\"TIW\":\"01/01/0001 00:00:00\", \"TIM\":\"01/01/0001 00:00:00\", \"OWH\":[\"1\"], \"OWW\":[], " +
           "\"MON\":\"1000\", \"LIV\":\"10\", \"FSH\":\"0\", \"AL\":\"2\", \"ISE\":\"1\", \"IVE\":\"1\", \"Ver\":\"\", " +
           "\"AHT\":\"1\", \"AWT\":\"0\", \"ADT\":\"0\", \"AWI\":\"0\", \"AWM\":\"0\", \"AWO\":\"0\", \"IJL\":\"0\", " +
           "\"IFr\":\"1\", \"QTY\":\"1\", \"CDY\":\"1\", \"CHS\":\"0\", " +
           "\"MT\":[" + repeat("\"3.402823E+38\"", 39) + "], \"MR\":[" + repeat("\"0\"", 39) + "], \"DTD\":[], " +
           "\"ACP\":[" + repeat("\"False\"", 39) + "], \"LLP\":\"2\"}";
}

}  // namespace sky::test

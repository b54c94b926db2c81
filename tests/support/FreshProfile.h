#pragma once
#include <memory>

#include "game/profile/User.h"
#include "store/KeyValueStore.h"

namespace sky::test {

// A brand-new player profile on an in-memory store for one test (needs skyhook_profile).
class FreshProfile {
public:
    FreshProfile() : store_(KeyValueStore::InMemory()) {
        User::ResetToInitial();
        User::SetStore(store_.get());
    }
    ~FreshProfile() {
        User::SetStore(nullptr);
        User::ResetToInitial();
    }
    FreshProfile(const FreshProfile&) = delete;
    FreshProfile& operator=(const FreshProfile&) = delete;
    KeyValueStore* store() const { return store_.get(); }

private:
    std::unique_ptr<KeyValueStore> store_;
};

}  // namespace sky::test

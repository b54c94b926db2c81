#pragma once
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Component.h"
#include "Ref.h"

namespace sky {

// Named values that components publish for the per-frame trace (--trace) and for tests.
// A probe lives as long as its owner; the trace asks every live probe once per frame.
class Probes {
public:
    using Provider = std::function<nlohmann::json()>;
    static void Publish(std::string key, Component& owner, Provider provider);
    static void Withdraw(std::string_view key);
    // The values of every live probe, by key.
    static nlohmann::json Collect();
    static void Clear();
};

}  // namespace sky

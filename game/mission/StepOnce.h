#pragma once
#include <cstdint>
#include <unordered_map>

#include "core/Object.h"
#include "core/Time.h"

namespace sky {

// Trigger volumes hear once per collider; their effects are once per body (or helicopter)
// per physics step. Remembers which objects already had their turn in this step.
class StepOnce {
public:
    // True the first time an object asks in the current physics step.
    bool First(const Object& o) {
        const ObjectId id = o.id();
        const std::uint64_t key = (std::uint64_t(id.generation) << 32) | id.index;
        const double step = Time::fixedTime();
        auto [it, fresh] = last_.try_emplace(key, step);
        if (!fresh && it->second == step) return false;
        it->second = step;
        return true;
    }

private:
    std::unordered_map<std::uint64_t, double> last_;
};

}  // namespace sky

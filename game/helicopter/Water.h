#pragma once
#include <cstdint>
#include <unordered_map>

#include <glm/vec3.hpp>

#include "core/Component.h"
#include "game/mission/StepOnce.h"

namespace sky {

class TypeRegistry;

// A water trigger volume: a player's body inside tumbles and sinks, a helicopter loses health.
class Water : public Component {
public:
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void RegisterType(TypeRegistry& types);

private:
    StepOnce once_;
    // The tumble of each player object inside, drawn when its stay begins.
    std::unordered_map<std::uint64_t, glm::vec3> torque_;
};

}  // namespace sky

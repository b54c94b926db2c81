#pragma once
#include "core/Component.h"
#include "game/mission/StepOnce.h"

namespace sky {

class TypeRegistry;

// Tree tops: a player's body that flies in is knocked about, a helicopter also loses health.
class TreeBarrier : public Component {
public:
    void OnTriggerEnter(Collider& other) override;

    static void RegisterType(TypeRegistry& types);

private:
    StepOnce once_;
};

}  // namespace sky

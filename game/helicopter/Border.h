#pragma once
#include "core/Component.h"
#include "game/mission/StepOnce.h"

namespace sky {

class TypeRegistry;

// A trigger volume at a map's end that pushes every body inside back toward the map.
class Border : public Component {
public:
    void OnTriggerStay(Collider& other) override;

    static void RegisterType(TypeRegistry& types);

private:
    StepOnce once_;
};

}  // namespace sky

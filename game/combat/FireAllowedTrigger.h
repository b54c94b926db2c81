#pragma once
#include <vector>

#include "core/Component.h"
#include "core/Ref.h"

namespace sky {

class TypeRegistry;

// A volume on a convoy's road: the listed units hold their fire until each has driven into it.
class FireAllowedTrigger : public Component {
public:
    std::vector<Ref<GameObject>> objectsToActivate;  // objects carrying an enemy unit

    // Holds the listed units' fire; with none listed the volume has nothing to do and goes.
    void Init();

    void OnStart() override { Init(); }
    void OnTriggerEnter(Collider& other) override;

    static void RegisterType(TypeRegistry& types);
};

}  // namespace sky

#pragma once
#include "core/Component.h"
#include "core/Ref.h"

namespace sky {

class TypeRegistry;

// A volume on the road that keeps a convoy switched off until something drives into it.
class ConvoyActivator : public Component {
public:
    Ref<GameObject> objectToActivate;
    bool hit = false;

    void OnEnable() override;
    void OnFrame() override;
    void OnTriggerEnter(Collider& other) override;

    static void RegisterType(TypeRegistry& types);
};

}  // namespace sky

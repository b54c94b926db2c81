#pragma once
#include "core/Component.h"

namespace sky {

class TypeRegistry;

// The helicopter's enemy sensor, on its enemy wake-up volume: tells the follow camera of the
// jeeps, tanks and convoy vehicles that come near in the helicopter's cave, and of every body
// that leaves.
class EnemyCollector : public Component {
public:
    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void RegisterType(TypeRegistry& types);
};

}  // namespace sky

#pragma once
#include "core/Component.h"

namespace sky {

class ISoldierCaptor;

// The trigger in front of an enemy convoy vehicle: a soldier inside becomes its target.
class SoldierCapturer : public Component {
public:
    ISoldierCaptor* jc = nullptr;

    void OnStart() override;
    void OnTriggerStay(Collider& other) override;
};

}  // namespace sky

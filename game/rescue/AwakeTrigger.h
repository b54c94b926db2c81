#pragma once
#include "core/Component.h"
#include "core/Ref.h"

namespace sky {

class TypeRegistry;

// A volume carried by the helicopter: wakes soldiers and fires their flares, or gives the
// follow camera something to frame.
class AwakeTrigger : public Component {
public:
    enum class tType : int { Soldiers = 0, Enemies = 1, CameraTarget = 2 };

    tType awakeType = tType::Soldiers;
    Ref<GameObject> awakeObject;
    float keepDistance = 10.0f;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace sky

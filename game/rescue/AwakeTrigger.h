#pragma once
#include "core/Component.h"
#include "core/Ref.h"

namespace sky {

class EnemyController;
class EnemyWeapon;
class TypeRegistry;

// A volume carried by the helicopter: wakes soldiers and fires their flares, wakes enemy
// units and steers them at the helicopter, or gives the follow camera something to frame.
class AwakeTrigger : public Component {
public:
    enum class tType : int { Soldiers = 0, Enemies = 1, CameraTarget = 2 };

    tType awakeType = tType::Soldiers;
    Ref<GameObject> awakeObject;
    float keepDistance = 10.0f;

    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    static EnemyController* UnitOf(Collider& other);
    // A gun nest or rocket site standing on its own, which the volume itself wakes.
    static EnemyWeapon* EmplacementOf(Collider& other);
    // What enemies approach: the level's choice, else the body carrying the volume.
    GameObject* Awakener();
};

}  // namespace sky

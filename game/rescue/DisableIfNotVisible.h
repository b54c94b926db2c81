#pragma once
#include "core/Component.h"
#include "core/Ref.h"

namespace sky {

// Puts a soldier to sleep while no camera sees him: body asleep, clips frozen, behaviour off.
// Sits on the object with the soldier's renderer; the collector also calls it by hand.
class DisableIfNotVisible : public Component {
public:
    // The sleeping object: the soldier above this one when the level leaves it out. Its
    // Soldier behaviour is what gets switched off; an ambient figure has none and only freezes.
    Ref<GameObject> objectToDisable;
    bool lastAnimState = false;

    Component* Behaviour() const;

    void OnCreate() override;
    void OnVisible() override;
    void OnHidden() override;
};

}  // namespace sky

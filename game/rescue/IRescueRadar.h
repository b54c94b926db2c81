#pragma once
#include "game/root/GameTypes.h"

namespace sky {

class GameObject;

// The radar's side of soldiers, zones and crates: blips come and go and may blink.
// The radar implements it next to the controller's IMissionRadar; without one nothing shows.
class IRescueRadar {
public:
    virtual ~IRescueRadar() = default;
    virtual void Add(GameObject& object, eRelation relation) = 0;
    virtual void Remove(GameObject& object) = 0;
    virtual void SetHighlighted(GameObject& object, bool on) = 0;
};

}  // namespace sky

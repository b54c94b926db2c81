#pragma once
#include "core/Ref.h"

namespace sky {

class Collider;
class GameObject;

// One seat of a collector; a seated soldier is a child of `position`.
struct slot {
    Ref<GameObject> position;
    bool isStanding = false;
    bool isTaken = false;
    Ref<Collider> collider;  // blocks like part of the vehicle while the seat is taken
};

}  // namespace sky

#pragma once
#include "core/Component.h"
#include "core/Ref.h"

namespace sky {

class GameObject;

enum class NavigationMode { Automatic, Explicit, None };
enum class MoveDirection { Up, Down, Left, Right };

// How focus leaves the selectable on this object: to the nearest selectable that way on screen
// (automatic), to the named neighbours (explicit; an empty one stops there), or nowhere.
// A selectable without it navigates automatically.
class Navigation : public Component {
public:
    NavigationMode mode = NavigationMode::Automatic;
    Ref<GameObject> up, down, left, right;

    GameObject* Neighbour(MoveDirection dir) const;
};

}  // namespace sky

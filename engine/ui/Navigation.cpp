/*
 * Turns a move direction into the neighbour stored for it, without consulting mode; a value
 * outside the four gives null.
 */
#include "ui/Navigation.h"

#include "core/GameObject.h"

namespace sky {

GameObject* Navigation::Neighbour(MoveDirection dir) const {
    switch (dir) {
        case MoveDirection::Up: return up.get();
        case MoveDirection::Down: return down.get();
        case MoveDirection::Left: return left.get();
        case MoveDirection::Right: return right.get();
    }
    return nullptr;
}

}  // namespace sky

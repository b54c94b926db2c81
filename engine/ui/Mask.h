#pragma once
#include "core/Component.h"

namespace sky {

// Clips everything below its object to the object's rect (its screen bounds when rotated),
// for drawing and for pointers alike. Masks inside masks clip to both.
class Mask : public Component {};

}  // namespace sky

#pragma once

namespace sky {

// The shapes scene objects are built from.
enum class PrimitiveShape { Box, Cylinder, Cone, Sphere, Capsule, Plane, Polygon };

}  // namespace sky

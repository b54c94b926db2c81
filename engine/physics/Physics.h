/*
 * Declares the static entry points for ray and overlap queries, layer collision settings and
 * gravity. The class holds only constants; its answers come from the current PhysicsSystem's world
 * and from Layers.
 */
#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "physics/RaycastHit.h"

namespace sky {

class Collider;

// Queries and settings of the current PhysicsSystem. Without one, queries find nothing.
class Physics {
public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    // 1u << 2 is 0x4, so the mask is 0xFFFFFFFB, with just bit 2 clear.
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);  // all but "IgnoreRaycast"
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                        std::uint32_t layerMask = kDefaultRaycastLayers, bool hitTriggers = false);
    // A float in third place selects this overload, a RaycastHit the one above.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
                        std::uint32_t layerMask = kDefaultRaycastLayers, bool hitTriggers = false);
    // Nearest first, one hit per collider.
    static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
                                              std::uint32_t layerMask = kDefaultRaycastLayers, bool hitTriggers = false);
    // Unlike the ray queries, the default mask here includes layer 2.
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, std::uint32_t layerMask = kAllLayers,
                                                bool hitTriggers = false);

    // Layer names are the scene's object layer names.
    static std::string LayerToName(int layer);
    // -1 when no layer has this name.
    static int NameToLayer(std::string_view name);
    static void SetLayerCollision(int a, int b, bool collide);
    // True for any pair while there is no system.
    static bool GetLayerCollision(int a, int b);

    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& g);
};

}  // namespace sky

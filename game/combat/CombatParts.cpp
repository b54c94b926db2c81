#include "game/combat/CombatParts.h"

#include "core/GameObject.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"

namespace sky::combat {

GameObject& BodyOf(const Collider& c) {
    GameObject& o = c.gameObject();
    if (!o.tag().empty() && o.tag() != "Untagged") return o;
    if (const Rigidbody* rb = c.attachedRigidbody()) return rb->gameObject();
    return o;
}

glm::quat LookAlong(const glm::vec3& dir, const glm::vec3& up, const glm::quat& current) {
    if (glm::dot(dir, dir) < 1e-10f) return current;
    const glm::vec3 d = glm::normalize(dir);
    if (std::abs(glm::dot(d, up)) > 0.9999f) return current;
    return glm::quatLookAtLH(d, up);
}

}  // namespace sky::combat

/*
 * Keeps the physics system in step with a collider's life: enabling adds it, disabling removes it,
 * and a hierarchy change rehomes it. A trigger change on a live collider goes through Rebuild,
 * which removes it and adds it again.
 */
#include "physics/Collider.h"

#include "core/GameObject.h"
#include "log/Log.h"
#include "physics/PhysicsSystem.h"

namespace sky {
namespace {

PhysicsSystem* System() {
    PhysicsSystem* s = PhysicsSystem::Current();
    // Static, so the warning is logged once per run, not once per collider.
    static bool warned = false;
    if (!s && !warned) {
        log::Warn("No physics system: colliders stay out of the world");
        warned = true;
    }
    return s;
}

}  // namespace

void Collider::OnEnable() {
    if (PhysicsSystem* s = System()) s->Add(*this);
}

void Collider::OnDisable() {
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->Remove(*this);
}

void Collider::OnHierarchyChanged() {
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->Rehome(*this);
}

void Collider::Rebuild() {
    PhysicsSystem* s = PhysicsSystem::Current();
    // An inactive collider needs no rebuild: OnEnable adds it later with its current fields.
    if (!s || !isActiveAndEnabled()) return;
    s->Remove(*this);
    s->Add(*this);
}

void Collider::SetTrigger(bool on) {
    if (isTrigger == on) return;
    isTrigger = on;
    Rebuild();
}

std::string Collider::DescribeShape(ShapeDesc& out) const {
    switch (shape) {
        case Shape::Box: out.kind = ShapeKind::Box; break;
        case Shape::Sphere: out.kind = ShapeKind::Sphere; break;
        case Shape::Capsule: out.kind = ShapeKind::Capsule; break;
        case Shape::ConvexHull: out.kind = ShapeKind::ConvexHull; break;
    }
    out.size = size;
    out.radius = radius;
    out.height = height;
    out.axis = direction;
    out.points = points;
    // Checked at scale 1, so the object's own scale plays no part here.
    return PhysicsWorld::ValidateShape(out, glm::vec3(1.0f));
}

}  // namespace sky

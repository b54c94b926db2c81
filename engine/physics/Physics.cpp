/*
 * Answers static scene queries by asking the current PhysicsSystem's world and turning the ids in
 * its results into component pointers. Nothing is cached, so the system is looked up again on each
 * call. Without a system, queries come back empty, setters do nothing and the getters give
 * defaults.
 */
#include "physics/Physics.h"

#include "core/Layers.h"
#include "physics/Collider.h"
#include "physics/PhysicsSystem.h"

namespace sky {
namespace {

// A static collider carries an invalid body id, so rigidbody comes out null for it.
RaycastHit ToHit(const PhysicsSystem& s, const sky::RayHit& h) {
    RaycastHit out;
    out.point = h.point;
    out.normal = h.normal;
    out.distance = h.distance;
    out.collider = s.ColliderOf(h.collider);
    out.rigidbody = s.RigidbodyOf(h.body);
    return out;
}

}  // namespace

// Writes hit only on success; after a miss the caller's old contents are still there.
bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance, std::uint32_t mask,
                      bool hitTriggers) {
    PhysicsSystem* s = PhysicsSystem::Current();
    if (!s) return false;
    auto h = s->world().Raycast(origin, direction, maxDistance, mask, hitTriggers);
    if (!h) return false;
    hit = ToHit(*s, *h);
    return true;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, std::uint32_t mask, bool hitTriggers) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, mask, hitTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            std::uint32_t mask, bool hitTriggers) {
    std::vector<RaycastHit> out;
    PhysicsSystem* s = PhysicsSystem::Current();
    if (!s) return out;
    for (const sky::RayHit& h : s->world().RaycastAll(origin, direction, maxDistance, mask, hitTriggers)) out.push_back(ToHit(*s, h));
    return out;
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, std::uint32_t mask, bool hitTriggers) {
    std::vector<Collider*> out;
    PhysicsSystem* s = PhysicsSystem::Current();
    if (!s) return out;
    // Ids that no longer lead to a component are dropped, so the list holds no null pointers.
    for (ColliderId id : s->world().OverlapSphere(center, radius, mask, hitTriggers))
        if (Collider* c = s->ColliderOf(id)) out.push_back(c);
    return out;
}

std::string Physics::LayerToName(int layer) { return Layers::Name(layer); }
int Physics::NameToLayer(std::string_view name) { return Layers::FromName(name); }

void Physics::SetLayerCollision(int a, int b, bool collide) {
    PhysicsSystem* s = PhysicsSystem::Current();
    // Stops when the pair is already as wanted, because RefreshFilters takes all bodies out of the
    // world and puts them back.
    if (!s || s->world().layers().Collide(a, b) == collide) return;
    s->world().layers().SetCollide(a, b, collide);
    s->world().RefreshFilters();
}

// The answer true without a system matches a fresh matrix, in which all pairs collide.
bool Physics::GetLayerCollision(int a, int b) {
    PhysicsSystem* s = PhysicsSystem::Current();
    return s ? s->world().layers().Collide(a, b) : true;
}

glm::vec3 Physics::gravity() {
    PhysicsSystem* s = PhysicsSystem::Current();
    return s ? s->world().gravity() : glm::vec3(0, -9.81f, 0);
}

void Physics::SetGravity(const glm::vec3& g) {
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->world().SetGravity(g);
}

}  // namespace sky

/*
 * Keeps a tree of scene nodes whose world pose and effective activation are derived from their
 * ancestors. Setters store local values and mark the cached matrices of the subtree stale;
 * localToWorld rebuilds a matrix on the next read, ancestors first. World-space setters convert
 * through the parent and end in the local setters. While adopted_ is false, activation and parent
 * changes are recorded without asking the engine for a refresh; afterwards the activation flags
 * are recomputed down the tree before the engine refreshes it.
 */
#include "GameObject.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "log/Log.h"
#include "Engine.h"
#include "Euler.h"
#include "TypeRegistry.h"

namespace sky {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}
GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        log::Warn("Layer {} of '{}' is outside 0..31; kept {}", layer, name_, layer_);
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (!adopted_) return;
    // The flags are recomputed first so that the refresh sees the new state of the whole subtree.
    // A root counts as having an active parent.
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
    Engine::Instance().RefreshTree(*this);
}

// One inactive ancestor turns off everything below it, while each node's activeSelf_ keeps its
// value for when that ancestor comes back.
void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    activeInHierarchy_ = adopted_ && parentActive && activeSelf_;
    for (GameObject* c : children_) c->UpdateActiveInHierarchy(activeInHierarchy_);
}

// Relies on a dirty node having no clean descendant. localToWorld keeps this true by cleaning the
// ancestors before the node itself; otherwise the early return would leave stale matrices below.
void GameObject::MarkTransformDirty() {
    if (worldDirty_) return;  // the subtree is already dirty
    worldDirty_ = true;
    for (GameObject* c : children_) c->MarkTransformDirty();
}

void GameObject::SetLocalPosition(const glm::vec3& p) { localPosition_ = p; MarkTransformDirty(); }
// mat4_cast yields a pure rotation only for a unit quaternion, so the length is normalized away
// here.
void GameObject::SetLocalRotation(const glm::quat& q) { localRotation_ = glm::normalize(q); MarkTransformDirty(); }
void GameObject::SetLocalScale(const glm::vec3& s) { localScale_ = s; MarkTransformDirty(); }
glm::vec3 GameObject::localEulerAngles() const { return EulerFromQuat(localRotation_); }
void GameObject::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(QuatFromEuler(d)); }

const glm::mat4& GameObject::localToWorld() const {
    if (worldDirty_) {
        // A point is scaled, then rotated, then moved. For a root with scale 2, no rotation and
        // position (1, 0, 0), the point (1, 0, 0) lands on (3, 0, 0).
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
        world_ = parent_ ? parent_->localToWorld() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

glm::vec3 GameObject::position() const { return glm::vec3(localToWorld()[3]); }
// Composed from the quaternions up the chain rather than read from the matrix, so scale does not
// get mixed in. Unlike position, it is worked out on each call.
glm::quat GameObject::rotation() const { return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_; }
glm::vec3 GameObject::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void GameObject::SetPosition(const glm::vec3& p) {
    SetLocalPosition(parent_ ? glm::vec3(glm::inverse(parent_->localToWorld()) * glm::vec4(p, 1.0f)) : p);
}
void GameObject::SetRotation(const glm::quat& q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
// The local position depends on the parent alone, so setting the rotation second does not disturb
// it.
void GameObject::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) { SetPosition(p); SetRotation(q); }
glm::vec3 GameObject::eulerAngles() const { return EulerFromQuat(rotation()); }
void GameObject::SetEulerAngles(const glm::vec3& d) { SetRotation(QuatFromEuler(d)); }

glm::vec3 GameObject::TransformPoint(const glm::vec3& p) const { return glm::vec3(localToWorld() * glm::vec4(p, 1.0f)); }
glm::vec3 GameObject::InverseTransformPoint(const glm::vec3& p) const { return glm::vec3(worldToLocal() * glm::vec4(p, 1.0f)); }
glm::vec3 GameObject::TransformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 GameObject::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 GameObject::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 GameObject::forward() const { return rotation() * glm::vec3(0, 0, 1); }

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

// An object counts as its own descendant here, which is how SetParent also refuses to put a node
// under itself. A null ancestor gives false.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) {
        log::Error("Cannot put '{}' under its own descendant '{}'", name_, parent->name_);
        return;
    }
    // Read before the links change, because all three are computed through the old parent.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    Engine& engine = Engine::Instance();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else if (adopted_) {
        engine.RemoveRoot(this);
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        if (persistent_) persistent_ = false;  // only roots survive scene changes on their own
    } else if (adopted_) {
        engine.AddRoot(this);
    }
    if (keepWorldPose) {
        if (parent_) {
            localPosition_ = glm::vec3(glm::inverse(parent_->localToWorld()) * glm::vec4(worldPos, 1.0f));
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * worldRot);
            // World scale 6 under a parent of scale 2 becomes local scale 3. An axis the parent
            // flattens to 0 gets 0 instead of a division by zero.
            const glm::vec3 ps = parent_->lossyScale();
            localScale_ = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                    ps.z != 0 ? worldScale.z / ps.z : 0);
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    // Cleared so that MarkTransformDirty passes its early return and reaches the children.
    worldDirty_ = false;
    MarkTransformDirty();
    if (!adopted_) return;
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
    engine.RefreshTree(*this);
    ForEachInTree([](const GameObject& o) {
        for (auto& c : o.components_)
            if (!c->destroying_) c->OnHierarchyChanged();
        return true;
    });
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (GameObject* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

// An empty path returns this object, and empty parts are skipped, so "a//b" equals "a/b". Going
// above the root or missing a child ends the walk with nullptr.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* o = this;
    while (!path.empty() && o) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        o = part == ".." ? o->parent_ : o->FindChild(part);
    }
    return const_cast<GameObject*>(o);
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
    for (auto& c : components_)
        if (!c->destroying_ && c->typeName() == typeName) return c.get();
    return nullptr;
}

void GameObject::Broadcast(const std::function<void(Component&)>& fn) {
    // Index loop: a hook may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
        // The raw pointer survives fn adding components: the vector may move its unique_ptrs, but
        // not the components they own.
        Component* c = components_[i].get();
        if (c->isActiveAndEnabled() && !c->destroying_) fn(*c);
    }
}

void GameObject::ForEachInTree(const std::function<bool(const GameObject&)>& fn) const {
    if (!fn(*this)) return;
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInTree(fn);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    const Component& dynamic = *c;
    // typeid on a reference to a polymorphic object yields its most derived class, not Component.
    if (!c->type_) c->type_ = Engine::Instance().types().Find(std::type_index(typeid(dynamic)));
    // Taken before the move, which leaves c null.
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (adopted_) Engine::Instance().RefreshComponent(*raw);
}

}  // namespace sky

/*
 * Treats the TargetObjects below one object as a group with a common health. OnCreate collects
 * them and centres the group, Refresh totals their health every late frame and switches the group
 * on or off, and NearestStanding picks a building from those still up.
 */
#include "game/combat/TargetOjectContainer.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "core/GameObject.h"
#include "core/TypeRegistry.h"
#include "game/combat/TargetObject.h"

namespace sky {

void TargetOjectContainer::OnCreate() {
    SaveableObject::OnCreate();
    objects.clear();
    fullHealth = 0.0f;
    std::vector<glm::vec3> where;
    glm::vec3 sum(0.0f);
    for (TargetObject* t : gameObject().GetComponentsInChildren<TargetObject>(true)) {
        objects.emplace_back(t);
        fullHealth += t->health;
        where.push_back(t->gameObject().position());
        sum += where.back();
    }
    // The group's point is the middle of its buildings, which stay where they were placed.
    if (!objects.empty()) {
        gameObject().SetPosition(sum / static_cast<float>(objects.size()));
        for (std::size_t i = 0; i < objects.size(); ++i) objects[i]->gameObject().SetPosition(where[i]);
    }
    health = fullHealth;
    Refresh();
}

float TargetOjectContainer::GetHealth() const {
    float total = 0.0f;
    // Health below 0 counts as 0, so a building at -50 does not eat into another's 200.
    for (const Ref<TargetObject>& r : objects)
        if (const TargetObject* t = r.get()) total += std::max(0.0f, t->health);
    return total;
}

TargetObject* TargetOjectContainer::NearestStanding(const glm::vec3& from, float within) const {
    TargetObject* best = nullptr;
    float bestD = within;
    for (const Ref<TargetObject>& r : objects) {
        TargetObject* t = r.get();
        if (!t || t->health <= 0.0f || !t->gameObject().activeInHierarchy()) continue;
        const float d = glm::distance(from, t->gameObject().position());
        // A building exactly at the limit still counts, and of two equally near the later one
        // wins.
        if (d <= bestD) {
            bestD = d;
            best = t;
        }
    }
    return best;
}

void TargetOjectContainer::Refresh() {
    health = GetHealth();
    // The group is switched only when the total changes.
    if (health == lastTotal_) return;
    lastTotal_ = health;
    gameObject().SetActive(health > 0.0f);
}

void TargetOjectContainer::OnLateFrame() { Refresh(); }

void TargetOjectContainer::Reset() {
    gameObject().SetActive(true);
    // A total is never below 0, so -1 makes the next Refresh apply the group's state afresh.
    lastTotal_ = -1.0f;
}

void TargetOjectContainer::RegisterType(TypeRegistry& types) { types.Add<TargetOjectContainer>("TargetOjectContainer"); }

}  // namespace sky

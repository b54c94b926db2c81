/*
 * Finds the safe zones in the scene, picks one by horizontal distance and measures the height
 * inside it. Nothing is kept between calls: both lists are searched afresh, and their pointers do
 * not own the objects.
 */
#include "ZoneSight.h"

#include <algorithm>
#include <cmath>

#include "core/Engine.h"
#include "Flight.h"
#include "game/rescue/SafeZone.h"
#include "physics/Collider.h"

std::vector<sky::GameObject*> ZoneSight::All() {
    std::vector<sky::GameObject*> zones;
    for (sky::SafeZone* z : sky::Engine::Instance().FindObjectsOfType<sky::SafeZone>()) zones.push_back(&z->gameObject());
    return zones;
}

std::vector<sky::GameObject*> ZoneSight::Lit() {
    std::vector<sky::GameObject*> zones;
    for (sky::SafeZone* z : sky::Engine::Instance().FindObjectsOfType<sky::SafeZone>())
        if (z->highLighted > 0) zones.push_back(&z->gameObject());
    return zones;
}

sky::GameObject* ZoneSight::Nearest(const std::vector<sky::GameObject*>& zones, float x) {
    sky::GameObject* best = nullptr;
    for (sky::GameObject* z : zones)
        if (!best || std::abs(z->position().x - x) < std::abs(best->position().x - x)) best = z;
    return best;
}

ZoneSight::Span ZoneSight::Height(const sky::GameObject& zone) {
    const float y = zone.position().y;
    // A zone without a box trigger counts as 8 high from its own position.
    Span span{y, y + 8.0f};
    for (const sky::Collider* box : zone.GetComponents<sky::Collider>())
        if (box->isTrigger && box->shape == sky::Collider::Shape::Box) {
            const float scale = zone.lossyScale().y;
            // With y 1, scale 2, centre 2 and size 4, the span runs from 1 + (2 - 2) * 2 = 1 to 1
            // + (2 + 2) * 2 = 9.
            span = {y + (box->center.y - box->size.y * 0.5f) * scale, y + (box->center.y + box->size.y * 0.5f) * scale};
            break;
        }
    if (auto ground = Flight::GroundAt(zone.position().x)) span.floor = std::max(span.floor, *ground);
    return span;
}

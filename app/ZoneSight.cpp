#include "ZoneSight.h"

#include <cmath>

#include "core/Engine.h"
#include "game/rescue/SafeZone.h"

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

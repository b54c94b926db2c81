#pragma once
#include <glm/glm.hpp>

#include "core/Color.h"
#include "core/Ref.h"
#include "game/root/GameTypes.h"

namespace sky {

class GameObject;
class RectTransform;

// One object the radar tracks and the marker it draws for it.
struct RadarEntity {
    Ref<GameObject> realObject;
    Ref<GameObject> radar;  // the marker, a child of the radar
    Ref<RectTransform> rect;
    glm::vec3 radarPos{0.0f};  // radar units from the radar centre
    bool highLight = false;
    float timer = 0.0f;
    eRelation relation = eRelation::eR_Enemy;
    Color colour{0.0f, 0.0f, 0.0f, 1.0f};  // the marker's tint, which the arrows take over
};

}  // namespace sky

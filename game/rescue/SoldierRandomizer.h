#pragma once
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Ref.h"
#include "game/rescue/racetype.h"

namespace sky {

class MeshRenderer;

// Dresses a soldier at random once when he is made, then removes itself.
class SoldierRandomizer : public Component {
public:
    bool rotateRandom = false;
    bool randomHatless = false;
    Ref<MeshRenderer> head, torso, helmet;
    std::vector<Ref<MeshRenderer>> arms, legs;
    std::vector<racetype> race;
    std::vector<std::string> legMaterials, helmetMaterials;
    // Renderers whose parts are the helmet shapes to copy.
    std::vector<Ref<MeshRenderer>> helmetMeshes;
    float nakedChance = 0.0f;

    bool isNaked = false;
    int randomRace = 0;

    void OnCreate() override;
};

}  // namespace sky

#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "core/Component.h"
#include "core/Ref.h"

namespace sky {

// An ambient group of soldiers: a random few are shown, drawn again each time the
// helicopter leaves the area after having been inside it.
class SoliderAnimActivator : public Component {
public:
    float distanceToCange = 50.0f;
    int maxActiveAnim = 1;
    std::vector<Ref<GameObject>> soliders;

    glm::vec3 pos{0.0f};
    bool activatedSoilder = false;

    void ActivateRandom();

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace sky

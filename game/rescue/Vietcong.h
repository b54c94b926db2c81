#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/Component.h"

namespace sky {

// An enemy foot soldier who runs away from the helicopter and is gone soon after leaving view.
class Vietcong : public Component {
public:
    std::vector<std::string> animRun;

    glm::quat nR{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 mHP{0.0f}, mTr{0.0f};

    void Hide();

    void OnStart() override;
    void OnFrame() override;
    void OnVisible() override;
    void OnHidden() override;
};

}  // namespace sky

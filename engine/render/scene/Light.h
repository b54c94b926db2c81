#pragma once
#include <vector>

#include "core/Color.h"
#include "core/Component.h"

namespace sky {

// The scene's sun: shines along its object's forward (+z).
class Light : public Component {
public:
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    bool softShadows = true;  // kept for the quality switcher; there are no shadow maps

    static const std::vector<Light*>& all() { return all_; }
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<Light*> all_;
};

}  // namespace sky

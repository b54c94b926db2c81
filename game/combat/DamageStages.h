#pragma once
#include <vector>

#include "core/Component.h"
#include "core/Ref.h"

namespace sky {

class TargetObject;
class TypeRegistry;

// On a building to defend: its damage shows. With n stages, stage i (scorch marks, a broken
// roof, fire) is shown once the building has lost (i + 1) / (n + 1) of its health, and hidden
// again when a checkpoint gives the health back.
class DamageStages : public Component {
public:
    std::vector<Ref<GameObject>> stages;

    // How many stages the health ratio shows, 0 to the number of stages.
    static int StagesShown(float healthRate, int count);

    void OnStart() override;
    void OnLateFrame() override;

    static void RegisterType(TypeRegistry& types);

private:
    void Show(int shown);

    Ref<TargetObject> building_;
    int shown_ = -1;
};

}  // namespace sky

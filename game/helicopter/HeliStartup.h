#pragma once
#include <vector>

#include "core/Component.h"
#include "core/Ref.h"

namespace sky {

class Helicopter;
class TypeRegistry;

// Shows one helicopter model and one weapon model, chosen by the stored "HeliIndex" and
// "HeliWeapon".
class HeliStartup : public Component {
public:
    std::vector<Ref<GameObject>> heliModels;
    std::vector<Ref<GameObject>> weaponModels;
    int heliIndex = 0;
    int heliWeapon = -1;

    static inline Ref<HeliStartup> Instance;

    Helicopter* GetHelicopter() const;

    void OnCreate() override;
    void OnLateFrame() override;

    static void RegisterType(TypeRegistry& types);

private:
    void Show();
    int shownHeli_ = -2;
    int shownWeapon_ = -2;
};

}  // namespace sky

#pragma once
#include "core/Component.h"

namespace sky {

class TypeRegistry;

// On a loose piece of a wreck: once no camera has seen it for a minute it is put away, so a
// long fight does not pile up bodies.
class DebrisDestroyer : public Component {
public:
    static constexpr float kHideAfter = 60.0f;

    void OnVisible() override;
    void OnHidden() override;
    void Hide();

    static void RegisterType(TypeRegistry& types);

private:
    Routine HideLater();
};

}  // namespace sky

#pragma once
#include "core/Component.h"

namespace sky {

class TypeRegistry;

// Stops focus moving by itself between the controls beneath it: every button and toggle,
// inactive ones too, gets navigation mode None. Its work done, it removes itself.
class Buttonfixer : public Component {
public:
    void OnStart() override;

    static void RegisterType(TypeRegistry& types);
};

}  // namespace sky

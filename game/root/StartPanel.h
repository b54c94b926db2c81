#pragma once
#include "core/Component.h"

namespace sky {

class TypeRegistry;

// Runs the start scene: tells the bridge a load begins and opens the menu after 3 seconds.
class StartPanel : public Component {
public:
    void OnStart() override;
    static void RegisterType(TypeRegistry& types);

private:
    Routine LoadMenuScene();
};

}  // namespace sky

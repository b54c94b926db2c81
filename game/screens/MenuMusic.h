#pragma once
#include "core/Component.h"

namespace sky {

class TypeRegistry;

// Starts the menu theme on the audio manager's music source when its scene starts. The root's
// own menu music is an event sound, and the event service hands out none, so this is what the
// player hears in the menu.
class MenuMusic : public Component {
public:
    void OnStart() override;
    static void RegisterType(TypeRegistry& types);
};

}  // namespace sky

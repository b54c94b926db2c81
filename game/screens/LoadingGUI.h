#pragma once
#include "core/Ref.h"
#include "game/screens/GUIPopup.h"
#include "ui/Text.h"

namespace sky {

class TypeRegistry;

// The loading screen of a level change; it goes away with the scene.
class LoadingGUI : public GUIPopup {
public:
    Ref<Text> lbl_text;

    // Shuts the gamepad input off so no press reaches a screen of the scene being left.
    void Init() override;

    static void RegisterType(TypeRegistry& types);
};

}  // namespace sky

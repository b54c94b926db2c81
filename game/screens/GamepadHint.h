#pragma once
#include "core/Component.h"
#include "core/Ref.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace sky {

class TypeRegistry;

// A help overlay that explains the remote on television devices until the player dismisses it.
class GamepadHint : public Component {
public:
    Ref<GameObject> canvas;
    Ref<Image> panel;
    Ref<Text> navigation, back, a, b, left, right, dismiss;
    Ref<CanvasGroup> group;

    void OnStart() override;
    void Refresh();
    void Visible(bool visible, bool pause);

    static void RegisterType(TypeRegistry& types);

private:
    Routine FadeOut();
};

}  // namespace sky

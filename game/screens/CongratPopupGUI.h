#pragma once
#include "core/Ref.h"
#include "game/screens/GUIPopup.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace sky {

class TypeRegistry;

// Shown when the last mission is won; its OK leads to the closing credits.
class CongratPopupGUI : public GUIPopup {
public:
    Ref<Button> btn_ok;
    Ref<Text> lbl_ok;
    dClick _onOk;

    using GUILayer::Init;
    void Init(dClick onOk);
    void OnOk();

    void OnCreate() override;

    static void RegisterType(TypeRegistry& types);
};

}  // namespace sky

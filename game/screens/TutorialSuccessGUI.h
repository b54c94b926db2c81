#pragma once
#include "core/Ref.h"
#include "game/mission/Result.h"
#include "game/screens/GUIPopup.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace sky {

class TypeRegistry;

// The tutorial flown to its end: on to the mission map, or the tutorial again.
class TutorialSuccessGUI : public GUIPopup {
public:
    Ref<Button> btn_next, btn_menu, btn_restart;
    Ref<Text> next;

    Result _result;

    using GUILayer::Init;
    void Init(const Result& result);
    void OnNext();
    void OnMenu();
    void OnRestart();

    void OnCreate() override;

    static void RegisterType(TypeRegistry& types);

private:
    void Close();
};

}  // namespace sky

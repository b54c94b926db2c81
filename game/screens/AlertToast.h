#pragma once
#include <string>
#include <string_view>

#include "core/Component.h"
#include "core/Ref.h"

namespace sky {

class CanvasGroup;
class GameObject;
class Text;
class TypeRegistry;

// A short message over every screen: the alerts that no Java side shows on the desktop. One at
// a time; a new one replaces the text and starts its time over. It counts real time, so it
// also goes away while the game is paused.
class AlertToast : public Component {
public:
    // ---- Scene data ----
    Ref<GameObject> toast;  // the pill, hidden while nothing is shown
    Ref<Text> label;
    Ref<CanvasGroup> group;
    float showSeconds = 2.5f;
    float fadeSeconds = 0.35f;

    // ---- State ----
    float left = 0.0f;  // seconds of real time until it is gone

    // The scene's toast, or nullptr.
    static AlertToast* Current() { return current_.get(); }

    void Show(std::string_view text);
    bool IsShowing() const;

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    static void RegisterType(TypeRegistry& types);

private:
    void SetAlpha(float alpha);
    static inline Ref<AlertToast> current_;
};

}  // namespace sky

/*
 * Shows a one-line alert that fades in and out by itself. OnCreate publishes the toast as current_
 * and installs the AdvertisingSystem hook, so alert text arrives through Current() and Show. Show
 * sets the countdown left, and OnFrame runs it down, setting the alpha on the way and hiding the
 * pill at zero.
 */
#include "game/screens/AlertToast.h"

#include <algorithm>

#include "core/GameObject.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "game/platform/AdvertisingSystem.h"
#include "log/Log.h"
#include "ui/CanvasGroup.h"
#include "ui/Text.h"

namespace sky {

void AlertToast::OnCreate() {
    current_ = Ref<AlertToast>(this);
    // The hook outlives scenes; it asks for whichever toast the current scene has.
    AdvertisingSystem::alertWithoutJava = [](std::string_view text) {
        if (AlertToast* t = Current()) t->Show(text);
        else log::Debug("Alert without a toast to show it: {}", text);
    };
    if (GameObject* pill = toast.get()) pill->SetActive(false);
}

void AlertToast::OnDestroy() {
    // Another toast may have become current by now, and its reference must stay.
    if (current_.get() == this) current_.reset();
}

void AlertToast::Show(std::string_view text) {
    if (Text* t = label.get()) t->text = std::string(text);
    left = showSeconds;
    if (GameObject* pill = toast.get()) pill->SetActive(true);
    // Starts invisible; the next OnFrame works out the first real alpha.
    SetAlpha(0.0f);
}

bool AlertToast::IsShowing() const {
    const GameObject* pill = toast.get();
    return left > 0.0f && pill && pill->activeSelf();
}

void AlertToast::SetAlpha(float alpha) {
    if (CanvasGroup* g = group.get()) g->alpha = alpha;
}

void AlertToast::OnFrame() {
    if (left <= 0.0f) return;
    left -= Time::unscaledDeltaTime();
    if (left <= 0.0f) {
        left = 0.0f;
        if (GameObject* pill = toast.get()) pill->SetActive(false);
        return;
    }
    // In quickly, out over the last part of its time.
    const float fade = std::max(fadeSeconds, 0.01f);
    // With the defaults 2.5 and 0.35, it is fully in after 0.175 seconds, and out drops below 1
    // once left is under 0.35.
    const float in = std::clamp((showSeconds - left) / (fade * 0.5f), 0.0f, 1.0f);
    const float out = std::clamp(left / fade, 0.0f, 1.0f);
    SetAlpha(std::min(in, out));
}

void AlertToast::RegisterType(TypeRegistry& types) {
    types.Add<AlertToast>("AlertToast")
        .Field("toast", &AlertToast::toast)
        .Field("label", &AlertToast::label)
        .Field("group", &AlertToast::group)
        .Field("showSeconds", &AlertToast::showSeconds)
        .Field("fadeSeconds", &AlertToast::fadeSeconds);
}

}  // namespace sky

/*
 * Shows and fades the remote-control help, which appears only on Android TV. OnStart hides it
 * elsewhere, or once User::firstStartHint is set; Visible shows it at once or starts FadeOut and
 * sets that flag. Refresh fills the labels separately from showing them.
 */
#include "game/screens/GamepadHint.h"

#include "core/GameObject.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "game/helicopter/PlatformChecker.h"
#include "game/localisation/Localization.h"
#include "game/profile/User.h"

namespace sky {

namespace {

bool OnTelevision() { return PlatformChecker::PlatformType == PlatformChecker::PlatformTypes::ANDROID_TV; }

void Show(const Ref<Text>& t, bool on) {
    if (Text* text = t.get()) text->gameObject().SetActive(on);
}

}  // namespace

void GamepadHint::OnStart() {
    // The group is looked up here, which is why RegisterType does not list it.
    group = Ref<CanvasGroup>(gameObject().GetComponent<CanvasGroup>());
    if (!OnTelevision() || User::firstStartHint) gameObject().SetActive(false);
}

void GamepadHint::Refresh() {
    const std::pair<const Ref<Text>*, const char*> texts[] = {
        {&navigation, "hint_navigate"}, {&back, "hint_back"}, {&a, "hint_a"},          {&b, "hint_b"},
        {&left, "hint_left"},           {&right, "hint_right"}, {&dismiss, "hint_dismiss"},
    };
    // Labels that are not set are skipped.
    for (auto& [text, key] : texts)
        if (Text* t = text->get()) t->text = Localization::Localize(key);
}

void GamepadHint::Visible(bool visible, bool pause) {
    if (!OnTelevision()) {
        Show(dismiss, false);
        return;
    }
    if (visible) {
        if (GameObject* c = canvas.get()) c->SetActive(true);
        if (CanvasGroup* g = group.get()) g->alpha = 1.0f;
    } else {
        StartRoutine(FadeOut(), "FadeOut");
        // Set as soon as hiding begins, so a later OnStart keeps the hint hidden.
        User::firstStartHint = true;
    }
    // In pause the panel is fully transparent and the dismiss label is hidden; otherwise the panel
    // is 75% black.
    if (Image* p = panel.get()) p->color = Color(0.0f, 0.0f, 0.0f, pause ? 0.0f : 0.75f);
    Show(dismiss, !pause);
}

Routine GamepadHint::FadeOut() {
    for (float t = 0.0f; t < 1.0f;) {
        // Unscaled time makes the fade last about one second even when play is frozen.
        const float dt = Time::unscaledDeltaTime();
        t += dt;
        if (CanvasGroup* g = group.get()) g->alpha -= dt;
        co_await WaitFrame{};
    }
    if (GameObject* c = canvas.get()) c->SetActive(false);
    co_await WaitEndOfFrame{};
    // Opacity is restored only after the canvas is off, so the hint does not flash back.
    if (CanvasGroup* g = group.get()) g->alpha = 1.0f;
}

void GamepadHint::RegisterType(TypeRegistry& types) {
    types.Add<GamepadHint>("GamepadHint")
        .Field("canvas", &GamepadHint::canvas)
        .Field("panel", &GamepadHint::panel)
        .Field("navigation", &GamepadHint::navigation)
        .Field("back", &GamepadHint::back)
        .Field("a", &GamepadHint::a)
        .Field("b", &GamepadHint::b)
        .Field("left", &GamepadHint::left)
        .Field("right", &GamepadHint::right)
        .Field("dismiss", &GamepadHint::dismiss);
}

}  // namespace sky

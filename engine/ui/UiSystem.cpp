#include "ui/UiSystem.h"

#include "core/GameObject.h"
#include "render/Renderer.h"
#include "ui/Button.h"
#include "core/Time.h"
#include "ui/Canvas.h"
#include "ui/ScrollRect.h"
#include "ui/Toggle.h"
#include "ui/UiGraphic.h"

namespace sky {

UiSystem::UiSystem(FontLibrary& fonts, glm::vec2 headlessScreen) : fonts_(fonts), screen_(headlessScreen) {}

void UiSystem::BeforeRender(float) {
    std::vector<Canvas*> canvases = Canvas::Sorted();
    for (Canvas* c : canvases) c->Layout(screen_);
    // Scroll views note the layout before pointers move their content.
    for (Canvas* c : canvases)
        for (const UiNode& node : c->nodes())
            if (ScrollRect* s = node.object->GetComponent<ScrollRect>(); s && s->enabled()) s->Tick(Time::unscaledDeltaTime());
    events_.Process(canvases, screen_);
    // Listeners may have changed the screens, but destroy nothing before the frame ends, so
    // the node lists still point at live objects; the draw lays out afresh.
    for (Canvas* c : canvases)
        for (const UiNode& node : c->nodes())
            if (Button* b = node.object->GetComponent<Button>()) b->ApplyTint();
            else if (Toggle* t = node.object->GetComponent<Toggle>()) t->ShowGraphic();
}

void UiSystem::Build() {
    mesh_.Clear();
    for (Canvas* c : Canvas::Sorted()) {
        c->Layout(screen_);
        for (const UiNode& node : c->nodes()) {
            if (node.clipped) {
                glm::vec2 lo = glm::floor(node.clip.min), hi = glm::ceil(node.clip.max());
                if (hi.x <= lo.x || hi.y <= lo.y) continue;  // masked away entirely
                mesh_.SetClip({static_cast<int>(lo.x), static_cast<int>(lo.y), static_cast<int>(hi.x - lo.x), static_cast<int>(hi.y - lo.y)});
            } else {
                mesh_.ClearClip();
            }
            for (UiGraphic* g : node.object->GetComponents<UiGraphic>())
                if (g->enabled()) g->Build(mesh_, node, fonts_);
        }
    }
    mesh_.ClearClip();
}

void UiSystem::Draw(Renderer& renderer) {
    screen_ = {static_cast<float>(renderer.screenWidth()), static_cast<float>(renderer.screenHeight())};
    Build();
    mesh_.Submit(renderer);
}

}  // namespace sky

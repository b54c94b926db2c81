#include "ui/UiSystem.h"

#include <algorithm>
#include <vector>

#include "core/GameObject.h"
#include "render/Renderer.h"
#include "ui/Button.h"
#include "core/Time.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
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
            for (Component* b : c->behaviours(node))
                if (auto* s = dynamic_cast<ScrollRect*>(b); s && s->enabled() && !s->isDestroying()) {
                    s->Tick(Time::unscaledDeltaTime());
                    break;
                }
    events_.Process(canvases, screen_);
    // Listeners may have changed the screens, but destroy nothing before the frame ends, so
    // the node lists still point at live objects; the draw lays out afresh.
    for (Canvas* c : canvases)
        for (const UiNode& node : c->nodes()) {
            if (node.behaviourCount == 0) continue;  // most nodes: nothing to look up
            if (Button* b = node.object->GetComponent<Button>()) b->ApplyTint();
            else if (Toggle* t = node.object->GetComponent<Toggle>()) t->ShowGraphic();
        }
}

// A ring just outside the focused control, in its own shape, over its canvas: pads and keys
// need to see where they are even on controls whose tint barely changes.
void UiSystem::BuildFocusFrame(const UiNode& node) {
    const UiRect box = node.rect->ScreenBounds();
    const float scale = glm::length(glm::vec2(node.rect->localToScreen()[0]));
    const float gap = 5.0f * scale, width = std::max(4.0f * scale, 2.0f);
    ImageShape shape = ImageShape::Rectangle;
    float radius = 0.0f;
    if (const Image* image = node.object->GetComponent<Image>()) {
        shape = image->shape;
        radius = image->shape == ImageShape::RoundedRectangle ? image->cornerRadius * scale : 0.0f;
    }
    if (shape == ImageShape::Rectangle) shape = ImageShape::RoundedRectangle;
    auto grown = [&](float by) { return UiRect{box.min - glm::vec2(by), box.size + glm::vec2(2.0f * by)}; };
    const UiRect outside = grown(gap + width);
    const int steps = Image::Steps(shape, shape == ImageShape::Circle ? std::max(outside.size.x, outside.size.y) * 0.5f
                                                                     : std::min(radius + gap + width, std::min(outside.size.x, outside.size.y) * 0.5f));
    thread_local std::vector<glm::vec2> outer, inner;
    Image::Boundary(shape, outside, radius + gap + width, steps, outer);
    Image::Boundary(shape, grown(gap), radius + gap, steps, inner);
    const glm::vec4 colour(1.0f, 1.0f, 1.0f, 0.95f * node.alpha);
    for (size_t i = 0; i < outer.size() && i < inner.size(); ++i) {
        const size_t j = (i + 1) % outer.size();
        const glm::vec2 corners[4] = {outer[i], outer[j], inner[j], inner[i]};
        const glm::vec4 colours[4] = {colour, colour, colour, colour};
        mesh_.AddQuad(corners, colours);
    }
}

void UiSystem::Build() {
    mesh_.Clear();
    GameObject* focused = events_.selected();
    for (Canvas* c : Canvas::Sorted()) {
        c->Layout(screen_);
        const UiNode* focusNode = nullptr;
        for (const UiNode& node : c->nodes()) {
            if (node.object == focused && node.interactable) focusNode = &node;
            if (node.alpha <= 0.0f) continue;  // faded out by a group: nothing of it shows
            if (node.clipped) {
                glm::vec2 lo = glm::floor(node.clip.min), hi = glm::ceil(node.clip.max());
                if (hi.x <= lo.x || hi.y <= lo.y) continue;  // masked away entirely
                mesh_.SetClip({static_cast<int>(lo.x), static_cast<int>(lo.y), static_cast<int>(hi.x - lo.x), static_cast<int>(hi.y - lo.y)});
            } else {
                mesh_.ClearClip();
            }
            for (UiGraphic* g : c->graphics(node))
                if (g->enabled()) g->Build(mesh_, node, fonts_);
        }
        if (focusNode) {
            mesh_.ClearClip();
            BuildFocusFrame(*focusNode);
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

/*
 * Runs the per-frame drawing of a scene in two stages. BeforeRender sets the screen size and then
 * works out which renderables some camera sees; Render copies the light into the current settings,
 * draws the cameras in depth order, then the screen pass, then screen text. The objects to draw
 * come from the static lists of cameras, renderables and texts, so nothing is registered with this
 * class itself. Without a renderer the second stage does nothing.
 */
#include "render/scene/RenderSystem.h"

#include <algorithm>

#include "render/Font.h"
#include "render/Frustum.h"
#include "render/RenderSettings.h"
#include "render/Renderer.h"
#include "render/scene/Camera.h"
#include "render/scene/Light.h"
#include "render/scene/Renderable.h"
#include "render/scene/ScreenText.h"
#include "render/scene/TextMesh.h"

namespace sky {

RenderSystem::RenderSystem(Renderer* renderer, glm::vec2 headlessScreen) : renderer_(renderer), headlessScreen_(headlessScreen) {}

void RenderSystem::BeforeRender(float) {
    if (renderer_) Camera::SetScreenSize({static_cast<float>(renderer_->screenWidth()), static_cast<float>(renderer_->screenHeight())});
    else Camera::SetScreenSize(headlessScreen_);
    UpdateVisibility();
}

void RenderSystem::UpdateVisibility() {
    std::vector<Frustum> frusta;
    for (Camera* c : Camera::all()) frusta.emplace_back(c->view().viewProjection());
    // Copy: a visibility hook may enable or disable renderers.
    std::vector<Ref<Renderable>> list(Renderable::all().begin(), Renderable::all().end());
    for (auto& ref : list) {
        Renderable* r = ref.get();
        // The hooks run inside this loop, so an entry may be gone or switched off by the time its
        // turn comes. One switched off was already marked hidden by OnDisable.
        if (!r || !r->isActiveAndEnabled()) continue;
        glm::vec3 mn, mx;
        // Stays false when there are no cameras or no bounds, so such a renderable becomes hidden.
        bool seen = false;
        if (r->WorldBounds(mn, mx))
            for (const Frustum& f : frusta)
                if (f.IntersectsBox(mn, mx)) { seen = true; break; }
        r->SetVisible(seen);
    }
}

void RenderSystem::ApplyLight() {
    // With no light, the sun values already in the current settings stay in use. With several, the
    // first in the list wins.
    if (Light::all().empty()) return;
    const Light& l = *Light::all().front();
    RenderSettings& s = RenderSettings::current();
    s.sunDirection = l.gameObject().forward();
    s.sunColor = l.color;
    s.sunIntensity = l.intensity;
}

void RenderSystem::Render() {
    if (!renderer_) return;
    Renderer& r = *renderer_;
    ApplyLight();
    r.BeginFrame();
    std::vector<Camera*> cameras = Camera::all();
    // Lower depth is drawn first. The sort is stable, so cameras of equal depth keep their list
    // order from frame to frame.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (Camera* cam : cameras) {
        r.BeginCamera(cam->view(), cam->clearMode, cam->backgroundColor);
        DrawScene(cam->view());
        r.EndCamera();
    }
    if (screenPass_) screenPass_(r);
    glm::vec2 screen(static_cast<float>(r.screenWidth()), static_cast<float>(r.screenHeight()));
    std::vector<ScreenText*> texts = ScreenText::all();
    std::stable_sort(texts.begin(), texts.end(), [](ScreenText* a, ScreenText* b) { return a->sortOrder < b->sortOrder; });
    for (ScreenText* t : texts) {
        Font* font = nullptr;
        if (const TextLayout* layout = t->Layout(r.fonts(), t->Scale(screen), font); layout && font)
            r.DrawScreenText(*font, *layout, t->ScreenPosition(screen), t->color);
    }
    r.EndFrame(present_);
}

void RenderSystem::DrawScene(const CameraView& view) {
    Renderer& r = *renderer_;
    // Tested again for this one view: isVisible() means seen by some camera, which is too broad
    // here. World text below is drawn without a frustum test.
    Frustum frustum(view.viewProjection());
    for (Renderable* item : Renderable::all()) {
        glm::vec3 mn, mx;
        if (item->WorldBounds(mn, mx) && frustum.IntersectsBox(mn, mx)) item->Draw(r);
    }
    for (TextMesh* t : TextMesh::all()) {
        Font* font = nullptr;
        if (const TextLayout* layout = t->Layout(r.fonts(), font); layout && font)
            r.DrawWorldText(*font, *layout, t->gameObject().localToWorld(), t->color);
    }
}

void RenderSystem::SceneUnloaded() { RenderSettings::ResetCurrent(); }

}  // namespace sky

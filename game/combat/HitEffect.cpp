/*
 * Leaves impact particles at the point of a hit while their projectile moves on. Play detaches the
 * object and starts the clock; OnFrame puts it back under the projectile once kStay has passed.
 */
#include "game/combat/HitEffect.h"

#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "render/scene/ParticleSystem.h"

namespace sky {

void HitEffect::OnCreate() {
    // The parent has to be remembered now, because Play cuts the link.
    if (!ptr) ptr = Ref<GameObject>(gameObject().parent());
    if (!ptc) ptc = Ref<ParticleSystem>(gameObject().GetComponent<ParticleSystem>());
}

void HitEffect::Play() {
    GameObject& o = gameObject();
    if (GameObject* p = ptr.get()) o.SetPosition(p->position());
    o.SetParent(nullptr, true);
    detached = true;
    if (ParticleSystem* p = ptc.get()) p->Play();
    // Further looks layered under it (dust thrown up under a blast).
    for (GameObject* child : o.children())
        for (ParticleSystem* p : child->GetComponents<ParticleSystem>()) p->Play();
    timer = Time::time();
}

void HitEffect::OnFrame() {
    if (!detached || Time::time() <= timer + kStay) return;
    GameObject* p = ptr.get();
    // With no projectile to return to, the detached effect would linger in the scene, so it
    // destroys itself.
    if (!p || p->isDestroying()) {
        Engine::Instance().Destroy(&gameObject());
        return;
    }
    detached = false;
    gameObject().SetParent(p, false);
    gameObject().SetLocalPosition({0.0f, 0.0f, 0.0f});
}

void HitEffect::RegisterType(TypeRegistry& types) { types.Add<HitEffect>("HitEffect"); }

}  // namespace sky

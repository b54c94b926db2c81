/*
 * Chains a handler onto the animator's state-enter callback and writes a fresh `rndvalue` from 0
 * to 3 on each matching entry.
 */
#include "game/rescue/SoldierMove.h"

#include "anim/Animator.h"
#include "core/GameObject.h"
#include "core/Random.h"
#include "core/Ref.h"

namespace sky {

void SoldierMove::OnStart() {
    Animator* animator = gameObject().GetComponent<Animator>();
    if (!animator) return;
    // Keep whatever listened before; the hook may outlive this component.
    auto previous = animator->onStateEnter;
    // A Ref rather than a bare pointer: once the component is gone, the callback still forwards to
    // `previous` and skips its own part.
    Ref<SoldierMove> self(this);
    animator->onStateEnter = [previous, self](const std::string& entered) {
        if (previous) previous(entered);
        if (SoldierMove* m = self.get()) m->OnStateEntered(entered);
    };
}

void SoldierMove::OnStateEntered(const std::string& entered) {
    if (!state.empty() && entered != state) return;
    if (Animator* animator = gameObject().GetComponent<Animator>()) animator->SetInteger("rndvalue", Random::Range(0, 4));
}

}  // namespace sky

/*
 * Runs a state machine that decides which clip an Animation plays. OnFrame tests the transitions
 * against the integer parameters through Holds, and the first match goes to Enter. OnStart, Play
 * and OnFrame all change state through Enter, which crossfades to the clip, records current_ and
 * calls onStateEnter. States are looked up by name on each use, and the Validate methods check
 * that names, clips and parameters fit together.
 */
#include "anim/Animator.h"

#include "anim/Animation.h"
#include "core/GameObject.h"
#include "log/Log.h"

namespace sky {

bool Animator::SetInteger(std::string_view name, int value) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) {
        log::Warn("Animator on '{}': no parameter '{}'", gameObject().path(), name);
        return false;
    }
    it->second = value;
    return true;
}

int Animator::GetInteger(std::string_view name) const {
    auto it = parameters_.find(name);
    // An unknown parameter reads as 0 without a warning, so a condition such as "x == 0" holds for
    // it; ValidateTransitions reports such names.
    return it == parameters_.end() ? 0 : it->second;
}

const Animator::State* Animator::FindState(std::string_view name) const {
    // With duplicate names the first in the list wins.
    for (const State& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

Animation* Animator::animation() const { return gameObject().GetComponent<Animation>(); }

std::string Animator::Validate() const {
    std::string err = ValidateStates();
    if (err.empty()) err = ValidateInitialState();
    if (err.empty()) err = ValidateTransitions();
    return err;
}

std::string Animator::ValidateStates() const {
    const Animation* anim = animation();
    if (!anim) return "needs an Animation on the same object";
    for (const State& s : states)
        if (!anim->FindClip(s.clip)) return "state '" + s.name + "': the Animation has no clip '" + s.clip + "'";
    return {};
}

std::string Animator::ValidateInitialState() const {
    if (!initialState.empty() && !FindState(initialState)) return "no state named '" + initialState + "'";
    return {};
}

std::string Animator::ValidateTransitions() const {
    for (size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        std::string where = "transition " + std::to_string(i) + ": ";
        if (!t.from.empty() && !FindState(t.from)) return where + "'from': no state named '" + t.from + "'";
        if (!FindState(t.to)) return where + "'to': no state named '" + t.to + "'";
        for (const AnimatorTransition::Condition& c : t.conditions)
            if (!HasParameter(c.parameter)) return where + "'when': no parameter named '" + c.parameter + "'";
    }
    return {};
}

bool Animator::Play(std::string_view state, float normalizedTime) {
    const State* s = FindState(state);
    if (!s) {
        log::Warn("Animator on '{}': no state named '{}'", gameObject().path(), state);
        return false;
    }
    if (!Enter(s->name, 0.0f)) return false;
    // Enter has already called onStateEnter, so the callback runs before the clip is moved to
    // normalizedTime.
    animation()->SetNormalizedTime(s->clip, normalizedTime);
    return true;
}

float Animator::currentStateLength() const {
    const State* s = FindState(current_);
    Animation* anim = animation();
    return s && anim ? anim->Length(s->clip) : 0.0f;
}

float Animator::currentStateNormalizedTime() const {
    const State* s = FindState(current_);
    Animation* anim = animation();
    return s && anim ? anim->NormalizedTime(s->clip) : 0.0f;
}

bool Animator::Enter(const std::string& state, float fade) {
    const State* s = FindState(state);
    Animation* anim = animation();
    if (!s || !anim) {
        if (!anim) log::Warn("Animator on '{}': there is no Animation to play '{}'", gameObject().path(), state);
        return false;
    }
    // The state changes only once the Animation has accepted the clip; a refused crossfade leaves
    // the old state current and makes no callback.
    if (!anim->CrossFade(s->clip, fade)) return false;
    current_ = s->name;
    // Called last, so that currentState() already gives the new state inside the callback.
    if (onStateEnter) onStateEnter(current_);
    return true;
}

bool Animator::Holds(const AnimatorTransition& t) const {
    // An empty from matches every state except the target; otherwise a condition that stays true
    // would enter the target anew each frame. A named from may equal to, which enters the same
    // state again.
    if (t.from.empty() ? t.to == current_ : t.from != current_) return false;
    for (const AnimatorTransition::Condition& c : t.conditions)
        if (!c.Holds(GetInteger(c.parameter))) return false;
    if (t.atEnd) {
        const State* s = FindState(current_);
        Animation* anim = animation();
        // Waits until the Animation no longer reports the clip as playing.
        if (!s || !anim || anim->IsPlaying(s->clip)) return false;
    }
    return true;
}

void Animator::OnStart() {
    if (states.empty()) return;
    Enter(initialState.empty() ? states.front().name : initialState, 0.0f);
}

void Animator::OnFrame() {
    // With no state entered yet, a transition from any state could match, since its target differs
    // from the empty current_.
    if (current_.empty()) return;
    for (const AnimatorTransition& t : transitions)
        if (Holds(t)) {
            // At most one transition is taken per frame, so going from A through B to C needs at
            // least two frames. Later transitions are not tried even when Enter fails.
            Enter(t.to, t.fade);
            return;
        }
}

}  // namespace sky

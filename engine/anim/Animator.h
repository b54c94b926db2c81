#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "anim/AnimatorTransition.h"
#include "core/Component.h"
#include "core/Ref.h"

namespace sky {

class Animation;

// A state machine over the clips of the Animation on the same object, driven by integer
// parameters. Transitions are checked once a frame, in order; the first that holds fires.
class Animator : public Component {
public:
    struct State {
        std::string name;
        std::string clip;
    };

    std::vector<State> states;
    std::string initialState;  // "" is the first state
    std::vector<AnimatorTransition> transitions;
    // Called with the state's name each time a state is entered.
    std::function<void(const std::string&)> onStateEnter;

    void AddParameter(std::string name, int value = 0) { parameters_[std::move(name)] = value; }
    bool HasParameter(std::string_view name) const { return parameters_.find(name) != parameters_.end(); }
    // Unknown names are refused with a warning.
    bool SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    const std::string& currentState() const { return current_; }
    const State* FindState(std::string_view name) const;
    // Enters a state at once, its clip at the given normalized time.
    bool Play(std::string_view state, float normalizedTime = 0.0f);
    // The current state's clip length in seconds, and how far it has played.
    float currentStateLength() const;
    float currentStateNormalizedTime() const;

    // Checks states, transitions and parameters against each other and the Animation. "" or the error.
    std::string Validate() const;
    std::string ValidateStates() const;
    std::string ValidateInitialState() const;
    std::string ValidateTransitions() const;

    void OnStart() override;
    void OnFrame() override;

private:
    Animation* animation() const;
    bool Enter(const std::string& state, float fade);
    bool Holds(const AnimatorTransition& t) const;

    std::map<std::string, int, std::less<>> parameters_;
    std::string current_;
};

}  // namespace sky

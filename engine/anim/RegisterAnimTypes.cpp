/*
 * Turns the JSON values of the two animation components into component state. The readers return
 * an empty string on success and an error text otherwise, and check the shape of their own value
 * at once. Checks that depend on other fields, components or objects go to ctx.Defer, because
 * those may not be read or built yet. Lists are filled in a local vector and moved into the
 * component after every entry passed, so a failed read leaves the old list in place.
 */
#include "anim/RegisterAnimTypes.h"

#include <set>

#include "anim/Animation.h"
#include "anim/Animator.h"
#include "core/TypeRegistry.h"

namespace sky {

namespace {

std::string ReadClips(Animation& self, const nlohmann::json& v, LoadContext& ctx) {
    if (!v.is_array()) return "expected a list of clips, got " + codec::TypeName(v);
    std::vector<AnimationClip> clips(v.size());
    // Names must be unique because the default clip is looked up by name.
    std::set<std::string, std::less<>> names;
    for (size_t i = 0; i < v.size(); ++i) {
        const nlohmann::json& c = v[i];
        std::string where = "clip " + std::to_string(i);
        // The checks come first because indexing a const json by a missing key is undefined. The
        // name only improves the error text, so a bad one is left for FromJson to judge.
        if (c.is_object() && c.contains("name") && c["name"].is_string()) where += " '" + c["name"].get<std::string>() + "'";
        if (auto err = AnimationClip::FromJson(c, clips[i]); !err.empty()) return where + ": " + err;
        if (!names.insert(clips[i].name).second) return where + ": another clip has the same name";
    }
    self.SetClips(std::move(clips));  // all or nothing
    // Paths point at descendants, which exist only once the whole load is built.
    Animation* anim = &self;
    ctx.Defer([anim] { return anim->Bind(); });
    return {};
}

// The name is stored at once but looked up later, since "clip" may be read before "clips". An
// empty name passes as no default clip.
std::string ReadDefaultClip(Animation& self, const nlohmann::json& v, LoadContext& ctx) {
    if (!v.is_string()) return "expected a clip name, got " + codec::TypeName(v);
    self.clip = v.get<std::string>();
    Animation* anim = &self;
    ctx.Defer([anim]() -> std::string {
        if (anim->clip.empty() || anim->FindClip(anim->clip)) return {};
        return "no clip named '" + anim->clip + "' in 'clips'";
    });
    return {};
}

std::string ReadStates(Animator& self, const nlohmann::json& v, LoadContext& ctx) {
    if (!v.is_array()) return "expected a list of states, got " + codec::TypeName(v);
    std::vector<Animator::State> states;
    for (size_t i = 0; i < v.size(); ++i) {
        const nlohmann::json& s = v[i];
        std::string where = "state " + std::to_string(i) + ": ";
        if (!s.is_object()) return where + "expected {\"name\", \"clip\"}, got " + codec::TypeName(s);
        Animator::State state;
        for (auto it = s.begin(); it != s.end(); ++it) {
            // Unknown keys are errors, so a misspelt "clip" is reported and does not silently fall
            // back to the state name.
            if (it.key() != "name" && it.key() != "clip") return where + "unknown state field '" + it.key() + "'";
            if (!it->is_string() || it->get_ref<const std::string&>().empty()) return where + "'" + it.key() + "': expected a name";
            (it.key() == "name" ? state.name : state.clip) = it->get<std::string>();
        }
        // Empty strings were refused above, so this catches an object without the key.
        if (state.name.empty()) return where + "'name' is missing";
        if (state.name == "any") return where + "'any' stands for every state and cannot name one";
        // {"name": "run"} alone plays the clip "run".
        if (state.clip.empty()) state.clip = state.name;
        for (const Animator::State& other : states)
            if (other.name == state.name) return where + "another state is named '" + state.name + "'";
        states.push_back(std::move(state));
    }
    self.states = std::move(states);
    // The clips live on the Animation, which may come later in the object's component list.
    Animator* animator = &self;
    ctx.Defer([animator] { return animator->ValidateStates(); });
    return {};
}

// Works in two passes: the first checks every entry, the second adds them, so one bad value leaves
// no parameters half added.
std::string ReadParameters(Animator& self, const nlohmann::json& v, LoadContext&) {
    if (!v.is_object()) return "expected {\"name\": whole number, ...}, got " + codec::TypeName(v);
    for (auto it = v.begin(); it != v.end(); ++it) {
        // This refuses 3.0 as well, because the JSON library stores it as a float; ReadWhole then
        // decides whether the integer is acceptable as an int.
        if (!it->is_number_integer()) return "'" + it.key() + "': expected a whole number, got " + it->dump();
        if (auto n = codec::ReadWhole<int>(*it); !n) return "'" + it.key() + "': " + n.error().message;
    }
    // Dereferencing without a test relies on the first pass having read the same values
    // successfully.
    for (auto it = v.begin(); it != v.end(); ++it) self.AddParameter(it.key(), *codec::ReadWhole<int>(*it));
    return {};
}

// Validation is deferred because "state" may be read before "states".
std::string ReadInitialState(Animator& self, const nlohmann::json& v, LoadContext& ctx) {
    if (!v.is_string()) return "expected a state name, got " + codec::TypeName(v);
    self.initialState = v.get<std::string>();
    Animator* animator = &self;
    ctx.Defer([animator] { return animator->ValidateInitialState(); });
    return {};
}

std::string ReadTransitions(Animator& self, const nlohmann::json& v, LoadContext& ctx) {
    if (!v.is_array()) return "expected a list of transitions, got " + codec::TypeName(v);
    // Sized up front so that each entry is parsed in place and its index matches the one in the
    // error text.
    std::vector<AnimatorTransition> transitions(v.size());
    for (size_t i = 0; i < v.size(); ++i)
        if (auto err = AnimatorTransition::FromJson(v[i], transitions[i]); !err.empty())
            return "transition " + std::to_string(i) + ": " + err;
    self.transitions = std::move(transitions);
    Animator* animator = &self;
    ctx.Defer([animator] { return animator->ValidateTransitions(); });
    return {};
}

}  // namespace

// The strings are the keys that data uses. "clip" goes through a custom reader and not a plain
// field because its name needs the deferred lookup.
void RegisterAnimTypes(TypeRegistry& reg) {
    reg.Add<Animation>("Animation")
        .Custom("clips", ReadClips)
        .Custom("clip", ReadDefaultClip)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Field("unscaledTime", &Animation::unscaledTime);

    reg.Add<Animator>("Animator")
        .Custom("states", ReadStates)
        .Custom("state", ReadInitialState)
        .Custom("parameters", ReadParameters)
        .Custom("transitions", ReadTransitions);
}

}  // namespace sky

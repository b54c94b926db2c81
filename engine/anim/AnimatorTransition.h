#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace sky {

// A move of an Animator from one state (or any state) to another when its conditions hold.
struct AnimatorTransition {
    // "parameter == 3", "parameter != 0", "parameter > 1", "parameter < 2".
    struct Condition {
        enum class Op { Equal, NotEqual, Greater, Less };
        std::string parameter;
        Op op = Op::Equal;
        int value = 0;

        bool Holds(int actual) const;
        static std::string Parse(const std::string& text, Condition& out);
    };

    std::string from;  // "" is any state
    std::string to;
    std::vector<Condition> conditions;  // all must hold
    bool atEnd = false;  // also waits for a Once clip of the state to finish
    float fade = 0.0f;   // cross-fade seconds

    // Reads {"from", "to", "when", "atEnd", "fade"}; "when" is one condition or a list of them.
    static std::string FromJson(const nlohmann::json& v, AnimatorTransition& out);
};

}  // namespace sky

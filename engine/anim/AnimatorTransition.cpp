/*
 * Reads transitions from JSON and tests their conditions. FromJson passes each 'when' text to
 * Parse, which splits it into a parameter name, an operator and a whole number; Animator later
 * hands the parameter's current value to Holds. All conditions of a transition have to hold, so
 * alternatives are written as separate transitions. Both readers fill a local value and move it to
 * out only on success.
 */
#include "anim/AnimatorTransition.h"

#include <cmath>
#include <regex>

#include <nlohmann/json.hpp>

#include "core/FieldCodec.h"

namespace sky {

bool AnimatorTransition::Condition::Holds(int actual) const {
    switch (op) {
    case Op::Equal: return actual == value;
    case Op::NotEqual: return actual != value;
    case Op::Greater: return actual > value;
    case Op::Less: return actual < value;
    }
    return false;
}

std::string AnimatorTransition::Condition::Parse(const std::string& text, Condition& out) {
    // Static because compiling a regex is slow. The whole text has to match, with its parts as
    // groups 1 to 3: "hp > -5" gives hp, Greater and -5, while "hp >= 5" and "hp > 1.5" are
    // refused.
    static const std::regex pattern(R"(^\s*([A-Za-z_][A-Za-z0-9_]*)\s*(==|!=|>|<)\s*([-+]?[0-9]+)\s*$)");
    std::smatch m;
    if (!std::regex_match(text, m, pattern))
        return "'" + text + "' is not a condition like \"name == 1\" (==, !=, >, < and a whole number)";
    Condition c;
    c.parameter = m[1];
    const std::string op = m[2];
    c.op = op == "==" ? Op::Equal : op == "!=" ? Op::NotEqual : op == ">" ? Op::Greater : Op::Less;
    try {
        // The pattern guarantees digits, so stoi can fail only by range, as with 99999999999.
        c.value = std::stoi(m[3]);
    } catch (const std::out_of_range&) {
        return "'" + text + "': the number is too large";
    }
    out = std::move(c);
    return {};
}

std::string AnimatorTransition::FromJson(const nlohmann::json& v, AnimatorTransition& out) {
    if (!v.is_object()) return "expected a transition object, got " + codec::TypeName(v);
    AnimatorTransition t;
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& key = it.key();
        if (key == "from" || key == "to") {
            if (!it->is_string() || it->get_ref<const std::string&>().empty()) return "'" + key + "': expected a state name";
            std::string name = it->get<std::string>();
            // 'any' is stored as an empty name, the same as leaving 'from' out, so a state called
            // 'any' can't be named in a transition.
            if (key == "to" && name == "any") return "'to': 'any' is not a state";
            (key == "from" ? t.from : t.to) = name == "any" ? "" : name;
        } else if (key == "when") {
            // A single text is treated as a list of one. An empty list is accepted and adds no
            // conditions, so the transition then needs 'atEnd'.
            std::vector<nlohmann::json> items = it->is_array() ? it->get<std::vector<nlohmann::json>>() : std::vector<nlohmann::json>{*it};
            for (const nlohmann::json& item : items) {
                if (!item.is_string()) return "'when': expected a condition text, got " + item.dump();
                Condition c;
                if (auto err = Condition::Parse(item.get<std::string>(), c); !err.empty()) return "'when': " + err;
                t.conditions.push_back(std::move(c));
            }
        } else if (key == "atEnd") {
            if (!it->is_boolean()) return "'atEnd': expected true or false";
            t.atEnd = it->get<bool>();
        } else if (key == "fade") {
            auto fade = codec::ReadFloat(*it);
            if (!fade || *fade < 0.0f) return "'fade': expected seconds, 0 or more, got " + it->dump();
            t.fade = *fade;
        } else {
            return "unknown transition field '" + key + "'";
        }
    }
    if (t.to.empty()) return "'to' is missing";
    if (t.conditions.empty() && !t.atEnd) return "needs 'when' or 'atEnd', or it would fire every frame";
    out = std::move(t);
    return {};
}

}  // namespace sky

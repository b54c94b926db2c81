#include "InputScript.h"

#include <fstream>
#include <set>
#include <sstream>

#include "Input.h"
#include "log/Log.h"

namespace sky {
namespace {

using nlohmann::json;

// Returns "" when the event is well formed, else what is wrong with it.
std::string Check(const json& e) {
    auto allowed = [&](std::initializer_list<const char*> keys) -> std::string {
        std::set<std::string> ok(keys.begin(), keys.end());
        ok.insert("frame");
        for (auto it = e.begin(); it != e.end(); ++it)
            if (!ok.count(it.key())) return "unexpected field '" + it.key() + "'";
        return {};
    };
    auto isState = [&](const char* k) { return e.contains(k) && e[k].is_string() && (e[k] == "down" || e[k] == "up"); };
    if (e.contains("key")) {
        if (!e["key"].is_string() || !KeyCode::FromName(e["key"].get<std::string>()).valid())
            return "unknown key " + e["key"].dump();
        if (!isState("state")) return "a key event needs \"state\": \"down\" or \"up\"";
        return allowed({"key", "state"});
    }
    if (e.contains("touch")) {
        if (!e["touch"].is_number_integer()) return "\"touch\" must be a finger number";
        static const std::set<std::string> phases{"began", "moved", "ended", "cancelled", "stationary"};
        if (!e.contains("phase") || !e["phase"].is_string() || !phases.count(e["phase"].get<std::string>()))
            return "a touch needs \"phase\": began, moved, ended or cancelled";
        bool needsPos = e["phase"] == "began";
        for (const char* k : {"x", "y"}) {
            if (e.contains(k) && !e[k].is_number()) return std::string("\"") + k + "\" must be a number";
            if (needsPos && !e.contains(k)) return std::string("a began touch needs \"") + k + "\"";
        }
        return allowed({"touch", "phase", "x", "y"});
    }
    if (e.contains("controller")) {
        const json& c = e["controller"];
        if (c.is_string()) {
            if (c != "connect") return "\"controller\" must be \"connect\" or a controller number";
            if (!e.contains("name") || !e["name"].is_string()) return "a connect event needs a \"name\"";
            return allowed({"controller", "name"});
        }
        if (!c.is_number_integer() || c.get<int>() < 0) return "\"controller\" must be \"connect\" or a controller number";
        if (e.contains("disconnect")) {
            if (e["disconnect"] != true) return "\"disconnect\" must be true";
            return allowed({"controller", "disconnect"});
        }
        if (e.contains("button")) {
            if (!e["button"].is_number_integer() || e["button"].get<int>() < 0 || e["button"].get<int>() >= KeyCode::kMaxJoystickButtons)
                return "\"button\" must be a number from 0 to 31";
            if (!isState("state")) return "a button event needs \"state\": \"down\" or \"up\"";
            return allowed({"controller", "button", "state"});
        }
        if (e.contains("axis")) {
            if (!e["axis"].is_string()) return "\"axis\" must be a name such as \"H1\"";
            if (!e.contains("value") || !e["value"].is_number() || e["value"].get<double>() < -1 || e["value"].get<double>() > 1)
                return "an axis event needs a \"value\" in [-1, 1]";
            return allowed({"controller", "axis", "value"});
        }
        return "a controller event needs \"disconnect\", \"button\" or \"axis\"";
    }
    if (e.contains("focus")) {
        if (!e["focus"].is_boolean()) return "\"focus\" must be true or false";
        return allowed({"focus"});
    }
    return "no event: expected \"key\", \"touch\", \"controller\" or \"focus\"";
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string_view source, std::string* error) {
    InputScript script;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    std::uint64_t lastFrame = 0;
    auto fail = [&](const std::string& what) {
        if (error) *error = std::string(source) + ":" + std::to_string(number) + ": " + what;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        json e = json::parse(line, nullptr, false);
        if (e.is_discarded() || !e.is_object()) return fail("not a JSON object");
        if (!e.contains("frame") || !e["frame"].is_number_unsigned()) return fail("needs a \"frame\" number (0 or more)");
        std::uint64_t frame = e["frame"].get<std::uint64_t>();
        if (frame < lastFrame) return fail("frame " + std::to_string(frame) + " comes after frame " + std::to_string(lastFrame));
        if (std::string what = Check(e); !what.empty()) return fail(what);
        lastFrame = frame;
        script.events_.push_back({frame, number, std::move(e)});
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read input script " + file;
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), file, error);
}

void InputScript::Apply(std::uint64_t frame) {
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const json& e = events_[next_++].data;
        if (e.contains("key")) {
            KeyCode k = KeyCode::FromName(e["key"].get<std::string>());
            if (e["state"] == "down") Input::KeyDown(k);
            else Input::KeyUp(k);
        } else if (e.contains("touch")) {
            int id = e["touch"].get<int>();
            const std::string phase = e["phase"].get<std::string>();
            glm::vec2 pos{0, 0};
            for (int i = 0; i < Input::touchCount(); ++i)
                if (Input::GetTouch(i).fingerId == id) pos = Input::GetTouch(i).position;
            if (e.contains("x")) pos.x = e["x"].get<float>();
            if (e.contains("y")) pos.y = e["y"].get<float>();
            if (phase == "began") Input::TouchDown(id, pos);
            else if (phase == "moved" || phase == "stationary") Input::TouchMove(id, pos);
            else Input::TouchUp(id, pos, phase == "cancelled");
        } else if (e.contains("controller")) {
            const json& c = e["controller"];
            if (c.is_string()) {
                slots_.push_back(Input::ConnectController(e["name"].get<std::string>()));
                continue;
            }
            size_t n = c.get<size_t>();
            if (n >= slots_.size()) {
                log::Warn("Input script: controller {} was never connected", n);
                continue;
            }
            int slot = slots_[n];
            if (e.contains("disconnect")) Input::DisconnectController(slot);
            else if (e.contains("button")) Input::SetControllerButton(slot, e["button"].get<int>(), e["state"] == "down");
            else Input::SetControllerAxis(slot, e["axis"].get<std::string>(), e["value"].get<float>());
        } else if (e.contains("focus")) {
            if (onFocus) onFocus(e["focus"].get<bool>());
        }
    }
}

}  // namespace sky

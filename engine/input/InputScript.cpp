/*
 * Reads a script of input events, one JSON object per line, and plays it back into Input frame by
 * frame. Read passes each line to a Reader, which checks it fully and appends an Event, or stops
 * the load with an error naming the line and member. Names are stored once in names_ and events
 * carry their index. Apply then walks the events with a cursor that only moves forward, which
 * works because the Reader refuses frames that go backwards. Apply belongs after
 * Input::BeginFrame, which would otherwise wipe the presses it has just made.
 */
#include "InputScript.h"

#include <cfloat>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <tuple>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "Input.h"
#include "core/LoadLimits.h"
#include "log/Log.h"

namespace sky {

using nlohmann::json;

// Turns one line at a time into an event, or into the error that names the line and member.
class InputScript::Reader {
public:
    Reader(InputScript& script, std::string_view source) : script_(script), source_(source) {}

    LoadError Fail(std::string field, std::string message) const {
        return LoadError{source_, "line " + std::to_string(line_), std::move(field), std::move(message)};
    }

    // Reads the next line into text; false at the end. A line over the limit is an error, read no further.
    bool NextLine(std::streambuf& in, std::string& text, std::optional<LoadError>& error) {
        text.clear();
        int c = in.sbumpc();
        // Text that ends in a newline gives no extra empty line, and a last line without one is
        // still read.
        if (c == std::char_traits<char>::eof()) return false;
        ++line_;
        for (; c != std::char_traits<char>::eof() && c != '\n'; c = in.sbumpc()) {
            // Tested before the byte is added, so a line of exactly kMaxLineBytes passes. False
            // also means the end of input, so the caller has to look at error to tell the two
            // apart.
            if (text.size() == kMaxLineBytes) {
                error = Fail("", "longer than " + std::to_string(kMaxLineBytes) + " bytes");
                return false;
            }
            text.push_back(static_cast<char>(c));
        }
        return true;
    }

    std::optional<LoadError> Add(const std::string& text) {
        // Blank lines are skipped but still counted, so error messages match an editor's line
        // numbers. The "\r" covers files with Windows line ends.
        if (text.find_first_not_of(" \t\r") == std::string::npos) return std::nullopt;
        const json e = json::parse(text, nullptr, false);
        if (e.is_discarded() || !e.is_object()) return Fail("", "not a JSON object");
        // Messages quote bad values, and writing one out recurses on its depth.
        if (auto depth = LoadLimits::CheckDepth(e, source_); !depth) return Fail("", depth.error().message);
        const auto frame = e.find("frame");
        // Only an integer without a sign is stored as unsigned, so -1 and 3.0 are both refused.
        if (frame == e.end() || !frame->is_number_unsigned()) return Fail("frame", "must be a whole number, 0 or more");
        Event ev;
        ev.frame = frame->get<std::uint64_t>();
        // Equal frames are fine and keep their order in the file; 5, 5, 7 is accepted and 5, 4 is
        // not.
        if (ev.frame < lastFrame_)
            return Fail("frame", "frame " + std::to_string(ev.frame) + " comes after frame " + std::to_string(lastFrame_));
        if (std::optional<LoadError> err = Fill(e, ev)) return err;
        lastFrame_ = ev.frame;
        script_.events_.push_back(ev);
        return std::nullopt;
    }

private:
    std::optional<LoadError> Fill(const json& e, Event& ev) {
        // The first match decides the kind. A line with both "key" and "touch" is read as a key
        // event, and Only then refuses "touch" as a stranger.
        if (e.contains("key")) return Key(e, ev);
        if (e.contains("touch")) return Touch(e, ev);
        if (e.contains("controller")) return Controller(e, ev);
        if (e.contains("mouse")) return Mouse(e, ev);
        if (e.contains("focus")) {
            if (!e["focus"].is_boolean()) return Fail("focus", "must be true or false");
            ev.kind = Kind::Focus;
            if (e["focus"].get<bool>()) ev.flags = kDown;
            return Only(e, {"focus"}, "a focus event");
        }
        return Fail("", "no event: expected \"key\", \"touch\", \"controller\", \"mouse\" or \"focus\"");
    }

    std::optional<LoadError> Only(const json& e, std::initializer_list<std::string_view> members, const char* what) const {
        // Catches misspelled members, which would otherwise be ignored in silence: "stat" in a key
        // event is reported by name. "frame" belongs to every event and is passed over.
        for (auto it = e.begin(); it != e.end(); ++it) {
            if (it.key() == "frame") continue;
            bool known = false;
            for (std::string_view m : members) known = known || it.key() == m;
            if (!known) return Fail(it.key(), std::string("not a member of ") + what);
        }
        return std::nullopt;
    }

    std::optional<LoadError> State(const json& e, Event& ev, const char* what) const {
        const auto s = e.find("state");
        if (s == e.end() || !s->is_string() || (*s != "down" && *s != "up"))
            return Fail("state", std::string(what) + " needs \"down\" or \"up\"");
        // Up is the absence of kDown, so no flag is set for it.
        if (*s == "down") ev.flags |= kDown;
        return std::nullopt;
    }

    std::optional<LoadError> Key(const json& e, Event& ev) {
        const json& k = e["key"];
        if (!k.is_string()) return Fail("key", "unknown key " + k.dump());
        const std::string& name = k.get_ref<const std::string&>();
        // SDL looks names up one by one: ask once per distinct name.
        auto it = keys_.find(name);
        if (it == keys_.end()) {
            // A name holding a zero byte is not looked up: C strings end there, so "A\0B" could be
            // taken for "A".
            const KeyCode code = name.find('\0') == std::string::npos ? KeyCode::FromName(name) : KeyCode{};
            // Failed lookups are stored too, as a negative code, so an unknown name is also asked
            // for just once.
            it = keys_.emplace(name, code.value).first;
        }
        if (it->second < 0) return Fail("key", "unknown key " + k.dump());
        ev.kind = Kind::Key;
        ev.number = it->second;
        if (auto err = State(e, ev, "a key event")) return err;
        return Only(e, {"key", "state"}, "a key event");
    }

    std::optional<LoadError> Touch(const json& e, Event& ev) {
        const json& t = e["touch"];
        // The range is tested before the conversion to 32 bits, which would otherwise cut a large
        // number down to some other finger.
        if (!t.is_number_integer() || !FitsInt(t)) return Fail("touch", "must be a finger number");
        ev.kind = Kind::Touch;
        ev.number = t.get<std::int32_t>();
        const auto phase = e.find("phase");
        if (phase == e.end() || !phase->is_string() ||
            (*phase != "began" && *phase != "moved" && *phase != "stationary" && *phase != "ended" && *phase != "cancelled"))
            return Fail("phase", "a touch needs began, moved, ended or cancelled");
        // Moved and stationary set no flag, and Apply treats what is neither began nor ended as a
        // move. A cancelled touch carries kEnded as well, so Apply needs one test for both
        // endings.
        if (*phase == "began") ev.flags |= kBegan;
        if (*phase == "ended") ev.flags |= kEnded;
        if (*phase == "cancelled") ev.flags |= kEnded | kCancelled;
        // A missing coordinate leaves its flag unset, and Apply then keeps the touch's current
        // value. A began touch has no current value, so it must give both.
        for (auto [name, flag, out] : {std::tuple{"x", kHasX, &ev.x}, std::tuple{"y", kHasY, &ev.y}}) {
            const auto v = e.find(name);
            if (v == e.end()) {
                if (ev.flags & kBegan) return Fail(name, "a began touch needs a position");
                continue;
            }
            // Compared as a double before narrowing, since converting a value outside float's
            // range is undefined: 1e39 is refused here, as FLT_MAX is about 3.4e38.
            if (!v->is_number() || std::abs(v->get<double>()) > FLT_MAX) return Fail(name, "must be a number of pixels");
            *out = v->get<float>();
            ev.flags |= flag;
        }
        return Only(e, {"touch", "phase", "x", "y"}, "a touch event");
    }

    std::optional<LoadError> Mouse(const json& e, Event& ev) {
        const json& m = e["mouse"];
        // Comparing a JSON value with a text is simply false for other types, so a number or
        // object here ends in the error below.
        const bool move = m == "move";
        if (!move && m != "wheel") return Fail("mouse", "must be \"move\" or \"wheel\"");
        ev.kind = move ? Kind::MouseMove : Kind::MouseWheel;
        for (auto [name, flag, out] : {std::tuple{"x", kHasX, &ev.x}, std::tuple{"y", kHasY, &ev.y}}) {
            const auto v = e.find(name);
            if (v == e.end()) {
                if (move) return Fail(name, "a mouse move needs a position");
                continue;
            }
            if (!v->is_number() || std::abs(v->get<double>()) > FLT_MAX)
                return Fail(name, move ? "must be a number of pixels" : "must be a number of notches");
            *out = v->get<float>();
            ev.flags |= flag;
        }
        // A move has already been made to give both, so only a wheel event can fail here. One
        // direction is enough for a wheel.
        if (!(ev.flags & (kHasX | kHasY))) return Fail("y", "a mouse wheel needs \"x\" or \"y\"");
        return Only(e, {"mouse", "x", "y"}, move ? "a mouse move" : "a mouse wheel");
    }

    std::optional<LoadError> Controller(const json& e, Event& ev) {
        const json& c = e["controller"];
        // A text can only be "connect"; a number names a pad the script connected earlier,
        // counting from 0 in the order of its connect events.
        if (c.is_string()) {
            if (c != "connect") return Fail("controller", "must be \"connect\" or a controller number");
            const auto name = e.find("name");
            if (name == e.end() || !name->is_string()) return Fail("name", "a connect event needs the pad's name");
            ev.kind = Kind::Connect;
            if (auto err = Name(name->get_ref<const std::string&>(), "name", ev)) return err;
            return Only(e, {"controller", "name"}, "a connect event");
        }
        // An unsigned value too large for 64 signed bits turns negative or fails FitsInt, so it is
        // refused either way.
        if (!c.is_number_integer() || c.get<std::int64_t>() < 0 || !FitsInt(c))
            return Fail("controller", "must be \"connect\" or a controller number");
        ev.number = c.get<std::int32_t>();
        if (e.contains("disconnect")) {
            // False is an error, not an event without effect, since a line has to do something.
            if (e["disconnect"] != true) return Fail("disconnect", "must be true");
            ev.kind = Kind::Disconnect;
            return Only(e, {"controller", "disconnect"}, "a disconnect event");
        }
        if (e.contains("button")) {
            const json& b = e["button"];
            // The upper limit is exclusive, so the last button is kMaxJoystickButtons - 1, as the
            // message says.
            if (!b.is_number_integer() || b.get<std::int64_t>() < 0 || b.get<std::int64_t>() >= KeyCode::kMaxJoystickButtons)
                return Fail("button", "must be a number from 0 to " + std::to_string(KeyCode::kMaxJoystickButtons - 1));
            ev.kind = Kind::Button;
            ev.item = static_cast<std::uint16_t>(b.get<int>());
            if (auto err = State(e, ev, "a button event")) return err;
            return Only(e, {"controller", "button", "state"}, "a button event");
        }
        if (e.contains("axis")) {
            if (!e["axis"].is_string()) return Fail("axis", "must be a name such as \"H1\"");
            const auto v = e.find("value");
            // Both ends count as valid. A value such as 1.2 is an error here, although Input
            // itself would clamp it to 1.
            if (v == e.end() || !v->is_number() || v->get<double>() < -1 || v->get<double>() > 1)
                return Fail("value", "an axis event needs a value in [-1, 1]");
            ev.kind = Kind::Axis;
            // An axis event keeps its value in x and its name's index in item, the field that
            // holds the button number in a button event.
            ev.x = v->get<float>();
            if (auto err = Name(e["axis"].get_ref<const std::string&>(), "axis", ev)) return err;
            return Only(e, {"controller", "axis", "value"}, "an axis event");
        }
        return Fail("", "a controller event needs \"disconnect\", \"button\" or \"axis\"");
    }

    std::optional<LoadError> Name(const std::string& name, const char* field, Event& ev) {
        auto it = names_.find(name);
        if (it == names_.end()) {
            // Indexes are 16 bits wide, 0 to 65535. With 65536 names stored the table is full, and
            // one more new name would wrap round to index 0.
            if (script_.names_.size() > std::numeric_limits<std::uint16_t>::max())
                return Fail(field, "more than 65536 different names in one script");
            // The index is the table's size before the name is added. If "Pad" is stored first and
            // "H1" next, they get 0 and 1, and a later "H1" finds 1 again. Pad names and axis
            // names share the table.
            it = names_.emplace(name, static_cast<std::uint16_t>(script_.names_.size())).first;
            script_.names_.push_back(name);
        }
        ev.item = it->second;
        return std::nullopt;
    }

    static bool FitsInt(const json& n) {
        // Unsigned values are compared as unsigned, because reading one above the signed 64-bit
        // limit as int64 would give a negative number. So 3000000000 fails here, while -5 takes
        // the signed path below and fits.
        if (n.is_number_unsigned()) return n.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
        const std::int64_t v = n.get<std::int64_t>();
        return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
    }

    // A reference to the script being filled, which therefore has to outlive the Reader.
    InputScript& script_;
    std::string source_;
    int line_ = 0;
    std::uint64_t lastFrame_ = 0;
    std::unordered_map<std::string, int> keys_;
    std::unordered_map<std::string, std::uint16_t> names_;
};

Expected<InputScript> InputScript::Read(std::istream& in, std::string_view source) {
    InputScript script;
    Reader reader(script, source);
    std::string text;
    std::optional<LoadError> error;
    // Reading the buffer byte by byte lets NextLine give up at the limit; getline would first take
    // in the whole of an overlong line. A stream without a buffer gives an empty script.
    std::streambuf* buf = in.rdbuf();
    while (buf && reader.NextLine(*buf, text, error))
        if ((error = reader.Add(text))) break;
    // Set either by NextLine for a line that is too long or by Add for a bad event. The first
    // error ends the load, and the events read so far are dropped.
    if (error) return *std::move(error);
    return script;
}

Expected<InputScript> InputScript::Parse(std::string_view text, std::string_view source) {
    std::istringstream in{std::string(text)};
    return Read(in, source);
}

Expected<InputScript> InputScript::Load(const std::string& file) {
    // Binary mode gives the same bytes on every platform; a "\r" left at a line's end is white
    // space to the JSON parser.
    std::ifstream in(file, std::ios::binary);
    if (!in) return LoadError{file, "", "", "cannot read the input script"};
    return Read(in, file);
}

void InputScript::Apply(std::uint64_t frame) {
    // Events of skipped frames are caught up: going from frame 3 to 6 plays 4, 5 and 6 in order.
    // Each event is played once, so asking for an earlier frame does nothing.
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const Event& e = events_[next_++];
        switch (e.kind) {
            case Kind::Key:
                if (e.flags & kDown) Input::KeyDown(KeyCode{e.number});
                else Input::KeyUp(KeyCode{e.number});
                break;
            case Kind::Touch: {
                // Starts from where the finger is now, so a missing coordinate stays put: a touch
                // at (100, 200) with a move giving only x 120 goes to (120, 200). A finger not
                // found starts from (0, 0).
                glm::vec2 pos{0, 0};
                for (int i = 0; i < Input::touchCount(); ++i)
                    if (Input::GetTouch(i).fingerId == e.number) pos = Input::GetTouch(i).position;
                if (e.flags & kHasX) pos.x = e.x;
                if (e.flags & kHasY) pos.y = e.y;
                if (e.flags & kBegan) Input::TouchDown(e.number, pos);
                else if (e.flags & kEnded) Input::TouchUp(e.number, pos, e.flags & kCancelled);
                else Input::TouchMove(e.number, pos);
                break;
            }
            // Maps the script's pad number to the slot Input chose. If a real pad already holds
            // slot 0, the script's first pad may get slot 1, yet the script still calls it 0. Each
            // connect takes a new number, even after a disconnect.
            case Kind::Connect: slots_.push_back(Input::ConnectController(names_[e.item])); break;
            case Kind::Disconnect:
            case Kind::Button:
            case Kind::Axis: {
                const auto n = static_cast<std::size_t>(e.number);
                // The Reader checks only that the number is not negative, which keeps the cast
                // from wrapping. Whether that pad was connected is found out here, and the event
                // is skipped with a warning.
                if (n >= slots_.size()) {
                    log::Warn("Input script: controller {} was never connected", n);
                    break;
                }
                const int slot = slots_[n];
                if (e.kind == Kind::Disconnect) Input::DisconnectController(slot);
                else if (e.kind == Kind::Button) Input::SetControllerButton(slot, e.item, e.flags & kDown);
                else Input::SetControllerAxis(slot, names_[e.item], e.x);
                break;
            }
            case Kind::Focus:
                // The callback is optional; without one, focus events pass with no effect.
                if (onFocus) onFocus(e.flags & kDown);
                break;
            case Kind::MouseMove: Input::MouseMove({e.x, e.y}); break;
            case Kind::MouseWheel: Input::MouseWheel({e.x, e.y}); break;
        }
    }
}

}  // namespace sky

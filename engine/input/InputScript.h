#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "core/Expected.h"

namespace sky {

// A replay of device input by frame, one JSON object per line:
//   {"frame": 60, "key": "Left Ctrl", "state": "down"}
//   {"frame": 10, "touch": 0, "phase": "began", "x": 100, "y": 300}
//   {"frame": 5, "controller": "connect", "name": "Microsoft X-Box 360 pad"}
//   {"frame": 6, "controller": 0, "button": 4, "state": "down"}
//   {"frame": 7, "controller": 0, "axis": "H1", "value": -1.0}
//   {"frame": 8, "controller": 0, "disconnect": true}
//   {"frame": 100, "focus": false}
//   {"frame": 5, "mouse": "move", "x": 10, "y": 20}   (the pointer hovering; pressing is a touch of finger 0)
//   {"frame": 6, "mouse": "wheel", "y": -1}           (notches; "x" for a sideways wheel)
// Lines are read one at a time and kept as small fixed-size events, so a long replay costs
// a fraction of its file size. Errors name the line ("line 12") as the object and the member
// as the field.
class InputScript {
public:
    static constexpr std::size_t kMaxLineBytes = 64 * 1024;

    static Expected<InputScript> Read(std::istream& in, std::string_view source);
    static Expected<InputScript> Parse(std::string_view text, std::string_view source);
    static Expected<InputScript> Load(const std::string& file);

    // Feeds the events of this frame into Input (call after Input::BeginFrame).
    void Apply(std::uint64_t frame);
    std::function<void(bool)> onFocus;
    std::uint64_t lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }
    std::size_t size() const { return events_.size(); }

    enum class Kind : std::uint8_t { Key, Touch, Connect, Disconnect, Button, Axis, Focus, MouseMove, MouseWheel };
    enum Flag : std::uint8_t { kDown = 1, kHasX = 2, kHasY = 4, kCancelled = 8, kBegan = 16, kEnded = 32 };
    struct Event {
        std::uint64_t frame = 0;
        float x = 0, y = 0;       // touch or mouse position, wheel turn; an axis's value in x
        std::int32_t number = 0;  // key code, finger or controller number
        std::uint16_t item = 0;   // button, or the index of a pad or axis name
        Kind kind = Kind::Focus;
        std::uint8_t flags = 0;   // Flag bits; kDown is also "focus gained"
    };
    static_assert(sizeof(Event) == 24, "events are kept by the million");

private:
    class Reader;
    std::deque<Event> events_;  // grows in blocks: no doubling copy of millions of events
    std::vector<std::string> names_;  // pad and axis names, each once
    std::size_t next_ = 0;
    std::vector<int> slots_;  // script controller number -> input slot
};

}  // namespace sky

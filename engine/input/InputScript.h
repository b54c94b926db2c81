#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace sky {

// A replay of device input by frame, one JSON object per line:
//   {"frame": 60, "key": "Left Ctrl", "state": "down"}
//   {"frame": 10, "touch": 0, "phase": "began", "x": 100, "y": 300}
//   {"frame": 5, "controller": "connect", "name": "Microsoft X-Box 360 pad"}
//   {"frame": 6, "controller": 0, "button": 4, "state": "down"}
//   {"frame": 7, "controller": 0, "axis": "H1", "value": -1.0}
//   {"frame": 8, "controller": 0, "disconnect": true}
//   {"frame": 100, "focus": false}
class InputScript {
public:
    // Returns the script, or nullopt with an error naming the line.
    static std::optional<InputScript> Parse(std::string_view text, std::string_view source, std::string* error);
    static std::optional<InputScript> Load(const std::string& file, std::string* error);

    // Feeds the events of this frame into Input (call after Input::BeginFrame).
    void Apply(std::uint64_t frame);
    std::function<void(bool)> onFocus;
    std::uint64_t lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }
    size_t size() const { return events_.size(); }

private:
    struct Event {
        std::uint64_t frame;
        int line;
        nlohmann::json data;
    };
    std::vector<Event> events_;
    size_t next_ = 0;
    std::vector<int> slots_;  // script controller number -> input slot
};

}  // namespace sky

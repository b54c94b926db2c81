// Feeds any text to the input script reader. A script that loads must replay to its end
// without trouble, and a rejected one must say which line is wrong.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        sky::log::SetConsoleLevel(sky::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto script = sky::InputScript::Parse(text, "fuzz.jsonl");
    if (!script) {
        if (script.error().file != "fuzz.jsonl" || script.error().object.rfind("line ", 0) != 0) __builtin_trap();
        return 0;
    }
    sky::Input::Reset();
    int focusChanges = 0;
    script->onFocus = [&](bool) { ++focusChanges; };
    // Frame by frame over the first frames, as the runner replays, then all that is left at once.
    for (std::uint64_t frame = 0; frame < 64; ++frame) {
        sky::Input::BeginFrame();
        script->Apply(frame);
    }
    sky::Input::BeginFrame();
    script->Apply(UINT64_MAX);
    for (int i = 0; i < sky::Input::touchCount(); ++i) (void)sky::Input::GetTouch(i);
    (void)sky::Input::GetJoystickNames();
    return 0;
}

// Feeds any text to the map loader as a level map, with the game's types and templates. A map
// either fails with an error naming the map file, or becomes a scene whose objects build; a
// failure anywhere leaves no object behind.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "GameTypes.h"
#include "core/Engine.h"
#include "core/ObjectPlan.h"
#include "core/Resources.h"
#include "core/Templates.h"
#include "log/Log.h"
#include "map/MapLoader.h"

namespace {

sky::Engine& Setup() {
    static sky::Engine& e = []() -> sky::Engine& {
        sky::log::SetConsoleLevel(sky::LogLevel::Error);
        sky::Resources::SetRoot(SKYHOOK_ASSETS);
        sky::Engine& engine = sky::Engine::Instance();
        RegisterGameTypes(engine.types());
        return engine;
    }();
    return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sky::Engine& e = Setup();
    const std::string file = "maps/Fuzz.tmj";
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto doc = sky::MapLoader::ToScene(text, file, e.templates(), e.types());
    if (!doc) {
        if (doc.error().file != file || doc.error().message.empty()) __builtin_trap();
        return 0;
    }
    if (!doc->is_object() || !(*doc)["objects"].is_array()) __builtin_trap();
    const size_t before = e.objectCount();
    try {
        sky::PlanCompiler compiler(e.types(), e.templates());
        sky::ObjectPlan plan = compiler.CompileScene(*doc, file);
        std::vector<sky::GameObject*> made;
        std::string err;
        if (sky::Templates::Build(plan, nullptr, made, err))
            for (sky::GameObject* root : made) e.Discard(root);
        else if (!made.empty() || err.empty())
            __builtin_trap();
    } catch (const sky::PlanError&) {
    }
    if (e.objectCount() != before) __builtin_trap();
    return 0;
}

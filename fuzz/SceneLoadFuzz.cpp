// Feeds any text to the scene loader: compile, then build outside the scene, then free what was
// built. A top-level "templates" object ({"Name": {...}}) is defined first, so that templates,
// overrides and their references get fuzzed too. Any outcome but a clean result or a load error
// is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "anim/RegisterAnimTypes.h"
#include "audio/AudioTypes.h"
#include "core/Engine.h"
#include "core/LoadLimits.h"
#include "core/ObjectPlan.h"
#include "core/Resources.h"
#include "core/Templates.h"
#include "core/TypeRegistry.h"
#include "log/Log.h"
#include "physics/RegisterPhysicsTypes.h"
#include "render/MaterialLibrary.h"
#include "render/scene/RegisterRenderTypes.h"

namespace {

using namespace sky;

// Always there, besides the asset folder's templates: a few references, lists and nesting.
const char* kTemplates = R"({
  "Crate": {"name": "Crate", "tag": "Cargo", "components": [
      {"type": "Rigidbody", "mass": 2}, {"type": "Collider", "shape": "Box", "size": [1, 1, 1]}],
    "children": [{"name": "Lid", "position": [0, 1, 0], "components": [{"type": "MeshRenderer", "parts": [{"shape": "Box"}]}]}]},
  "Squad": {"name": "Squad", "components": [{"type": "FixedJoint", "connectedBody": "A"}],
    "children": [{"name": "A", "components": [{"type": "Rigidbody"}]}, {"template": "Crate", "name": "B"}]},
  "Fx": {"name": "Fx", "components": [{"type": "ParticleSystem", "preset": "smoke", "burst": 3}]}
})";

void DefineBaseTemplates(Engine& engine) {
    static const nlohmann::json base = nlohmann::json::parse(kTemplates);
    for (auto it = base.begin(); it != base.end(); ++it)
        if (!engine.templates().Define(it.key(), it.value())) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Engine& engine = [] () -> Engine& {
        log::SetConsoleLevel(LogLevel::Error);
        Resources::SetRoot(SKYHOOK_ASSET_DIR);
        Engine& e = Engine::Instance();
        RegisterPhysicsTypes(e.types());
        RegisterRenderTypes(e.types());
        RegisterAudioTypes(e.types());
        RegisterAnimTypes(e.types());
        return e;
    }();
    engine.templates().Clear();
    MaterialLibrary::Clear();
    DefineBaseTemplates(engine);

    nlohmann::json doc = nlohmann::json::parse(std::string_view(reinterpret_cast<const char*>(data), size), nullptr, false);
    if (doc.is_discarded()) return 0;
    if (doc.is_object()) {
        if (auto t = doc.find("templates"); t != doc.end()) {
            if (!LoadLimits::CheckDepth(*t, "fuzz")) return 0;
            if (t->is_object())
                for (auto it = t->begin(); it != t->end(); ++it) (void)engine.templates().Define(it.key(), it.value());
            doc.erase("templates");
        }
    }

    const std::size_t before = engine.objectCount();
    PlanCompiler compiler(engine.types(), engine.templates());
    auto plan = compiler.CompileScene(doc, "fuzz.json");
    // SKYHOOK_FUZZ_VERBOSE=1 prints why an input did not load, to check that seeds do.
    static const bool verbose = std::getenv("SKYHOOK_FUZZ_VERBOSE") != nullptr;
    if (verbose) std::fprintf(stderr, "%s\n", plan ? "compiled" : plan.message().c_str());
    if (!plan) {
        if (plan.message().empty()) __builtin_trap();
        return 0;
    }
    std::vector<GameObject*> roots;
    auto built = Templates::Build(*plan, nullptr, roots);
    if (verbose) std::fprintf(stderr, "%s\n", built ? "built" : built.message().c_str());
    if (!built) {
        // A failed build leaves nothing behind.
        if (!roots.empty() || engine.objectCount() != before || built.message().empty()) __builtin_trap();
        return 0;
    }
    for (GameObject* r : roots) engine.Discard(r);
    if (engine.objectCount() != before) __builtin_trap();
    return 0;
}

// The level maps are the editor's own files: each one, saved again by the editor's command line,
// must make the same objects, field for field, as the file in the repository.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameTypes.h"
#include "core/Engine.h"
#include "core/ObjectPlan.h"
#include "core/Resources.h"
#include "core/Templates.h"
#include "core/TypeRegistry.h"
#include "map/MapLoader.h"

using nlohmann::json;

namespace {

namespace fs = std::filesystem;

// Compares two JSON values in depth. Numbers may differ by a millionth of the first value, or by
// 0.000001 when that is below 1, so 350 allows 0.00035. Everything else must match exactly.
bool Near(const json& a, const json& b) {
    // Comes before the type check so that a whole number and its decimal form, 1 and 1.0, count as
    // equal.
    if (a.is_number() && b.is_number()) {
        const double x = a.get<double>(), y = b.get<double>();
        return std::abs(x - y) <= 1e-6 * std::max(1.0, std::abs(x));
    }
    // With equal sizes, finding each key of a in b is enough to show that both objects have the
    // same keys.
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i)
            if (!Near(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it)
            if (!b.contains(it.key()) || !Near(*it, b[it.key()])) return false;
        return true;
    }
    return a == b;
}

// What a plan node makes, with each field at its final value.
json Describe(const sky::ObjectPlan::Node& n) {
    json comps = json::array();
    for (const auto& c : n.components) {
        json fields = json::object();
        // Keyed by name, so the order in which the fields were set does not matter; the order of
        // the components does.
        for (const auto& [f, v] : c.fields) fields[f->name] = v;
        comps.push_back({{"type", c.type->name}, {"enabled", c.enabled}, {"fields", fields}});
    }
    return {{"name", n.name},          {"parent", n.parent},
            {"tag", n.tag},            {"layer", n.layer},
            {"active", n.active},      {"persistent", n.persistent},
            {"position", {n.position.x, n.position.y, n.position.z}},
            {"rotation", {n.rotation.w, n.rotation.x, n.rotation.y, n.rotation.z}},
            {"scale", {n.scale.x, n.scale.y, n.scale.z}},
            {"components", comps}};
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class MapResaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        sky::Resources::SetRoot(SKYHOOK_ASSETS);
        RegisterGameTypes(e().types());
    }
    void TearDown() override { e().Reset(); }
    static sky::Engine& e() { return sky::Engine::Instance(); }

    // Runs a map's text through the loader and the plan compiler without making any objects. An
    // error is reported and gives an empty list.
    std::vector<sky::ObjectPlan::Node> Plan(const std::string& text, const std::string& file) {
        auto doc = sky::MapLoader::ToScene(text, file, e().templates(), e().types());
        EXPECT_TRUE(doc.ok()) << doc.message();
        if (!doc) return {};
        sky::PlanCompiler compiler(e().types(), e().templates());
        auto plan = compiler.CompileScene(*doc, file);
        EXPECT_TRUE(plan.ok()) << plan.message();
        if (!plan) return {};
        return std::move(plan->nodes);
    }
};

TEST_F(MapResaveTest, TheEditorsOwnSaveMakesTheSameObjects) {
    // The shell returns 0 only if it finds the editor; without it the test is skipped, not failed.
    if (std::system("command -v tiled >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "tiled is not installed (tools/setup.sh installs it); the maps were not re-saved";
    // The process id keeps runs at the same time out of each other's folder.
    const fs::path out = fs::temp_directory_path() / ("skyhook-resave-" + std::to_string(::getpid()));
    fs::create_directories(out);
    int maps = 0;
    for (const auto& f : fs::directory_iterator(fs::path(SKYHOOK_ASSETS) / "maps")) {
        if (f.path().extension() != ".tmj") continue;
        ++maps;
        const std::string name = f.path().filename().string();
        SCOPED_TRACE(name);
        const fs::path saved = out / name;
        // The offscreen platform lets the editor run without a display.
        const std::string cmd = "QT_QPA_PLATFORM=offscreen tiled --export-map json '" + f.path().string() + "' '" + saved.string() +
                                "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        // Both texts are planned under the same file name, so the name cannot cause a difference
        // between them.
        auto original = Plan(ReadFile(f.path()), "maps/" + name);
        auto resaved = Plan(ReadFile(saved), "maps/" + name);
        ASSERT_FALSE(original.empty());
        // Fatal, as the loop uses one index for both lists; nodes are compared by position, so
        // their order must survive the save too.
        ASSERT_EQ(original.size(), resaved.size());
        for (size_t i = 0; i < original.size(); ++i) {
            json a = Describe(original[i]), b = Describe(resaved[i]);
            EXPECT_TRUE(Near(a, b)) << original[i].dataPath << "\n" << a.dump() << "\n" << b.dump();
        }
    }
    fs::remove_all(out);
    // Guards against a folder without maps, where the loop would compare nothing and pass.
    EXPECT_GE(maps, 2) << "mission 1 and the debug range";
}

}  // namespace

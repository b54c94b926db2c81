// Maps through the real engine: a map file in an asset folder, loaded as a scene.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Resources.h"
#include "core/Templates.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "map/MapLoader.h"

using nlohmann::json;
using sky::GameObject;

namespace {

// Has a field for each kind of value the maps write: number, text, vectors, colour, lists and an
// object reference. A map rectangle fills size and a map polygon fills points, so those two also
// stand for the shape fields of a class.
struct Probe : sky::Component {
    float speed = 0;
    std::string label;
    glm::vec3 size{0};
    glm::vec4 tint{0};
    std::vector<glm::vec2> points;
    std::vector<float> values;
    sky::Ref<GameObject> target;
};

// Gives each test a reset engine and an asset folder of its own with four templates. Map() builds
// a valid map as JSON, the tests change parts of it, and Load() writes it to disk and loads it as
// the active scene. The templates must exist before a load, since the map's classes and its shell
// refer to them by name.
class MapLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        e().Reset();
        sky::Time::Reset();
        root = std::filesystem::temp_directory_path() / ("skyhook-map-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "templates");
        std::filesystem::create_directories(root / "maps");
        sky::Resources::SetRoot(root);
        // SetUp runs for each test on the same Engine instance, so Probe is added only when the
        // registry doesn't have it yet.
        if (!e().types().Find("Probe"))
            e().types()
                .Add<Probe>("Probe")
                .Field("speed", &Probe::speed)
                .Field("label", &Probe::label)
                .Field("size", &Probe::size)
                .Field("tint", &Probe::tint)
                .Field("points", &Probe::points)
                .Field("values", &Probe::values)
                .Field("target", &Probe::target);
        sky::MapLoader::Install(e());
        // Crate's speed of 1 shows whether a template value survives when the map doesn't set it.
        // Lid gives properties such as "Lid:Probe.speed" a child to address.
        Write("templates/Crate.json", R"({"name": "Crate", "components": [{"type": "Probe", "speed": 1}],
            "children": [{"name": "Lid", "components": [{"type": "Probe"}]}]})");
        // The depth of 9 differs from the other two sizes, so a test can tell that a rectangle
        // replaces width and height and leaves depth alone.
        Write("templates/Zone.json", R"({"name": "Zone", "components": [{"type": "Probe", "size": [1, 1, 9]}]})");
        Write("templates/Hill.json", R"({"name": "Hill", "components": [{"type": "Probe", "points": [[0, 0], [1, 0], [1, 1]]}]})");
        // Box is a Crate instance inside the shell, so "Box/Lid:Probe.label" has to be resolved
        // through a nested template.
        Write("templates/Shell.json", R"({"name": "Shell", "children": [
            {"name": "Manager", "components": [{"type": "Probe", "speed": 1}]},
            {"template": "Crate", "name": "Box"}]})");
    }
    // The scene is dropped first, then the asset folder it was loaded from.
    void TearDown() override {
        e().Reset();
        std::filesystem::remove_all(root);
    }
    static sky::Engine& e() { return sky::Engine::Instance(); }
    // The temporary stream closes at the end of the statement, so the text is on disk when Write
    // returns. The target folder must exist already.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }

    // Keys in extra replace the defaults or are added to them. {"rotation", 30} overrides the 0,
    // while {"class", "Hill"} is added beside an empty "type".
    static json Obj(int id, const std::string& name, const std::string& cls, double x, double y, json extra = json::object()) {
        json o = {{"id", id}, {"name", name}, {"type", cls}, {"x", x}, {"y", y}, {"width", 0}, {"height", 0}, {"rotation", 0},
                  {"visible", true}};
        o.update(extra);
        return o;
    }
    static json Prop(const std::string& name, const std::string& type, json value) {
        return {{"name", name}, {"type", type}, {"value", std::move(value)}};
    }
    // A map as the editor writes it: a shell, a layer of things and a layer of ground.
    static json Map() {
        // The layer's z of 2 applies to its objects unless they carry their own, as Spot does with
        // -1.
        json things = {{"type", "objectgroup"}, {"id", 1}, {"name", "Things"}, {"properties", {Prop("z", "float", 2.0)}}};
        // The failure cases pick these objects by index: 0 is Box, 1 Spot, 2 Pool and 3 Turned.
        // Box's first property must stay Probe.label and Turned's Probe.target, for the same
        // reason.
        things["objects"] = {
            Obj(1, "Box", "Crate", 32, -48, {{"point", true}, {"properties", {Prop("Probe.label", "string", "hi"),
                                                                              Prop("Lid:Probe.speed", "float", 4.0),
                                                                              Prop("rotation", "string", "[0, 90, 0]")}}}),
            Obj(2, "Spot", "", 16, 16, {{"point", true}, {"properties", {Prop("z", "float", -1.0), Prop("tag", "string", "Mark")}}}),
            Obj(3, "Pool", "Zone", 0, -64, {{"width", 64}, {"height", 32}}),
            Obj(4, "Turned", "Crate", 0, 0, {{"point", true}, {"rotation", 30}, {"properties", {Prop("Probe.target", "object", 2)}}}),
        };
        // The parent path decides where the objects end up in the scene, here under World/Ground.
        // Errors still name the layer, as in "Land/Slope".
        json ground = {{"type", "objectgroup"}, {"id", 2}, {"name", "Land"}, {"properties", {Prop("parent", "string", "World/Ground")}}};
        // json::array: a braced single json is a copy under Clang, a list under GCC.
        ground["objects"] = json::array({Obj(5, "Slope", "", 16, 0,
                                             {{"class", "Hill"}, {"polygon", {{{"x", 0}, {"y", 0}}, {{"x", 32}, {"y", 0}}, {{"x", 32}, {"y", -16}}}}})});
        // Here too the order of properties counts: tests replace the shell at index 0 and the tint
        // at index 1.
        return {{"type", "map"},
                {"orientation", "orthogonal"},
                {"properties", {Prop("shell", "string", "Shell"), Prop("Manager:Probe.tint", "color", "#80ff0000"),
                                Prop("Box/Lid:Probe.label", "string", "lid"), Prop("Manager:Probe.values", "string", "[1, 2]")}},
                {"layers", {things, ground}}};
    }
    // Returns the load's error text, which is empty on success, so callers compare with "" for a
    // good load.
    std::string Load(const json& map) {
        Write("maps/T.tmj", map.dump());
        return e().LoadSceneNow({5, "T", "maps/T.tmj"}).message();
    }
    // Gives null both when the path finds no object and when the object has no Probe.
    static Probe* P(const char* path) {
        GameObject* o = e().Find(path);
        return o ? o->GetComponent<Probe>() : nullptr;
    }

    std::filesystem::path root;
};

TEST_F(MapLoaderTest, ObjectsLandWhereTheMapPutsThem) {
    ASSERT_EQ(Load(Map()), "");
    EXPECT_EQ(e().activeSceneName(), "T");

    GameObject* box = e().Find("/Things/Box");
    ASSERT_NE(box, nullptr);
    // 32 / 16 = 2 for x, and -(-48) / 16 = 3 for y, because y points down in the map.
    EXPECT_EQ(box->position(), glm::vec3(2, 3, 2)) << "16 pixels a unit, y up, z from the layer";
    // Two unit quaternions for the same turn have a dot product of 1. The property was the text
    // "[0, 90, 0]", read as Euler angles in degrees.
    EXPECT_NEAR(glm::dot(box->rotation(), glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))), 1.0f, 1e-5f);
    EXPECT_EQ(P("/Things/Box")->label, "hi");
    EXPECT_EQ(P("/Things/Box")->speed, 1.0f) << "the template's value stays";
    EXPECT_EQ(P("/Things/Box/Lid")->speed, 4.0f);

    GameObject* spot = e().Find("/Things/Spot");
    ASSERT_NE(spot, nullptr);
    // 16 / 16 = 1 for x and -(16 / 16) = -1 for y.
    EXPECT_EQ(spot->position(), glm::vec3(1, -1, -1)) << "the object's z wins over the layer's";
    EXPECT_EQ(spot->tag(), "Mark");

    GameObject* pool = e().Find("/Things/Pool");
    ASSERT_NE(pool, nullptr);
    // The map gives a rectangle's top left corner, (0, -64). Adding half of 64 by 32 gives the
    // centre (32, -48), which is (2, 3) in units.
    EXPECT_EQ(pool->position(), glm::vec3(2, 3, 2)) << "a rectangle's centre";
    // 64 / 16 = 4 and 32 / 16 = 2; the 9 comes from the Zone template.
    EXPECT_EQ(P("/Things/Pool")->size, glm::vec3(4, 2, 9)) << "its width and height, the template's depth";

    GameObject* turned = e().Find("/Things/Turned");
    ASSERT_NE(turned, nullptr);
    // A clockwise turn of 30 degrees is -30 about z with y up, which reads back as 330.
    EXPECT_NEAR(turned->eulerAngles().z, 330.0f, 1e-3f) << "clockwise in the map";
    // The map stores the target as object id 2, which is Spot.
    EXPECT_EQ(P("/Things/Turned")->target.get(), spot) << "an object property refers by path";

    Probe* slope = P("/World/Ground/Slope");
    ASSERT_NE(slope, nullptr) << "the layer's parent path is made";
    // The object's own place goes into the points. From x = 16, the map points (0, 0), (32, 0) and
    // (32, -16) become (16, 0), (48, 0) and (48, -16), and divided by 16 with y flipped (1, 0),
    // (3, 0) and (3, 1). The object itself then stays at the origin, or the offset would count
    // twice.
    EXPECT_EQ(slope->points, (std::vector<glm::vec2>{{1, 0}, {3, 0}, {3, 1}}));
    EXPECT_EQ(slope->gameObject().position(), glm::vec3(0));

    ASSERT_NE(P("/Manager"), nullptr) << "the shell's children are the scene's top objects";
    // In #80ff0000 the first pair is alpha, hex 80 or 128 of 255, and the next pair is full red.
    EXPECT_EQ(glm::vec3(P("/Manager")->tint), glm::vec3(1, 0, 0));
    EXPECT_NEAR(P("/Manager")->tint.a, 128 / 255.0f, 1e-6f) << "the editor writes alpha first";
    EXPECT_EQ(P("/Manager")->values, (std::vector<float>{1, 2}));
    // This Box comes from the shell and sits at the top. It is a different object from
    // /Things/Box, which the layer made, so the two labels must not mix.
    EXPECT_EQ(P("/Box/Lid")->label, "lid");
}

// Each case spoils one thing in an otherwise valid map and expects an error that points to exactly
// that place. ToScene is called directly, so no scene is loaded here.
TEST_F(MapLoaderTest, BadMapsNameFileLayerObjectAndProperty) {
    using Edit = std::function<void(json&)>;
    // The explicit json& return types matter: without them the lambdas would return copies, and
    // the edits would never reach the map.
    auto things = [](json& m) -> json& { return m["layers"][0]["objects"]; };
    auto box = [&](json& m) -> json& { return things(m)[0]; };
    // The object is the layer's name plus the object's, the layer's name alone for a fault in the
    // layer, and empty for one in the map itself. The message needs to hold only a part of the
    // real text. The range cases use 1e39 because it fits a double but lies above the largest
    // float, about 3.4e38.
    struct Case {
        const char* what;
        Edit edit;
        std::string object, field, message;
    } cases[] = {
        {"unknown class", [&](json& m) { box(m)["type"] = "Crat"; }, "Things/Box", "class", "unknown class 'Crat'"},
        {"class and type differ", [&](json& m) { box(m)["class"] = "Zone"; }, "Things/Box", "class", "differ"},
        {"unknown field", [&](json& m) { box(m)["properties"].push_back(Prop("Probe.sped", "float", 1)); }, "Things/Box", "Probe.sped",
         "unknown field 'Probe.sped'"},
        {"unknown child", [&](json& m) { box(m)["properties"].push_back(Prop("Lit:Probe.speed", "float", 1)); }, "Things/Box",
         "Lit:Probe.speed", "no child 'Lit'"},
        {"unknown component", [&](json& m) { box(m)["properties"].push_back(Prop("Light.range", "float", 1)); }, "Things/Box",
         "Light.range", "no 'Light' component"},
        {"field on a plain object", [&](json& m) { things(m)[1]["properties"].push_back(Prop("Probe.speed", "float", 1)); }, "Things/Spot",
         "Probe.speed", "without a class"},
        {"position as a property", [&](json& m) { box(m)["properties"].push_back(Prop("position", "string", "[0, 0, 0]")); },
         "Things/Box", "position", "set by the object"},
        {"shape field as a property", [&](json& m) { things(m)[2]["properties"] = json::array({Prop("Probe.size", "string", "[1, 1, 1]")}); },
         "Things/Pool", "Probe.size", "shape"},
        {"broken JSON value", [&](json& m) { box(m)["properties"][0]["value"] = "[1,"; }, "Things/Box", "Probe.label", "not valid JSON"},
        {"JSON value nested too deep",
         [&](json& m) { box(m)["properties"][0]["value"] = std::string(100000, '[') + std::string(100000, ']'); }, "Things/Box",
         "Probe.label", "nest deeper than 256 levels"},
        {"shell nested too deep",
         [&](json& m) {
             // Built as text and not as a json value, since dumping something this deep would
             // recurse as deep. Each pass of the first loop opens an object and a list, so the
             // nesting goes far past the limit of 256.
             std::string deep;
             for (int i = 0; i < 100000; ++i) deep += R"({"children": [)";
             for (int i = 0; i < 100000; ++i) deep += "]}";
             // The template is written while the case runs, after SetUp. It can only be found if
             // ToScene looks it up by name at that moment.
             Write("templates/DeepShell.json", R"({"children": [)" + deep + "]}");
             m["properties"][0]["value"] = "DeepShell";
         },
         "", "shell", "nest deeper than 256 levels"},
        {"reference to nothing", [&](json& m) { things(m)[3]["properties"][0]["value"] = 99; }, "Things/Turned", "Probe.target",
         "refers to no object"},
        {"two points", [&](json& m) { m["layers"][1]["objects"][0]["polygon"].erase(2); }, "Land/Slope", "polygon", "three points"},
        {"crossing edges",
         [&](json& m) {
             // The edge from (32, 0) to (0, 16) meets the first edge, from (0, 0) to (32, 32), at
             // about (10.7, 10.7).
             m["layers"][1]["objects"][0]["polygon"] = {{{"x", 0}, {"y", 0}}, {{"x", 32}, {"y", 32}}, {{"x", 32}, {"y", 0}}, {{"x", 0}, {"y", 16}}};
         },
         "Land/Slope", "polygon", "cross"},
        {"repeated point", [&](json& m) { m["layers"][1]["objects"][0]["polygon"][1] = {{"x", 0}, {"y", 0}}; }, "Land/Slope", "polygon",
         "repeats"},
        {"point as a polygon", [&](json& m) { m["layers"][1]["objects"][0]["polygon"][1]["x"] = "far"; }, "Land/Slope", "polygon",
         "numeric"},
        {"outline on a class without one", [&](json& m) { m["layers"][1]["objects"][0]["class"] = "Zone"; }, "Land/Slope", "polygon",
         "takes no outline"},
        {"rectangle on a class without a size", [&](json& m) { things(m)[2]["type"] = "Crate"; }, "Things/Pool", "width", "takes no size"},
        {"ellipse", [&](json& m) { things(m)[2]["ellipse"] = true; }, "Things/Pool", "ellipse", "not read"},
        {"number beyond a float", [&](json& m) { box(m)["x"] = 1e39; }, "Things/Box", "x", "out of range"},
        {"property beyond a float", [&](json& m) { box(m)["properties"].push_back(Prop("scale", "string", "[1, 1e39, 1]")); },
         "Things/Box", "scale", "out of range"},
        {"tile layer", [&](json& m) { m["layers"][1]["type"] = "tilelayer"; }, "Land", "type", "only object layers"},
        {"layer z as text", [&](json& m) { m["layers"][0]["properties"][0] = Prop("z", "string", "deep"); }, "Things", "z", "number"},
        {"id used twice", [&](json& m) { things(m)[1]["id"] = 1; }, "Things/Spot", "id", "used twice"},
        {"missing shell", [&](json& m) { m["properties"][0]["value"] = "Shel"; }, "", "shell", "no shell template 'Shel'"},
        {"map property without an object", [&](json& m) { m["properties"].push_back(Prop("speed", "float", 1)); }, "", "speed",
         "shell object"},
        {"map property on a missing shell object", [&](json& m) { m["properties"].push_back(Prop("Boss:Probe.speed", "float", 1)); }, "",
         "Boss:Probe.speed", "no object 'Boss'"},
        {"map property on an unknown field", [&](json& m) { m["properties"].push_back(Prop("Manager:Probe.sped", "float", 1)); }, "",
         "Manager:Probe.sped", "unknown field"},
        {"bad colour", [&](json& m) { m["properties"][1]["value"] = "red"; }, "", "Manager:Probe.tint", "colour"},
        {"no layers", [&](json& m) { m.erase("layers"); }, "", "layers", "list of layers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new map for each case keeps one edit from leaking into the next.
        json map = Map();
        c.edit(map);
        auto r = sky::MapLoader::ToScene(map.dump(), "maps/T.tmj", e().templates(), e().types());
        // r.error() is read below, so the test has to stop here if the map was accepted.
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().file, "maps/T.tmj");
        EXPECT_EQ(r.error().object, c.object);
        EXPECT_EQ(r.error().field, c.field);
        EXPECT_NE(r.error().message.find(c.message), std::string::npos) << r.error().message;
    }
    // Text that can't be parsed has no object or field to name, so the message holds just the file
    // and the reason.
    auto r = sky::MapLoader::ToScene("{\"layers\": [", "maps/T.tmj", e().templates(), e().types());
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.message(), "maps/T.tmj: not valid JSON");
    // Built as text: dumping a value that deep would recurse as deep.
    std::string deep = Map().dump();
    // size() - 1 is the position of the map's last brace, so the new key lands inside the
    // outermost object. The loader's other cases don't use this key, which shows that the depth
    // limit covers the whole document.
    deep.insert(deep.size() - 1, R"(, "editorsettings": )" + std::string(100000, '[') + std::string(100000, ']'));
    EXPECT_EQ(sky::MapLoader::ToScene(deep, "maps/T.tmj", e().templates(), e().types()).message(),
              "maps/T.tmj: lists and objects nest deeper than 256 levels");
}

// A map that fails, here or in the scene loader after it, leaves the loaded scene as it was.
TEST_F(MapLoaderTest, AFailedLoadKeepsTheOldScene) {
    // A good scene has to be in place first, so that the two failed loads below have something to
    // lose.
    ASSERT_EQ(Load(Map()), "");
    json bad = Map();
    bad["layers"][0]["objects"][0]["properties"].push_back(Prop("Probe.sped", "float", 1));
    // Pins the whole layout of a message: file, then object, then field, then reason.
    EXPECT_EQ(Load(bad), "maps/T.tmj: object 'Things/Box': field 'Probe.sped': unknown field 'Probe.sped'");
    // The field exists and only its value has the wrong type. This map also loses Box's label,
    // because the new property takes its place.
    json wrongType = Map();
    wrongType["layers"][0]["objects"][0]["properties"][0] = Prop("Probe.speed", "string", "fast");
    const std::string err = Load(wrongType);
    EXPECT_NE(err.find("maps/T.tmj"), std::string::npos) << err;
    EXPECT_NE(err.find("Things/Box"), std::string::npos) << err;
    EXPECT_NE(err.find("speed"), std::string::npos) << err;
    EXPECT_NE(e().Find("/Things/Box"), nullptr);
    // A scene partly replaced by the second bad map would show here, as that map no longer sets
    // the label to "hi".
    EXPECT_EQ(P("/Things/Box")->label, "hi");
    EXPECT_EQ(e().activeSceneName(), "T");
}

}  // namespace

/*
 * Checks that scenes and templates with wrong types, too much nesting, too many objects or
 * out-of-range numbers are refused with a message that says where. Each test starts with a small
 * scene already loaded; Load then tries another, and ExpectUntouched compares the engine with that
 * first scene. Templates go in through Define, from JSON built in the test, or through Plan, from
 * files in a temporary folder. Some cases sit right at a limit, so their numbers and the expected
 * messages must change together.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "CoreFixture.h"
#include "core/LoadLimits.h"
#include "core/Resources.h"
#include "core/Templates.h"

using sky::GameObject;
using sky::LoadLimits;
using sky::Ref;

namespace {

// Has one field for each number kind whose range is tested, an int, a byte and a float, plus a
// list of references.
struct Gauge : sky::Component {
    int count = 0;
    unsigned char level = 0;
    float speed = 0;
    std::vector<Ref<GameObject>> targets;
};

class LoadLimitsTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Registered after the base SetUp, which resets the engine.
        engine().types()
            .Add<Gauge>("Gauge")
            .Field("count", &Gauge::count)
            .Field("level", &Gauge::level)
            .Field("speed", &Gauge::speed)
            .Field("targets", &Gauge::targets)
            .Custom("unchecked", [](Gauge& g, const nlohmann::json& v, sky::LoadContext&) -> std::string {
                // For a value such as 5, get<std::string>() throws instead of returning an error,
                // and the loader has to catch that and report the field.
                g.count = static_cast<int>(v.get<std::string>().size());  // a reader that forgot to check
                return {};
            });
        ASSERT_EQ(Load(R"({"name": "Before", "objects": [{"name": "Keep"}]})"), "");
        // Taken after the load, so it counts the objects of the first scene.
        before = engine().objectCount();
    }
    std::string Load(const std::string& text) { return engine().LoadSceneFromText(text, "test.json", 3).message(); }
    // The load failed and the scene before it is whole.
    void ExpectUntouched(const std::string& what) {
        // A load that stopped halfway and left objects behind would raise this count even with the
        // old name and object still there.
        EXPECT_EQ(engine().objectCount(), before) << what;
        EXPECT_EQ(engine().activeSceneName(), "Before") << what;
        EXPECT_NE(engine().Find("/Keep"), nullptr) << what;
    }
    size_t before = 0;
};

std::string Repeat(const std::string& s, int n) {
    std::string out;
    // Reserved in one go because the nesting test asks for 100000 copies.
    out.reserve(s.size() * static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

}  // namespace

TEST_F(LoadLimitsTest, AnOverrideOfAReferenceListReplacesTheTemplatesList) {
    // The override's list is longer, so reading both would move the list under the first read's references.
    ASSERT_EQ(engine().templates().Define("Squad", nlohmann::json::parse(R"({
        "name": "Squad", "components": [{"type": "Gauge", "targets": ["A"]}],
        "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}]
    })")).message(), "");
    ASSERT_EQ(Load(R"({"objects": [{"template": "Squad", "overrides": {"Gauge.targets": ["C", "B", "A", "C", "B"]}}]})"), "");
    // The scene entry gives no name, so the object has the template's name, Squad.
    auto* g = engine().Find("/Squad")->GetComponent<Gauge>();
    // Five entries, not six: the template's own "A" is gone. Names are looked up inside the
    // instance, and a repeated name gives the same object again.
    ASSERT_EQ(g->targets.size(), 5u);
    EXPECT_EQ(g->targets[0].get(), engine().Find("/Squad/C"));
    EXPECT_EQ(g->targets[3].get(), engine().Find("/Squad/C"));
    EXPECT_EQ(g->targets[4].get(), engine().Find("/Squad/B"));
}

TEST_F(LoadLimitsTest, ValuesOfTheWrongTypeAreLoadErrorsNotCrashes) {
    struct Case { const char* scene; const char* expected; };
    // The part before "field" shows where the bad value was found. An object whose own name is bad
    // can't be named, so the message has no object, or names the parent: the child of A is
    // reported under 'A'.
    const Case cases[] = {
        {R"({"name": 5, "objects": []})", "test.json: field 'name': expected a string, got a number"},
        {R"({"name": null})", "test.json: field 'name': expected a string, got null"},
        {R"({"objects": [{"name": ["x"]}]})", "test.json: field 'name': expected a string, got a list"},
        {R"({"objects": [{"name": "A", "children": [{"name": 5}]}]})", "test.json: object 'A': field 'name': expected a string, got a number"},
        {R"({"objects": [{"name": "A", "tag": 5}]})", "test.json: object 'A': field 'tag': expected a string, got a number"},
        {R"({"objects": [{"template": 5}]})", "test.json: field 'template': expected a template name, got a number"},
        {R"({"objects": [{"name": "A", "active": "yes"}]})", "test.json: object 'A': field 'active': expected true or false, got a string"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Gauge", "unchecked": 5}]}]})",
         "test.json: object 'A': field 'Gauge.unchecked': a value of the wrong kind ([json.exception.type_error.302] type must be string, but is number)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Load(c.scene), c.expected);
        ExpectUntouched(c.scene);
    }
    // The value is pasted in as raw JSON, and its first character picks the expected words: 5 for
    // a number, n for null, otherwise a list.
    for (const char* name : {"5", "null", R"(["x"])"})
        EXPECT_EQ(engine().templates().Define("Bad", nlohmann::json::parse(std::string(R"({"name": )") + name + "}")).message(),
                  std::string("template 'Bad': field 'name': expected a string, got ") +
                      (name[0] == '5' ? "a number" : name[0] == 'n' ? "null" : "a list"));
}

TEST_F(LoadLimitsTest, DeepNestingIsRefusedBeforeAnythingRecursesOnIt) {
    const int deep = 100000;
    // Each copy opens an object and a list, so 100000 copies nest 200000 levels. The second text
    // puts the depth inside a field's value, where no child objects are involved.
    const std::string kids = R"({"objects": [)" + Repeat(R"({"name": "n", "children": [)", deep) + Repeat("]}", deep) + "]}";
    const std::string value = R"({"objects": [{"name": "A", "components": [{"type": "Gauge", "count": )" + Repeat("[", deep) +
                              Repeat("]", deep) + "}]}]}";
    for (const std::string& scene : {kids, value}) {
        EXPECT_EQ(Load(scene), "test.json: lists and objects nest deeper than 256 levels");
        ExpectUntouched("deep scene");
    }
    // Parsed here, so Define receives a finished tree and has to measure its depth itself.
    auto deepTemplate = nlohmann::json::parse(Repeat(R"({"children": [)", deep) + "{}" + Repeat("]}", deep));
    EXPECT_EQ(engine().templates().Define("Deep", deepTemplate).message(),
              "template 'Deep': lists and objects nest deeper than 256 levels");

    // Each file is shallow enough, but a template at the bottom of another is too deep.
    auto tower = [](const std::string& bottom) {
        // One copy adds two JSON levels, so 100 copies and the bottom object make 201, under the
        // limit of 256. Counted as objects, Tall is 101 deep; hung below Tower's 100 that gives
        // 201, over the limit of 128.
        return nlohmann::json::parse(Repeat(R"({"name": "n", "children": [)", 100) + bottom + Repeat("]}", 100));
    };
    ASSERT_EQ(engine().templates().Define("Tall", tower("{}")).message(), "");
    const std::string err = engine().templates().Define("Tower", tower(R"({"template": "Tall"})")).message();
    // rfind with position 0 matches at the start or nowhere, so this checks how the message
    // begins.
    EXPECT_EQ(err.rfind("template 'Tower': object 'n/n/", 0), 0u) << err;
    EXPECT_NE(err.find("field 'template': objects nest deeper than 128 levels"), std::string::npos) << err;
}

TEST_F(LoadLimitsTest, TemplateFilesNestOnlySoDeep) {
    // Link0 holds Link1, which holds Link2...: each file adds a template to load before it compiles.
    const auto dir = std::filesystem::temp_directory_path() / ("skyhook-links-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "templates");
    // Each file names the next, up to Link39, which names Link40, the end of the chain.
    for (int i = 0; i < 40; ++i)
        std::ofstream(dir / "templates" / ("Link" + std::to_string(i) + ".json"))
            << R"({"name": "L", "children": [{"template": "Link)" << i + 1 << R"("}]})";
    std::ofstream(dir / "templates" / "Link40.json") << R"({"name": "End"})";
    const auto root = sky::Resources::root();
    sky::Resources::SetRoot(dir);
    auto plan = engine().templates().Plan("Link0");
    // Link20 to Link40 is a chain of 21 templates, within the limit of 32. From Link0, the
    // templates 0 to 31 use up all 32, so the error comes when Link31 asks for Link32.
    const std::string deepest = engine().templates().Plan("Link20").message();
    // The root and the folder are put right first, and the collected messages are compared
    // afterwards.
    sky::Resources::SetRoot(root);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(plan.message(), "templates/Link31.json: object 'L/Link32': field 'template': templates nest deeper than 32 levels at 'Link32'");
    EXPECT_EQ(deepest, "") << "a shorter chain loads";
}

TEST_F(LoadLimitsTest, TemplateFanOutStopsAtTheObjectLimit) {
    ASSERT_EQ(engine().templates().Define("Fan0", {{"name", "Leaf"}}).message(), "");
    std::string error;
    int level = 1;
    // Fan n is one object with two copies of Fan n-1 below it, so it has 2^(n+1) - 1 objects:
    // 65535 for Fan15, 131071 for Fan16. The loop stops after the first error; 22 bounds it in
    // case none comes.
    for (; level <= 22 && error.empty(); ++level) {
        const std::string below = "Fan" + std::to_string(level - 1);
        // The inner braces make a list of two objects, each with a template field.
        nlohmann::json t = {{"name", "Fan"}, {"children", {{{"template", below}}, {{"template", below}}}}};
        error = engine().templates().Define("Fan" + std::to_string(level), t).message();
    }
    // The loop raises level once more after the failing Define, so one is taken off here.
    EXPECT_EQ(level - 1, 16) << "2^17 - 1 objects is the first size past the limit";
    EXPECT_EQ(error.rfind("template 'Fan16': object 'Fan/Fan': field 'template': more than 100000 objects", 0), 0u) << error;

    // Each Fan15 fits alone, but the limit holds for the scene as a whole, and 2 * 65535 = 131070
    // is past it.
    EXPECT_EQ(Load(R"({"objects": [{"template": "Fan15"}, {"template": "Fan15"}]})"),
              "test.json: object 'Fan': field 'template': more than 100000 objects, the most one scene or template instance may have");
    ExpectUntouched("fan-out");
}

TEST_F(LoadLimitsTest, NumbersOutsideTheirFieldsRangeAreLoadErrors) {
    struct Case { const char* field; const char* expected; };
    // The int cases come both as decimals and as whole numbers, which the JSON library stores as
    // different types. -2147483649 is one below the smallest int. 18446744073709551615 is the
    // largest unsigned 64-bit value, which would turn into -1 if it were cast to a signed type
    // before the check.
    const Case cases[] = {
        {R"("count": 1e300)", "field 'Gauge.count': 1e+300 is out of range (-2147483648 to 2147483647)"},
        {R"("count": 1e10)", "field 'Gauge.count': 10000000000.0 is out of range (-2147483648 to 2147483647)"},
        {R"("count": 10000000000)", "field 'Gauge.count': 10000000000 is out of range (-2147483648 to 2147483647)"},
        {R"("count": -2147483649)", "field 'Gauge.count': -2147483649 is out of range (-2147483648 to 2147483647)"},
        {R"("count": 18446744073709551615)", "field 'Gauge.count': 18446744073709551615 is out of range"},
        {R"("count": 2.5)", "field 'Gauge.count': expected a whole number, got a number"},
        {R"("level": 256)", "field 'Gauge.level': 256 is out of range (0 to 255)"},
        {R"("level": -1)", "field 'Gauge.level': -1 is out of range (0 to 255)"},
        {R"("speed": 1e300)", "field 'Gauge.speed': 1e+300 is out of range (-3.4e38 to 3.4e38)"},
    };
    for (const Case& c : cases) {
        const std::string err = Load(std::string(R"({"objects": [{"name": "A", "components": [{"type": "Gauge", )") + c.field + "}]}]}");
        // Searched for rather than compared whole, since the case with the largest number gives
        // just the start of its message.
        EXPECT_NE(err.find(std::string("test.json: object 'A': ") + c.expected), std::string::npos) << err;
        ExpectUntouched(c.field);
    }
    struct Prop { const char* props; const char* expected; };
    // 4294967296 is 2^32 and would become layer 0 if cut to 32 bits, so the range has to be
    // checked before the value is narrowed. 1e39 fits a double but not a float.
    const Prop props[] = {
        {R"("layer": 4294967296)", "test.json: object 'A': field 'layer': 4294967296 is out of range (0 to 31)"},
        {R"("layer": 32)", "test.json: object 'A': field 'layer': 32 is out of range (0 to 31)"},
        {R"("position": [0, 1e39, 0])", "test.json: object 'A': field 'position': 1e+39 is out of range (-3.4e38 to 3.4e38)"},
        {R"("scale": -1e300)", "test.json: object 'A': field 'scale': -1e+300 is out of range (-3.4e38 to 3.4e38)"},
    };
    for (const Prop& p : props) {
        EXPECT_EQ(Load(std::string(R"({"objects": [{"name": "A", )") + p.props + "}]}"), p.expected);
        ExpectUntouched(p.props);
    }
    // The ends of the ranges are accepted: layer 31, the smallest int and 255. 255.0 is written as
    // a decimal but is whole, so an integer field takes it, unlike 2.5 above.
    ASSERT_EQ(Load(R"({"objects": [{"name": "A", "layer": 31, "components": [{"type": "Gauge", "count": -2147483648, "level": 255.0}]}]})"), "");
    EXPECT_EQ(engine().Find("/A")->GetComponent<Gauge>()->count, -2147483648);
    EXPECT_EQ(engine().Find("/A")->GetComponent<Gauge>()->level, 255);
}

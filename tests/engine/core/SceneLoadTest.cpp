/*
 * Loads scenes from JSON text and checks the objects, fields and references that come out, or the
 * exact error message. A probe component with one field of each supported kind is registered along
 * with two templates before each test; the tests then load scenes that use them and look the
 * objects up by path. Failed loads must leave the running scene as it was, and successful ones
 * replace all but the persistent objects.
 */
#include "CoreFixture.h"
#include "core/Templates.h"

using sky::GameObject;
using sky::Ref;

namespace {

// SetUp repeats these numbers beside the names used in JSON, so a change here must be made there
// too.
enum class Mode { Tap = 0, Hold = 1 };

// One member for each kind of value that the loader can fill from JSON. The defaults differ from
// what the scenes set, so a field that was skipped shows up.
struct Probe : sky::Component {
    float speed = 0;
    int count = 0;
    bool flag = false;
    std::string label;
    glm::vec3 offset{0};
    sky::Color tint{1};
    Mode mode = Mode::Tap;
    std::vector<float> values;
    Ref<GameObject> target;
    std::vector<Ref<GameObject>> targets;
    sky::TemplateRef spawn;
    // Tells whether the fields were already filled when OnCreate ran. It relies on the scene
    // giving a speed other than 0.
    bool createdWithFields = false;
    void OnCreate() override { createdWithFields = speed != 0; }
};

// Adds the Probe type and the templates on top of the engine that CoreTest provides. The tests
// share no scene; each one loads its own.
class SceneLoadTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        engine().types()
            .Add<Probe>("Probe")
            .Field("speed", &Probe::speed)
            .Field("count", &Probe::count)
            .Field("flag", &Probe::flag)
            .Field("label", &Probe::label)
            .Field("offset", &Probe::offset)
            .Field("tint", &Probe::tint)
            .Enum("mode", &Probe::mode, {{"Tap", 0}, {"Hold", 1}})
            .Field("values", &Probe::values)
            .Field("target", &Probe::target)
            .Field("targets", &Probe::targets)
            .Field("spawn", &Probe::spawn);
        // The root's "target" is a bare name that has to find the template's own child, which is
        // what lets every copy refer to its own Lid. An empty message means success.
        ASSERT_EQ(engine().templates().Define("Crate", nlohmann::json::parse(R"({
            "name": "Crate", "tag": "Cargo",
            "components": [{"type": "Probe", "speed": 1, "target": "Lid"}],
            "children": [{"name": "Lid", "position": [0, 1, 0], "components": [{"type": "Probe", "label": "lid"}]}]
        })")).message(), "");
        // Values are read when an instance is built, so a bad one is only found then.
        ASSERT_EQ(engine().templates().Define("BadCrate", nlohmann::json::parse(
                      R"({"name": "BadCrate", "components": [{"type": "Probe", "speed": "fast"}]})")).message(), "");
    }
    // Returns the error text, empty on success. "test.json" is the name that heads the expected
    // messages, and 7 is the scene index that the first test reads back.
    std::string Load(const std::string& text) { return engine().LoadSceneFromText(text, "test.json", 7).message(); }
};

}  // namespace

TEST_F(SceneLoadTest, FieldsOfEveryKindAreSet) {
    // "target" names an object listed later in the same file, so references can only be resolved
    // once all objects have been made. "./Kid" is looked up from the object that holds the field.
    ASSERT_EQ(Load(R"({"name": "T", "objects": [
        {"name": "GameManager", "components": [{"type": "Probe", "speed": 2.5, "count": 3, "flag": true,
          "label": "x", "offset": [1, 2, 3], "tint": "#ff000080", "mode": "Hold", "values": [1, 2],
          "target": "/map/entities", "targets": ["map", "./Kid"], "spawn": "Crate"}],
         "children": [{"name": "Kid"}]},
        {"name": "map", "children": [{"name": "entities", "layer": "Ground", "tag": "Ground"}]}
    ]})"), "");
    EXPECT_EQ(engine().activeSceneName(), "T");
    EXPECT_EQ(engine().activeSceneIndex(), 7);
    auto* p = engine().Find("/GameManager")->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    // Set only if speed was 2.5, and no longer 0, by the time OnCreate ran.
    EXPECT_TRUE(p->createdWithFields);
    EXPECT_EQ(p->count, 3);
    EXPECT_EQ(p->mode, Mode::Hold);
    // The last two hex digits of the colour are its alpha: 80 is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(p->values, (std::vector<float>{1, 2}));
    EXPECT_EQ(p->target.get(), engine().Find("map/entities"));
    // The scene gives the layer by name; the engine turns "Ground" into number 9.
    EXPECT_EQ(engine().Find("map/entities")->layer(), 9);
    ASSERT_EQ(p->targets.size(), 2u);
    EXPECT_EQ(p->targets[1].get(), engine().Find("/GameManager/Kid"));
    EXPECT_EQ(p->spawn.name, "Crate");
}

TEST_F(SceneLoadTest, BadDataNamesFileObjectAndFieldAndLeavesNothing) {
    struct Case { const char* scene; const char* expected; };
    // Messages give the source, then the object's path from its root, such as 'A/B', then the
    // field. Unknown names, wrong value types, dangling references, missing templates and broken
    // JSON all have to stop the load.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "sped": 1}]}]}]})",
         "test.json: object 'A/B': unknown field 'Probe.sped'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", "test.json: object 'A': unknown component type 'Nope'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speed": "fast"}]}]})",
         "test.json: object 'A': field 'Probe.speed': expected a number, got a string"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "mode": "Drag"}]}]})",
         "test.json: object 'A': field 'Probe.mode': 'Drag' is not one of Tap, Hold"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "/Missing"}]}]})",
         "test.json: object 'A': field 'Probe.target': reference '/Missing' resolves to nothing"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "spawn": "Ghost"}]}]})",
         "test.json: object 'A': field 'Probe.spawn': no template named 'Ghost'"},
        {R"({"objects": [{"name": "A", "colour": 1}]})", "test.json: object 'A': unknown field 'colour'"},
        {R"({"objects": [{"name": "A", "template": "Crate", "overrides": {"Lid:Probe.nope": 1}}]})",
         "test.json: object 'A': override 'Lid:Probe.nope': unknown field 'Probe.nope'"},
        {R"({"objects": [)", "test.json: not valid JSON"},
        // A template root's own field is the template's fault; an override on it is the scene's.
        {R"({"objects": [{"template": "BadCrate"}]})",
         "template 'BadCrate': object 'BadCrate': field 'Probe.speed': expected a number, got a string"},
        {R"({"objects": [{"name": "A", "template": "Crate", "overrides": {"Probe.speed": "slow"}}]})",
         "test.json: object 'A': field 'Probe.speed': expected a number, got a string"},
    };
    // A scene that loads well comes first, so that each failure has something to spoil.
    ASSERT_EQ(Load(R"({"name": "Before", "objects": [{"name": "Keep"}]})"), "");
    const size_t before = engine().objectCount();
    for (const Case& c : cases) {
        EXPECT_EQ(Load(c.scene), c.expected);
        // An equal count shows both that nothing of the failed scene stays behind and that nothing
        // of the old one was removed. As the cases run in a row, a leftover from one would also
        // fail those after it.
        EXPECT_EQ(engine().objectCount(), before) << c.scene;
        EXPECT_EQ(engine().activeSceneName(), "Before");
        EXPECT_NE(engine().Find("/Keep"), nullptr);
    }
}

TEST_F(SceneLoadTest, TemplatesNestWithOverridesAndRelativeReferences) {
    // Truck holds a Crate under a new name and changes the label of that Crate's child. An
    // override key is an optional child path, a colon, and then the field; without a path it means
    // the root of the template.
    ASSERT_EQ(engine().templates().Define("Truck", nlohmann::json::parse(R"({
        "name": "Truck", "children": [{"template": "Crate", "name": "Load", "position": [0, 2, 0],
                                       "overrides": {"Lid:Probe.label": "truck lid"}}]
    })")).message(), "");
    // The scene's overrides reach through Truck into the nested Crate by paths that start below
    // Truck's root. They must add to the override made inside Truck, not replace it: the speed
    // goes from 1 to 9 while the label stays "truck lid".
    ASSERT_EQ(Load(R"({"objects": [{"template": "Truck", "position": [5, 0, 0],
                                    "overrides": {"Load:Probe.speed": 9, "Load/Lid:active": false}}]})"), "");
    GameObject* load = engine().Find("/Truck/Load");
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->CompareTag("Cargo"), true);
    EXPECT_FLOAT_EQ(load->GetComponent<Probe>()->speed, 9);
    // The reference still finds the right child after the Crate was renamed to Load and nested.
    EXPECT_EQ(load->GetComponent<Probe>()->target.get(), load->FindChild("Lid"));
    EXPECT_FALSE(load->FindChild("Lid")->activeSelf());
    EXPECT_EQ(load->FindChild("Lid")->GetComponent<Probe>()->label, "truck lid");
    // Heights add up along the chain: Truck 0, Load 2, Lid 1, so 3.
    EXPECT_NEAR(load->FindChild("Lid")->position().y, 3.0f, 1e-5);

    // Made at run time, many times, each copy referring to its own parts.
    GameObject* parent = engine().CreateObject("Holder");
    // Raises the parent so that world and local positions differ. Instantiate takes a world
    // position: the copy must end at y 0, where a local one would give 10.
    parent->SetPosition({0, 10, 0});
    GameObject* a = engine().templates().Instantiate("Crate", {1, 0, 0}, glm::quat(1, 0, 0, 0), parent);
    GameObject* b = engine().templates().Instantiate("Crate", {2, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->parent(), parent);
    EXPECT_NEAR(a->position().x, 1.0f, 1e-5);
    EXPECT_NEAR(a->position().y, 0.0f, 1e-5);
    EXPECT_EQ(a->GetComponent<Probe>()->target.get(), a->FindChild("Lid"));
    // The two copies must not share a target; each refers to the Lid below its own root.
    EXPECT_EQ(b->GetComponent<Probe>()->target.get(), b->FindChild("Lid"));
}

TEST_F(SceneLoadTest, SceneChangeKeepsOnlyPersistentObjects) {
    ASSERT_EQ(Load(R"({"objects": [{"name": "Old"}, {"name": "Radio", "persistent": true}]})"), "");
    // A Ref turns false once its object is gone, so it may be tested after the scene change, where
    // a plain pointer would dangle.
    Ref<GameObject> old(engine().Find("/Old"));
    ASSERT_EQ(Load(R"({"objects": [{"name": "New"}]})"), "");
    EXPECT_FALSE(old);
    EXPECT_NE(engine().Find("/Radio"), nullptr);
    EXPECT_NE(engine().Find("/New"), nullptr);
}

TEST_F(SceneLoadTest, EveryObjectOfASceneExistsBeforeTheFirstHook) {
    // Looks from its own OnCreate for an object that stands later in the scene. Calling the hooks
    // while the objects are still being built one by one would leave sawLater false.
    struct Finder : sky::Component {
        bool sawLater = false;
        void OnCreate() override { sawLater = sky::Engine::Instance().Find("/Later") != nullptr; }
    };
    engine().types().Add<Finder>("Finder");
    ASSERT_EQ(Load(R"({"objects": [{"name": "First", "components": [{"type": "Finder"}]}, {"name": "Later"}]})"), "");
    EXPECT_TRUE(engine().Find("/First")->GetComponent<Finder>()->sawLater);
}

TEST_F(SceneLoadTest, ReplacingASceneBeforeItsFirstFrameFreesUnstartedComponents) {
    ASSERT_EQ(Load(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speed": 1}]}]})"), "");
    // No frame runs between the two loads, so A's component is freed before it was ever started.
    ASSERT_EQ(Load(R"({"objects": [{"name": "B", "components": [{"type": "Probe", "speed": 2}]}]})"), "");
    // These frames would run into A's component if the engine still had it waiting to be started.
    Frames(2);
    EXPECT_NE(engine().Find("/B"), nullptr);
}

// The helicopter templates and the debug mission, loaded through the engine's strict loader
// with the game's registered types: a misspelt field, a wrong value or a broken reference
// fails here, and so does a model whose parts the game looks for are missing.
#include <cmath>
#include <fstream>
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "FreshProfile.h"
#include "AssetTypes.h"
#include "Harness.h"
#include "core/GameObject.h"
#include "core/Resources.h"
#include "core/Templates.h"
#include "map/MapLoader.h"
#include "game/profile/User.h"
#include "game/root/HelicopterInfo.h"
#include "game/rescue/SafeZone.h"
#include "game/root/Storage.h"
#include "physics/Collider.h"
#include "physics/GroundPolygon.h"
#include "physics/PhysicsSystem.h"
#include "physics/Rigidbody.h"
#include "render/scene/MeshRenderer.h"
#include "render/scene/ParticleSystem.h"
#include "store/KeyValueStore.h"

using namespace sky;

namespace {

// The path is relative to the asset folder. A missing file is recorded as a failure and gives a
// null document; malformed JSON throws from parse.
nlohmann::json ReadJson(const std::string& relative) {
    std::ifstream in(std::string(SKYHOOK_ASSETS) + "/" + relative);
    EXPECT_TRUE(in.good()) << relative;
    return in.good() ? nlohmann::json::parse(in) : nlohmann::json();
}

// The first object named so in the subtree, depth first.
GameObject* FindDeep(GameObject* o, std::string_view name) {
    // The starting object counts as well, and a match deep inside an earlier child wins over a
    // later sibling.
    if (o->name() == name) return o;
    for (GameObject* c : o->children())
        if (GameObject* f = FindDeep(c, name)) return f;
    return nullptr;
}

// Names, part sizes and colours of a subtree, depth first: enough to tell two models apart.
std::string Outline(GameObject* o) {
    // The brackets record the nesting: an object A with one child B and no meshes gives "A(B())".
    // Positions and rotations are not included, so two models that differ only in those compare
    // equal, and numbers are told apart only to six decimals.
    std::string out = o->name() + "(";
    for (MeshRenderer* m : o->GetComponents<MeshRenderer>())
        for (const MeshPiece& p : m->parts)
            for (float v : {p.size.x, p.size.y, p.size.z, p.color.r, p.color.g, p.color.b}) out += std::to_string(v) + " ";
    for (GameObject* c : o->children()) out += Outline(c);
    return out + ")";
}

// Counts every T on the object itself and below it, including several on one object.
template <class T> int CountDeep(GameObject* o) {
    int n = static_cast<int>(o->GetComponents<T>().size());
    for (GameObject* c : o->children()) n += CountDeep<T>(c);
    return n;
}

class AssetTest : public ::testing::Test {
protected:
    // The asset root, the types and the map loader have to be in place before a test creates a
    // template or loads a scene.
    void SetUp() override {
        Resources::SetRoot(SKYHOOK_ASSETS);
        assets::RegisterAll(h.engine().types());
        MapLoader::Install(h.engine());
    }
    void TearDown() override {
        // The profile is declared after h and destroyed before it, so the engine is reset here
        // while the profile still exists.
        h.engine().Reset();
    }
    // Creates a template with no rotation; glm takes w first, so (1, 0, 0, 0) is the identity. On
    // failure it records the loader's message and returns null without ending the test, so callers
    // must check the result.
    GameObject* Make(const std::string& name, glm::vec3 at = {0, 0, 0}) {
        auto made = h.engine().templates().Create(name, at, glm::quat(1, 0, 0, 0));
        EXPECT_EQ(made.message(), "") << name;
        GameObject* o = made ? *made : nullptr;
        EXPECT_NE(o, nullptr) << name;
        return o;
    }

    test::Harness h;
    test::FreshProfile profile;
    // Initialised from profile, so it has to stay declared below it.
    KeyValueStore* store = profile.store();
};

TEST_F(AssetTest, FlyingTemplatesHaveABodyAModelAndAWreck) {
    for (const char* type : assets::kHelicopterTypes) {
        SCOPED_TRACE(type);
        GameObject* heli = Make(std::string("Helicopters/") + type);
        // Skips only this type, which Make has already reported, so one broken template does not
        // hide the results of the others.
        if (!heli) continue;
        EXPECT_EQ(heli->tag(), "Player");
        auto* body = heli->GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_GT(body->mass, 0.0f);
        int solid = 0;
        // Only solid colliders on the root count: triggers are left out, and so are colliders on
        // children such as the wreck's parts.
        for (Collider* c : heli->GetComponents<Collider>()) solid += !c->isTrigger;
        EXPECT_GE(solid, 2) << "a compound body of several colliders";

        GameObject* model = heli->FindChild("playable");
        ASSERT_NE(model, nullptr);
        EXPECT_TRUE(model->activeSelf());
        EXPECT_NE(FindDeep(model, "LandingGear"), nullptr);
        // The Moonpod is the one type allowed to lack rotors; landing gear is required of it too.
        if (std::string(type) != "Moonpod") {
            EXPECT_NE(FindDeep(model, "MainRotor"), nullptr);
            EXPECT_NE(FindDeep(model, "TailRotor"), nullptr);
        }
        // A second body inside the model would be simulated by itself and could drift away from
        // the helicopter.
        EXPECT_EQ(CountDeep<Rigidbody>(model), 0) << "the model moves with the body";

        GameObject* wreck = heli->FindChild("destroyed");
        ASSERT_NE(wreck, nullptr);
        // The wreck has to start inactive, as its parts have bodies and colliders of their own
        // that would otherwise take part in normal flight.
        EXPECT_FALSE(wreck->activeSelf());
        EXPECT_GE(wreck->children().size(), 4u);
        EXPECT_LE(wreck->children().size(), 6u);
        for (GameObject* part : wreck->children()) {
            EXPECT_NE(part->GetComponent<Rigidbody>(), nullptr) << part->name();
            EXPECT_NE(part->GetComponent<Collider>(), nullptr) << part->name();
        }
        for (const char* fx : {"dust", "smoke"}) {
            GameObject* p = heli->FindChild(fx);
            ASSERT_NE(p, nullptr) << fx;
            EXPECT_NE(p->GetComponent<ParticleSystem>(), nullptr) << fx;
        }
        h.engine().Destroy(heli);
        h.Frames(1);
    }
}

// Builds the menu and the flying template of each type and compares their "playable" subtrees
// through Outline, so a part renamed, resized or recoloured in one file but not the other fails
// here.
TEST_F(AssetTest, MenuTemplatesAreTheModelWithoutPhysics) {
    for (const char* type : assets::kHelicopterTypes) {
        SCOPED_TRACE(type);
        GameObject* heli = Make(std::string("Helicopters/") + type + "_Menu");
        if (!heli) continue;
        EXPECT_EQ(CountDeep<Rigidbody>(heli), 0);
        EXPECT_EQ(CountDeep<Collider>(heli), 0);
        GameObject* shown = heli->FindChild("playable");
        ASSERT_NE(shown, nullptr);
        GameObject* flying = Make(std::string("Helicopters/") + type);
        ASSERT_NE(flying, nullptr);
        GameObject* model = flying->FindChild("playable");
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(Outline(shown), Outline(model)) << "the hangar shows the parts that fly";
        h.engine().Destroy(flying);
        h.Frames(1);
    }
}

// The flight values as the flight model uses them (gravity 9.81): with no command the
// body's own lift of 0.5 x liftForce must not hold the weight, and one side pressed near
// the ground (lift 1 + 6 on top of it) must climb.
TEST_F(AssetTest, FlightValuesSinkWithoutInputAndClimbWithIt) {
    for (const char* type : assets::kHelicopterTypes) {
        SCOPED_TRACE(type);
        // Reads the template's JSON directly, so the numbers checked are those in the file and no
        // object is created.
        nlohmann::json doc = ReadJson(std::string("templates/Helicopters/") + type + ".json");
        // The starting values stand for a missing component: mass stays 0 without a Rigidbody and
        // lift stays -1 without a Helicopter, and the two ASSERTs below catch both. Gravity is
        // scaled only when the body says so.
        float mass = 0, lift = -1, gravity = 9.81f;
        for (auto& c : doc.value("components", nlohmann::json::array())) {
            if (c.value("type", "") == "Rigidbody") {
                mass = c.value("mass", 0.0f);
                gravity *= c.value("gravityScale", 1.0f);
            }
            if (c.value("type", "") == "Helicopter") lift = c.value("liftForce", -1.0f);
        }
        ASSERT_GT(mass, 0.0f);
        ASSERT_GT(lift, 0.0f);
        // The flight model damps vertical speed at 1/s, so steady speeds equal the net
        // accelerations: body lift alone when let go, 11 x lift with both sides near the ground.
        const float k = lift / mass;
        // The four limits work together. With gravity 2 and k 0.6 the helicopter sinks at 2 - 0.3
        // = 1.7 and climbs at 6.6 - 2 = 4.6, which passes. Adding the two ranges puts 10.5k
        // between 3.5 and 11, so k is at most about 1.05 and gravity at most about 3.5. A body at
        // full gravity of 9.81 can therefore never pass, whatever its lift: a heavier feel needs
        // mass, lift and gravityScale changed together.
        EXPECT_GT(gravity - 0.5f * k, 0.5f) << "sinks when let go";
        EXPECT_LT(gravity - 0.5f * k, 3.0f) << "sinks slowly";
        EXPECT_GT(11.0f * k - gravity, 3.0f) << "climbs with both sides pressed";
        EXPECT_LT(11.0f * k - gravity, 8.0f) << "climbs at a controllable rate";
    }
}

// Dropped on flat ground, each helicopter settles upright on its gear.
TEST_F(AssetTest, HelicoptersStandOnTheirGear) {
    PhysicsSystem physics;
    h.engine().AddSystem(&physics);
    for (const char* type : assets::kHelicopterTypes) {
        SCOPED_TRACE(type);
        // The ground's top edge is at y = 0 and runs from -50 to 50, so the heights checked below
        // are measured from the surface.
        ASSERT_TRUE(h.LoadScene(R"({"name": "Drop", "objects": [
            {"name": "Ground", "tag": "Ground", "layer": "Ground",
             "components": [{"type": "GroundPolygon", "points": [[-50, -5], [50, -5], [50, 0], [-50, 0]], "depth": 40}]}]})", 40));
        GameObject* heli = Make(std::string("Helicopters/") + type, {0, 4.0f, 0});
        if (!heli) continue;
        // Four seconds leave time for the fall from a height of 4 and for the bouncing and rocking
        // to die down before rest is checked.
        h.RunSeconds(4.0f);
        EXPECT_LT(heli->position().y, 3.0f) << "fell";
        glm::vec3 up = heli->up();
        // The y part of the up vector is the cosine of the tilt, so 0.97 allows about 14 degrees.
        EXPECT_GT(up.y, 0.97f) << "upright";
        EXPECT_GT(heli->position().y, -0.05f) << "on the ground, not in it";
        auto* body = heli->GetComponent<Rigidbody>();
        EXPECT_LT(glm::length(body->velocity()), 0.2f) << "at rest";
    }
    // physics is a local of this test, so the engine is emptied and the system removed before it
    // goes out of scope.
    h.engine().Reset();
    h.engine().RemoveSystem(&physics);
}

TEST_F(AssetTest, DebugMissionLoadsWithItsParts) {
    // The debug mission is a map file, so this load depends on the MapLoader installed in SetUp.
    // An empty message means that it loaded without an error.
    ASSERT_EQ(h.engine().LoadSceneNow({40, "MissionDEBUG", "maps/MissionDEBUG.tmj"}).message(), "");
    Engine& e = h.engine();
    ASSERT_NE(e.Find("/GameManager"), nullptr);
    ASSERT_NE(e.Find("/GameRoot"), nullptr);
    GameObject* cam = e.Find("/Main Camera");
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->tag(), "MainCamera");

    GameObject* s = e.Find("/Storage");
    ASSERT_NE(s, nullptr);
    auto* storage = s->GetComponent<Storage>();
    ASSERT_NE(storage, nullptr);
    // Starts at 1, so the enum's value 0 is not asked for, and ends with Moonpod. A type added
    // after Moonpod would not be checked until this limit is moved.
    for (int i = 1; i <= static_cast<int>(HelicopterInfo::eType::Moonpod); ++i) {
        auto type = static_cast<HelicopterInfo::eType>(i);
        EXPECT_NE(storage->GetHelicopter(type), nullptr) << i;
        EXPECT_NE(storage->GetHelicopterMenu(type), nullptr) << i;
    }

    // Open, flat ground on either side of the start, and a base zone to land in.
    GameObject* start = e.Find("/Ground/Start");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->tag(), "Ground");
    EXPECT_EQ(start->layer(), 9);
    auto* flat = start->GetComponent<GroundPolygon>();
    ASSERT_NE(flat, nullptr);
    float left = 0, right = 0;
    for (glm::vec2 p : flat->outline) {
        glm::vec3 w = start->TransformPoint({p, 0});
        // Keeps only outline points at surface height in world space. For points at (-200, 0),
        // (180, 0) and (180, -5) the last is skipped and the range is -200 to 180. Both ends start
        // at 0, so a side with no such point stays 0 and fails the limits below.
        if (std::abs(w.y) < 0.01f) { left = std::min(left, w.x); right = std::max(right, w.x); }
    }
    EXPECT_LE(left, -150.0f);
    EXPECT_GE(right, 150.0f);
    GameObject* base = e.FindWithTag("BaseZone");
    ASSERT_NE(base, nullptr);
    ASSERT_NE(base->GetComponent<SafeZone>(), nullptr) << "a base to land in and end the mission";
    ASSERT_NE(base->GetComponent<Collider>(), nullptr);
    // As a trigger the zone reports the helicopter without stopping it, so it can fly in and land
    // on the ground beneath.
    EXPECT_TRUE(base->GetComponent<Collider>()->isTrigger);
    ASSERT_NE(e.Find("/Ground/TunnelRoof"), nullptr);
    // The borders have to be triggers as well: they notice a helicopter that reaches the end of
    // the map and are not walls to crash into.
    for (const char* end : {"/Borders/Left", "/Borders/Right"}) {
        GameObject* b = e.Find(end);
        ASSERT_NE(b, nullptr) << end;
        ASSERT_NE(b->GetComponent<Collider>(), nullptr) << end;
        EXPECT_TRUE(b->GetComponent<Collider>()->isTrigger) << end;
    }
}

}  // namespace

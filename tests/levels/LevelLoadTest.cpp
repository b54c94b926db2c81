// The rescue templates and mission 1, loaded through the engine's strict loader with every
// type the game registers: a misspelt field, a wrong value or a path to nothing fails here,
// and so does a level that breaks the campaign's rules (soldiers off the ground, a dogtag in
// the water, a crest the laden helicopter cannot cross, a base zone missing the spawn).
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "FreshProfile.h"
#include "Harness.h"
#include "anim/Animation.h"
#include "anim/Animator.h"
#include "anim/RegisterAnimTypes.h"
#include "audio/AudioTypes.h"
#include "core/GameObject.h"
#include "core/Layers.h"
#include "core/Resources.h"
#include "core/Templates.h"
#include "map/MapLoader.h"
#include "game/platform/PlatformTypes.h"
#include "game/profile/User.h"
#include "game/rescue/Dogtag.h"
#include "game/root/GameSettings.h"
#include "game/root/HelicopterInfo.h"
#include "game/root/RootTypes.h"
#include "game/root/Storage.h"
#include "physics/Collider.h"
#include "physics/GroundPolygon.h"
#include "physics/Physics.h"
#include "physics/PhysicsSystem.h"
#include "physics/RegisterPhysicsTypes.h"
#include "physics/Rigidbody.h"
#include "render/scene/MeshRenderer.h"
#include "render/scene/ParticleSystem.h"
#include "render/scene/RegisterRenderTypes.h"
#include "store/KeyValueStore.h"

#include "GameTypes.h"
#include "game/mission/GameManager.h"

using namespace sky;

namespace {

void RegisterAll(TypeRegistry& types) { RegisterGameTypes(types); }

// Bit 9 alone, the layer that Mission1HasTheRootsAndTheCobra demands of every child of /Ground.
const std::uint32_t kGroundMask = 1u << 9;

// A box collider's world extents (the level places volumes unrotated, or turned about y by 180).
struct Box {
    glm::vec3 lo, hi;
    // Points on a face count as inside.
    bool Contains(glm::vec3 p) const { return glm::all(glm::greaterThanEqual(p, lo)) && glm::all(glm::lessThanEqual(p, hi)); }
};
// The half size is not rotated, so the box holds only for the placements named above: half a turn
// about y leaves the extents as they were, while a quarter turn would swap x and z.
Box WorldBox(const Collider& c) {
    glm::vec3 centre = c.gameObject().position() + c.gameObject().rotation() * c.center;
    // A mirrored object has a negative scale. Without abs a size of 4 at scale -1 would give a
    // half of -2, lo and hi would change places, and Contains would refuse every point.
    glm::vec3 half = c.size * glm::abs(c.gameObject().lossyScale()) * 0.5f;
    return {centre - half, centre + half};
}

// Appends to out without clearing it, the object's own components first and then those of each
// child in turn, down to the leaves.
template <class T> void Collect(GameObject* o, std::vector<T*>& out) {
    for (T* c : o->GetComponents<T>()) out.push_back(c);
    for (GameObject* k : o->children()) Collect(k, out);
}

// Gives each test an engine with the game's types and the map loader. Template tests call Make and
// need no physics; mission tests call LoadMission1, or set up their own PhysicsSystem, before they
// cast rays.
class LevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(SKYHOOK_ASSETS);
        RegisterAll(h.engine().types());
        MapLoader::Install(h.engine());
    }
    void TearDown() override {
        // The scene is cleared while the physics system still exists, and only then is the system
        // removed. physics is null in tests that load no mission.
        h.engine().Reset();
        if (physics) h.engine().RemoveSystem(physics.get());
    }
    // Creates a template unrotated at the given place. A failure is reported here but does not
    // stop the test, and the result is then null, so callers check it with ASSERT_NE before use.
    GameObject* Make(const std::string& name, glm::vec3 at = {0, 0, 0}) {
        auto made = h.engine().templates().Create(name, at, glm::quat(1, 0, 0, 0));
        EXPECT_EQ(made.message(), "") << name;
        GameObject* o = made ? *made : nullptr;
        return o;
    }
    // Mission 1 with its colliders in the physics world, ready for rays.
    bool LoadMission1() {
        // The system joins the engine before the level loads, so it is there when the level's
        // colliders are made.
        physics = std::make_unique<PhysicsSystem>();
        h.engine().AddSystem(physics.get());
        std::string err = h.engine().LoadSceneNow({3, "Mission1", "maps/Mission1.tmj"}).message();
        EXPECT_EQ(err, "");
        // Fatal gtest assertions need a void function, so this reports failure by its result, and
        // callers wrap the call in ASSERT_TRUE.
        if (!err.empty()) return false;
        h.PhysicsSteps(1);
        return true;
    }
    // Height of the first ground under x on the plane z = 0, looking down at most 200 units from
    // fromY. Callers that pass a height just above an object measure the ground it stands on, not
    // something higher up.
    float GroundBelow(float x, float fromY = 60.0f) {
        RaycastHit hit;
        // A miss gives -1000, far from any height expected, so the distance checks fail: a place
        // at y 3 would seem 1003 above the ground, where 1.5 is allowed.
        if (!Physics::Raycast({x, fromY, 0.0f}, {0, -1, 0}, hit, 200.0f, kGroundMask)) return -1000.0f;
        return hit.point.y;
    }
    // Gathers every collider on the object at path and below it, whether or not it is a trigger. A
    // path that finds nothing gives an empty list.
    std::vector<Collider*> TriggersUnder(const char* path) {
        std::vector<Collider*> out;
        if (GameObject* o = h.engine().Find(path)) Collect(o, out);
        return out;
    }

    test::Harness h;
    test::FreshProfile profile;
    // Initialised from profile, so it must stay declared after it.
    KeyValueStore* store = profile.store();
    // Declared last and so destroyed first, before the harness and its engine; TearDown must have
    // removed it from the engine by then.
    std::unique_ptr<PhysicsSystem> physics;
};

TEST_F(LevelTest, EveryRescueAndTaigaTemplateLoads) {
    // The lower bound keeps the test from passing on a folder that is empty or has lost its
    // templates, where the loop would check nothing.
    struct Folder { const char* name; int atLeast; };
    // Rescue: Soldier, Flare, SafeZone, Checkpoint and Base at least; the taiga: trees, ridges,
    // cabins, cliffs, ice, river and its four grounds.
    for (const Folder& f : {Folder{"Rescue", 5}, Folder{"Scenery/Taiga", 12}}) {
        int n = 0;
        for (auto& e : std::filesystem::directory_iterator(std::string(SKYHOOK_ASSETS) + "/templates/" + f.name)) {
            // Other files in the folder are passed over. The template's name is the folder and the
            // file name without its ending, as in Rescue/Soldier.
            if (e.path().extension() != ".json") continue;
            const std::string name = std::string(f.name) + "/" + e.path().stem().string();
            SCOPED_TRACE(name);
            GameObject* o = Make(name);
            ASSERT_NE(o, nullptr);
            h.engine().Destroy(o);
            h.Frames(1);
            ++n;
        }
        EXPECT_GE(n, f.atLeast) << f.name;
    }
}

TEST_F(LevelTest, SoldierHasBodyClipsHelmetAndFlare) {
    GameObject* s = Make("Rescue/Soldier");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->tag(), "Soldier");
    auto* body = s->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isKinematic) << "waiting soldiers stand on the ground by physics";
    auto* capsule = s->GetComponent<Collider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->shape, Collider::Shape::Capsule);
    EXPECT_EQ(capsule->direction, 1);
    EXPECT_FALSE(capsule->isTrigger);
    // The capsule's lowest point, which holds because it stands along y as checked above. A centre
    // at 0.9 with height 1.8 gives 0, so an object placed at ground height neither sinks in nor
    // floats.
    EXPECT_NEAR(capsule->center.y - capsule->height / 2, 0.0f, 0.05f) << "feet at the object's origin";

    auto* anim = s->GetComponent<Animation>();
    ASSERT_NE(anim, nullptr);
    for (const char* clip : {"run", "idle", "runToSafety", "wave", "sit", "stand", "pilot", "standHelp"})
        EXPECT_NE(anim->FindClip(clip), nullptr) << clip;
    auto* animator = s->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->HasParameter("rndvalue"));

    // The path is matched by name through the whole chain, so renaming any limb on the way breaks
    // this test.
    GameObject* helmet = s->Find("Model/Hips/Torso/Head/Helmet");
    ASSERT_NE(helmet, nullptr);
    EXPECT_NE(helmet->GetComponent<MeshRenderer>(), nullptr);

    GameObject* flare = s->FindChild("Flare");
    ASSERT_NE(flare, nullptr);
    EXPECT_EQ(flare->tag(), "Flare");
    std::vector<ParticleSystem*> fx;
    // Counts particle systems on the flare object itself as well as on its descendants.
    Collect(flare, fx);
    EXPECT_GE(fx.size(), 2u) << "burning flare and launch";
}

// Both soldiers are the one figure: same limbs, same clips, each starting its own way.
TEST_F(LevelTest, AmbientSoldierIsTheSameFigure) {
    GameObject* waiting = Make("Rescue/Soldier");
    GameObject* ambient = Make("Rescue/SoldierAmbient", {10, 0, 0});
    ASSERT_NE(waiting, nullptr);
    ASSERT_NE(ambient, nullptr);
    EXPECT_EQ(ambient->name(), "SoldierAmbient");
    EXPECT_EQ(ambient->GetComponent<Rigidbody>(), nullptr) << "ambient soldiers are scenery";
    for (const char* part : {"Model/Hips/Torso/Head/Helmet", "Model/Hips/Torso/ArmR/ElbowR", "Model/Hips/LegL/KneeL"}) {
        SCOPED_TRACE(part);
        ASSERT_NE(ambient->Find(part), nullptr);
        EXPECT_NE(ambient->Find(part)->GetComponent<MeshRenderer>(), nullptr);
    }
    auto* a = waiting->GetComponent<Animation>();
    auto* b = ambient->GetComponent<Animation>();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Each figure has both an Animation and an Animator, but only one of them is set to drive it
    // at the start: the waiting soldier's Animation plays by itself with the Animator off, and the
    // ambient one has it the other way round.
    EXPECT_EQ(a->clip, "idle");
    EXPECT_TRUE(a->playAutomatically);
    EXPECT_EQ(b->clip, "ambientIdle");
    EXPECT_FALSE(b->playAutomatically);
    for (const char* clip : {"ambientIdle", "ambientWave", "run", "sit"}) {
        EXPECT_NE(a->FindClip(clip), nullptr) << clip;
        EXPECT_NE(b->FindClip(clip), nullptr) << clip;
    }
    ASSERT_NE(waiting->GetComponent<Animator>(), nullptr);
    ASSERT_NE(ambient->GetComponent<Animator>(), nullptr);
    EXPECT_FALSE(waiting->GetComponent<Animator>()->enabled());
    EXPECT_TRUE(ambient->GetComponent<Animator>()->enabled());
}

// The clips the soldier code cross-fades to really move the limbs.
TEST_F(LevelTest, RunClipSwingsTheLegs) {
    GameObject* s = Make("Rescue/Soldier");
    ASSERT_NE(s, nullptr);
    auto* anim = s->GetComponent<Animation>();
    ASSERT_NE(anim, nullptr);
    GameObject* leg = s->Find("Model/Hips/LegL");
    ASSERT_NE(leg, nullptr);
    ASSERT_TRUE(anim->Play("run"));
    // Setting the time and sampling poses the limbs at once, so no frames have to run. The
    // rotation is copied into a before the second sample changes the leg.
    anim->SetNormalizedTime("run", 0.0f);
    anim->Sample();
    glm::quat a = leg->localRotation();
    anim->SetNormalizedTime("run", 0.5f);
    anim->Sample();
    glm::quat b = leg->localRotation();
    // q and -q are the same rotation, hence the abs. The dot product is the cosine of half the
    // angle between the poses, so staying below 0.95 means a turn of more than about 36 degrees
    // between the start and the middle of the clip.
    EXPECT_LT(std::abs(glm::dot(a, b)), 0.95f) << "the leg swings through a wide arc";
}

TEST_F(LevelTest, ZonesAreGroundedTriggersWithARunMarkerFirst) {
    for (const char* name : {"Rescue/SafeZone", "Rescue/Checkpoint"}) {
        SCOPED_TRACE(name);
        GameObject* z = Make(name);
        ASSERT_NE(z, nullptr);
        auto* c = z->GetComponent<Collider>();
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->isTrigger);
        EXPECT_EQ(c->shape, Collider::Shape::Box);
        // The zone was made at the origin, so y 0 stands for the ground in the checks below.
        Box b = WorldBox(*c);
        EXPECT_LE(b.lo.y, 0.05f) << "reaches the ground";
        EXPECT_GE(b.hi.x - b.lo.x, 12.0f) << "wide enough to land in";
        ASSERT_FALSE(z->children().empty());
        // The position in the list is part of the rule: the marker must be the first child, not
        // merely one of them.
        EXPECT_EQ(z->children().front()->name(), "RunMarker");
        std::vector<ParticleSystem*> fx;
        Collect(z, fx);
        EXPECT_FALSE(fx.empty()) << "smoke";
    }
    GameObject* cp = Make("Rescue/Checkpoint");
    ASSERT_NE(cp, nullptr);
    // The mission tests count checkpoints by this tag.
    EXPECT_EQ(cp->tag(), "Checkpoint");
}

TEST_F(LevelTest, BaseZoneEnclosesTheSpawn) {
    GameObject* base = Make("Rescue/Base");
    ASSERT_NE(base, nullptr);
    GameObject* zone = base->FindChild("safeZone");
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->tag(), "BaseZone");
    auto* c = zone->GetComponent<Collider>();
    ASSERT_NE(c, nullptr);
    // The base is made at the origin, so this is the same point, 1 above the origin, that the
    // mission tests look for in the loaded level.
    EXPECT_TRUE(WorldBox(*c).Contains({0, 1, 0}));
    GameObject* pole = base->FindChild("FlagPole");
    ASSERT_NE(pole, nullptr);
    auto* anim = pole->GetComponent<Animation>();
    ASSERT_NE(anim, nullptr);
    EXPECT_NE(anim->FindClip("wave"), nullptr);
}

TEST_F(LevelTest, Mission1HasTheRootsAndTheCobra) {
    ASSERT_TRUE(LoadMission1());
    Engine& e = h.engine();
    EXPECT_NE(e.Find("/GameRoot"), nullptr);
    EXPECT_NE(e.Find("/GameManager"), nullptr);
    GameObject* cam = e.Find("/Main Camera");
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->tag(), "MainCamera");
    GameObject* s = e.Find("/Storage");
    ASSERT_NE(s, nullptr);
    auto* storage = s->GetComponent<Storage>();
    ASSERT_NE(storage, nullptr);
    EXPECT_NE(storage->GetHelicopter(HelicopterInfo::eType::Cobra), nullptr);
    EXPECT_EQ(e.FindAllWithTag("BaseZone").size(), 1u);
    EXPECT_EQ(e.FindAllWithTag("Checkpoint").size(), 1u) << "one checkpoint below 450 units of width";
    GameObject* ground = e.Find("/Ground");
    ASSERT_NE(ground, nullptr);
    for (GameObject* g : ground->children()) {
        EXPECT_EQ(g->tag(), "Ground") << g->name();
        // GroundBelow casts against this layer only; a piece of ground on another one would be
        // missed by its rays.
        EXPECT_EQ(g->layer(), 9) << g->name();
        EXPECT_NE(g->GetComponent<GroundPolygon>(), nullptr) << g->name();
    }
}

// Six soldiers in at least three places, standing on the ground: the Cobra's cabin needs two trips.
TEST_F(LevelTest, Mission1SoldiersNeedTwoCobraTrips) {
    ASSERT_TRUE(LoadMission1());
    std::vector<GameObject*> soldiers = h.engine().FindAllWithTag("Soldier");
    ASSERT_EQ(soldiers.size(), 6u);
    // Built before the static lookup on the next line and kept alive to the end of the test.
    GameSettings tables;
    const HelicopterInfo* cobra = GameSettings::GetHelicopterInfo(HelicopterInfo::eType::Cobra);
    ASSERT_NE(cobra, nullptr);
    // With more soldiers than slots, one flight cannot carry them all.
    EXPECT_GT(static_cast<int>(soldiers.size()), cobra->Slots);
    std::vector<float> xs;
    for (GameObject* s : soldiers) {
        glm::vec3 p = s->position();
        // GroundBelow casts its rays at z 0, so a soldier off that plane would be measured against
        // the wrong spot.
        EXPECT_NEAR(p.z, 0.0f, 0.01f) << s->name();
        EXPECT_NEAR(GroundBelow(p.x, p.y + 1.0f), p.y, 0.15f) << s->name() << " stands on the ground";
        EXPECT_GT(p.x, 25.0f) << s->name() << " is out in the field, not at base";
        xs.push_back(p.x);
    }
    // The gaps below are taken between neighbours, which needs the positions in order from left to
    // right.
    std::sort(xs.begin(), xs.end());
    int places = 1;
    // A gap of more than 30 starts a new place, and the comparison adds 1 or 0. Soldiers at 40,
    // 45, 90, 95, 140 and 150 have gaps of 5, 45, 5, 45 and 10, which makes 1 + 2 = 3 places.
    for (size_t i = 1; i < xs.size(); ++i) places += xs[i] - xs[i - 1] > 30.0f;
    EXPECT_GE(places, 3);
}

TEST_F(LevelTest, Mission1EndsAtBordersAndCrestsStayLow) {
    ASSERT_TRUE(LoadMission1());
    GameObject* left = h.engine().Find("/Borders/Left");
    GameObject* right = h.engine().Find("/Borders/Right");
    ASSERT_TRUE(left && right);
    auto* lc = left->GetComponent<Collider>();
    auto* rc = right->GetComponent<Collider>();
    ASSERT_TRUE(lc && rc);
    // The inner faces of the two borders: the right side of the left one and the left side of the
    // right one. The space between them is the width of the mission, so with faces at -20 and 330
    // it is 350.
    const float x0 = WorldBox(*lc).hi.x, x1 = WorldBox(*rc).lo.x;
    EXPECT_LT(x0, -5.0f);
    EXPECT_NEAR(x1 - x0, 350.0f, 15.0f) << "mission 1 is 350 wide";

    // Base zone around the spawn.
    GameObject* zone = h.engine().FindWithTag("BaseZone");
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->name(), "safeZone");
    EXPECT_TRUE(WorldBox(*zone->GetComponent<Collider>()).Contains({0, 1, 0}));

    // Everything between the base and the farthest soldier, tree crowns included, stays at or
    // below y 15; the water lies below the banks, so flying over it never touches it.
    float far = 0;
    for (GameObject* s : h.engine().FindAllWithTag("Soldier")) far = std::max(far, s->position().x);
    // The helicopter's enemy sensors are no scenery.
    const std::uint32_t scenery = Physics::kDefaultRaycastLayers & ~(1u << Layers::FromName("DynamicEnemy"));
    // Samples every half unit, from just inside the left border to 5 past the farthest soldier;
    // the land beyond that is not held to the height limit.
    for (float x = x0 + 1; x <= far + 5; x += 0.5f) {
        RaycastHit hit;
        // A miss ends the test at once, since the next line reads hit. It also means that there
        // must be something under every sampled x.
        ASSERT_TRUE(Physics::Raycast({x, 60, 0}, {0, -1, 0}, hit, 200.0f, scenery, true)) << x;
        EXPECT_LE(hit.point.y, 15.0f) << "at x " << x << ": " << hit.collider->gameObject().path();
    }
    GameObject* water = h.engine().Find("/Water");
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->layer(), Layers::FromName("Water"));
    auto* wc = water->GetComponent<Collider>();
    ASSERT_NE(wc, nullptr);
    EXPECT_TRUE(wc->isTrigger);
    EXPECT_LT(WorldBox(*wc).hi.y, -0.5f);
}

TEST_F(LevelTest, Mission1DogtagsAreReachable) {
    ASSERT_TRUE(LoadMission1());
    std::vector<GameObject*> places;
    auto* gm = h.engine().Find("/GameManager")->GetComponent<GameManager>();
    ASSERT_NE(gm, nullptr);
    // The order is kept, because a dogtag's placeIndex is used further down to look up its place
    // in this list.
    for (auto& r : gm->dogtagPlaces) places.push_back(r.get());
    EXPECT_GE(places.size(), 6u);
    EXPECT_LE(places.size(), 8u);
    std::vector<Box> forbidden;
    for (Collider* c : TriggersUnder("/Trees")) forbidden.push_back(WorldBox(*c));
    for (Collider* c : TriggersUnder("/Water")) {
        Box b = WorldBox(*c);
        // Only the top is raised; the sides and the bottom stay those of the water's own collider.
        b.hi.y = 2.0f;  // above the water, too: a dogtag there would dip the helicopter in
        forbidden.push_back(b);
    }
    for (GameObject* p : places) {
        ASSERT_NE(p, nullptr);
        glm::vec3 at = p->position();
        EXPECT_NEAR(at.z, 0.0f, 0.01f) << p->name();
        // The ray starts a little above the place, so one sunk slightly into the ground is still
        // caught: with the place at 2.0 and the ground at 2.3 the ray starts at 2.5 and finds 2.3,
        // and the next check fails.
        float g = GroundBelow(at.x, at.y + 0.5f);
        EXPECT_GE(at.y, g) << p->name() << " above the ground";
        EXPECT_LE(at.y - g, 1.5f) << p->name() << " within reach of a landing helicopter";
        for (const Box& b : forbidden) EXPECT_FALSE(b.Contains(at)) << p->name() << " in water or a tree";
    }

    // Once the mission starts a new player finds five of them, each at its own place.
    h.Frames(1);
    // Looked up only after a frame has run. There are at least six places and five tags, so at
    // least one place stays empty.
    const std::vector<Dogtag*> lying = h.engine().FindObjectsOfType<Dogtag>();
    EXPECT_EQ(lying.size(), 5u);
    for (const Dogtag* d : lying) {
        EXPECT_EQ(d->levelIndex, gm->mission.Level);
        // Fatal, because the next line uses the index on places.
        ASSERT_LT(d->placeIndex, static_cast<int>(places.size()));
        EXPECT_EQ(d->gameObject().parent(), places[d->placeIndex]);
        EXPECT_NE(d->gameObject().GetComponent<Collider>(), nullptr) << "a tag the helicopter can touch";
    }
}

// The campaign's rules for the authored missions: the base around the spawn, the width and
// checkpoints of the brief, the objective's count, dogtag places a landing helicopter reaches
// and soldiers on the ground.
TEST_F(LevelTest, AuthoredMissionsKeepTheCampaignRules) {
    // index is the scene's index, which in these cases is the mission's number plus 2. units
    // counts jeeps and tanks together, and a 0 demands that there are none.
    struct Case { int index; const char* name; float width; std::size_t checkpoints, soldiers, units; };
    for (const Case& k : {Case{4, "Mission2", 450, 2, 9, 0}, Case{6, "Mission4", 550, 2, 0, 5}, Case{28, "Mission26", 700, 3, 0, 0},
                          Case{29, "Mission27", 450, 2, 0, 1}, Case{30, "Mission28", 450, 2, 0, 1},
                          Case{31, "Mission29", 450, 2, 12, 1}, Case{32, "Mission30", 400, 1, 0, 2},
                          Case{39, "Mission37", 450, 2, 8, 1}}) {
        SCOPED_TRACE(k.name);
        // The last round's objects are cleared before the assignment below destroys the physics
        // system they were loaded with.
        h.engine().Reset();
        physics = std::make_unique<PhysicsSystem>();
        h.engine().AddSystem(physics.get());
        ASSERT_EQ(h.engine().LoadSceneNow({k.index, k.name, std::string("maps/") + k.name + ".tmj"}).message(), "");
        h.PhysicsSteps(1);
        Engine& e = h.engine();
        GameObject* zone = e.FindWithTag("BaseZone");
        ASSERT_NE(zone, nullptr);
        EXPECT_TRUE(WorldBox(*zone->GetComponent<Collider>()).Contains({0, 1, 0}));
        // The count is exact, so adding or removing a checkpoint in a map means changing its case
        // above.
        EXPECT_EQ(e.FindAllWithTag("Checkpoint").size(), k.checkpoints);
        const float x0 = WorldBox(*e.Find("/Borders/Left")->GetComponent<Collider>()).hi.x;
        const float x1 = WorldBox(*e.Find("/Borders/Right")->GetComponent<Collider>()).lo.x;
        EXPECT_NEAR(x1 - x0, k.width, 15.0f);
        const std::vector<GameObject*> soldiers = e.FindAllWithTag("Soldier");
        EXPECT_EQ(soldiers.size(), k.soldiers);
        for (GameObject* s : soldiers)
            EXPECT_NEAR(GroundBelow(s->position().x, s->position().y + 1.0f), s->position().y, 0.15f) << s->name();
        std::size_t units = e.FindAllWithTag("Jeep").size() + e.FindAllWithTag("Tank").size();
        EXPECT_EQ(units, k.units);

        auto* gm = e.Find("/GameManager")->GetComponent<GameManager>();
        ASSERT_NE(gm, nullptr);
        EXPECT_GE(gm->dogtagPlaces.size(), 6u);
        EXPECT_LE(gm->dogtagPlaces.size(), 8u);
        std::vector<Box> trees;
        for (Collider* c : TriggersUnder("/Trees")) trees.push_back(WorldBox(*c));
        for (auto& r : gm->dogtagPlaces) {
            ASSERT_TRUE(r);
            const glm::vec3 at = r->position();
            const float g = GroundBelow(at.x, at.y + 0.5f);
            EXPECT_GE(at.y, g) << r->name();
            EXPECT_LE(at.y - g, 1.5f) << r->name() << " within reach of a landing helicopter";
            // A place must lie strictly between the inner faces of the borders, where the
            // helicopter can get to it.
            EXPECT_GT(at.x, x0) << r->name();
            EXPECT_LT(at.x, x1) << r->name();
            for (const Box& b : trees) EXPECT_FALSE(b.Contains(at)) << r->name() << " in a tree";
        }
        // The next round replaces this system, so the engine must let go of it first. When a fatal
        // check leaves the loop early, TearDown removes it instead.
        h.engine().RemoveSystem(physics.get());
    }
}

}  // namespace

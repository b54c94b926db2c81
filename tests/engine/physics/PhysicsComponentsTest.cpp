/*
 * Runs the physics components inside the real engine: objects are created on the Engine singleton,
 * Frame advances them, and results are read from their transforms, callbacks and Physics queries.
 * The fixture sets the fixed step before it creates the PhysicsSystem, and on the way out resets
 * the engine while that system still exists. Steps(n) passes frames exactly one fixed step long,
 * so n frames give n physics steps. Shape fields are set while an object is inactive, or followed
 * by Rebuild, because a collider already in the world doesn't pick them up by itself.
 */
#include <gtest/gtest.h>

#include "core/Engine.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "log/Log.h"
#include "physics/Collider.h"
#include "physics/Contact.h"
#include "physics/FixedJoint.h"
#include "physics/GroundPolygon.h"
#include "physics/Physics.h"
#include "physics/PhysicsSystem.h"
#include "physics/RegisterPhysicsTypes.h"
#include "physics/Rigidbody.h"

namespace sky {
namespace {

constexpr float kStep = 0.02f;

// Counts the physics hooks an object receives; an optional reaction runs on contact enter.
struct Hits : Component {
    int contactEnter = 0, contactStay = 0, contactExit = 0;
    int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
    std::vector<std::string> others;
    std::function<void(const Contact&)> onEnter;
    void OnContactEnter(const Contact& c) override {
        ++contactEnter;
        // The name is taken before onEnter runs, since that reaction may destroy or disable the
        // other object.
        others.push_back(c.gameObject->name());
        if (onEnter) onEnter(c);
    }
    void OnContactStay(const Contact&) override { ++contactStay; }
    void OnContactExit(const Contact&) override { ++contactExit; }
    void OnTriggerEnter(Collider& o) override {
        ++triggerEnter;
        others.push_back(o.gameObject().name());
    }
    void OnTriggerStay(Collider&) override { ++triggerStay; }
    void OnTriggerExit(Collider&) override { ++triggerExit; }
};

class PhysicsComponents : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Instance().Reset();
        Time::Reset();
        Time::SetFixedDeltaTime(kStep);
        system_ = std::make_unique<PhysicsSystem>();
        RegisterPhysicsTypes(Engine::Instance().types());
    }
    void TearDown() override {
        // The components go first, while the system they are registered with is still there.
        Engine::Instance().Reset();
        system_.reset();
    }
    Engine& engine() { return Engine::Instance(); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine().Frame(kStep);
    }
    // The top is flat at y = 0 for x from -20 to -5 and from 5 to 20, with a peak of 3 at x = 0.
    // Tests drop things at x = -10 to land on the flat part. Layer 9 is the bit the raycasts
    // select with 1u << 9.
    GameObject* Ground(glm::vec3 at = glm::vec3(0.0f)) {
        GameObject* g = engine().CreateObject("ground");
        g->SetLayer(9);
        g->SetPosition(at);
        g->SetActive(false);  // fields first, then into the world
        auto* poly = g->AddComponent<GroundPolygon>();
        poly->outline = {{-20, -2}, {20, -2}, {20, 0}, {5, 0}, {0, 3}, {-5, 0}, {-20, 0}};
        g->SetActive(true);
        return g;
    }
    // Body and collider keep their default settings: a box one unit high, so it rests with its
    // centre at 0.5.
    GameObject* Box(const char* name, glm::vec3 at, GameObject* parent = nullptr) {
        GameObject* o = engine().CreateObject(name, parent);
        o->SetPosition(at);
        o->AddComponent<Rigidbody>();
        o->AddComponent<Collider>();
        return o;
    }
    std::unique_ptr<PhysicsSystem> system_;
};

TEST_F(PhysicsComponents, DroppedBoxRestsOnGroundSleepsAndCarriesItsObject) {
    Ground();
    GameObject* box = Box("box", {-10, 4, 0});
    // 400 steps are 8 seconds, enough to fall, settle and then lie still until the body goes to
    // sleep.
    Steps(400);
    auto* rb = box->GetComponent<Rigidbody>();
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_NEAR(box->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(box->position().x, -10.0f, 0.05f);
}

TEST_F(PhysicsComponents, WeightCancellingForceEachStepHoldsTheBody) {
    struct Lift : Component {
        void OnPhysicsStep() override {
            auto* rb = gameObject().GetComponent<Rigidbody>();
            // A force acts for one step only, so it has to be added again in each OnPhysicsStep.
            // Reading the mass here keeps it equal to the weight after SetMass(1200).
            rb->AddForce(glm::vec3(0, 9.81f * rb->mass, 0));
        }
    };
    GameObject* heli = Box("heli", {0, 50, 0});
    heli->GetComponent<Rigidbody>()->SetMass(1200);
    heli->AddComponent<Lift>();
    Steps(100);
    EXPECT_NEAR(heli->position().y, 50.0f, 1e-3f);
}

TEST_F(PhysicsComponents, TriggerReachesBothSidesAndTheBodyAboveAChildCollider) {
    GameObject* zone = engine().CreateObject("zone");
    auto* zc = zone->AddComponent<Collider>();
    zc->isTrigger = true;
    zc->size = {4, 4, 4};
    zc->Rebuild();  // size changed after it joined the world
    auto* zoneHits = zone->AddComponent<Hits>();

    GameObject* heli = engine().CreateObject("heli");
    heli->SetPosition({-10, 0, 0});
    auto* rb = heli->AddComponent<Rigidbody>();
    // Without gravity the body flies straight along x through the zone.
    rb->SetUseGravity(false);
    auto* heliHits = heli->AddComponent<Hits>();
    GameObject* skid = engine().CreateObject("skid", heli);
    // The collider sits on the child and the Rigidbody on the parent, so one overlap has to reach
    // both objects.
    skid->AddComponent<Collider>();
    auto* skidHits = skid->AddComponent<Hits>();
    rb->SetVelocity({20, 0, 0});

    // 60 steps at 20 units a second cover 24 units, from x = -10 to 14. The zone reaches 2 units
    // out and the box half a unit, so they overlap from -2.5 to 2.5, or about 12 steps.
    Steps(60);
    for (Hits* h : {zoneHits, heliHits, skidHits}) {
        EXPECT_EQ(h->triggerEnter, 1);
        EXPECT_EQ(h->triggerExit, 1);
        EXPECT_GT(h->triggerStay, 3);
    }
    // The zone is told about the collider's own object, not about the body above it.
    EXPECT_EQ(zoneHits->others, std::vector<std::string>{"skid"});
    EXPECT_EQ(heliHits->others, std::vector<std::string>{"zone"});
}

TEST_F(PhysicsComponents, ContactCallbackMayDestroyOrDisableTheOther) {
    for (bool disable : {false, true}) {
        // Both rounds run in one test, so the objects of the first have to go before the second
        // builds its own.
        engine().Reset();
        GameObject* ground = Ground();
        auto* groundHits = ground->AddComponent<Hits>();
        GameObject* coin = Box("coin", {-10, 1, 0});
        auto* hits = coin->AddComponent<Hits>();
        hits->onEnter = [&, disable](const Contact& c) {
            if (disable)
                c.gameObject->SetActive(false);
            else
                engine().Destroy(c.gameObject);
        };
        // The coin starts half a unit above the ground and lands after about 16 of the 80 steps.
        // The remaining time, about 1.3 seconds, lets it fall some 8 units once the ground is
        // gone.
        Steps(80);
        EXPECT_EQ(hits->contactEnter, 1) << disable;
        EXPECT_EQ(hits->contactExit, 0) << "the pair went with the ground";
        EXPECT_LT(coin->position().y, -5.0f) << "nothing left to land on";
        if (disable) {
            // Either side may be told of the contact first. If the coin is, it disables the ground
            // before the ground has heard anything, so both 0 and 1 are right.
            EXPECT_LE(groundHits->contactEnter, 1);
            EXPECT_EQ(groundHits->contactStay, 0) << "a disabled collider hears nothing more";
        }
    }
}

TEST_F(PhysicsComponents, RaycastWithGroundMaskFindsRoofAndNamesComponents) {
    Ground();
    GameObject* roof = Ground({0, 20, 0});
    GameObject* crate = Box("crate", {-10, 10, 0});
    // Kinematic, so that it stays at y = 10 and gravity doesn't pull it away.
    crate->GetComponent<Rigidbody>()->SetKinematic(true);

    RaycastHit hit;
    // The crate hangs between the ray's start and the roof but is not on layer 9. The roof object
    // is at y = 20 and its outline starts 2 below that, hence the hit at 18.
    ASSERT_TRUE(Physics::Raycast({-10, 1, 0}, {0, 1, 0}, hit, Physics::kInfinity, 1u << 9));
    EXPECT_EQ(&hit.collider->gameObject(), roof);
    EXPECT_NEAR(hit.point.y, 18.0f, 1e-3f);
    EXPECT_EQ(hit.rigidbody, nullptr);

    // With no mask the nearest collider wins, and the crate's underside is at 9.5.
    ASSERT_TRUE(Physics::Raycast({-10, 1, 0}, {0, 1, 0}, hit));
    EXPECT_EQ(hit.rigidbody, crate->GetComponent<Rigidbody>());

    const auto near = Physics::OverlapSphere({-10, 10, 0}, 1.0f);
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(&near[0]->gameObject(), crate);
}

TEST_F(PhysicsComponents, MovedStaticColliderAndLayerChangeReachTheWorld) {
    GameObject* wall = engine().CreateObject("wall");
    wall->AddComponent<Collider>();
    wall->SetPosition({5, 0, 0});
    // The collider was added at the origin and moved afterwards; the step carries the new place
    // into the physics world.
    Steps(1);
    EXPECT_TRUE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, 20.0f));
    wall->SetLayer(9);
    Steps(1);
    EXPECT_FALSE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, 20.0f, 1u << 0));
    EXPECT_TRUE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, 20.0f, 1u << 9));
}

TEST_F(PhysicsComponents, ReparentedColliderJoinsTheNewBody) {
    GameObject* a = Box("a", {0, 0, 0});
    GameObject* b = Box("b", {10, 0, 0});
    a->GetComponent<Rigidbody>()->SetUseGravity(false);
    b->GetComponent<Rigidbody>()->SetUseGravity(false);
    GameObject* part = engine().CreateObject("part", a);
    part->SetLocalPosition({2, 0, 0});
    auto* col = part->AddComponent<Collider>();
    // The collider joins the nearest Rigidbody above it, although its own object has none.
    EXPECT_EQ(col->attachedRigidbody(), a->GetComponent<Rigidbody>());
    // Two boxes of equal size share the mass equally, so the centre lies at (0 + 2) / 2 = 1.
    EXPECT_NEAR(a->GetComponent<Rigidbody>()->GetCenterOfMass().x, 1.0f, 1e-4f);

    part->SetParent(b);
    EXPECT_EQ(col->attachedRigidbody(), b->GetComponent<Rigidbody>());
    EXPECT_NEAR(a->GetComponent<Rigidbody>()->GetCenterOfMass().x, 0.0f, 1e-4f);
    // It kept its world place, 8 units left of b: halfway between it and b's own box.
    EXPECT_NEAR(b->GetComponent<Rigidbody>()->GetCenterOfMass().x, -4.0f, 1e-4f);

    part->SetParent(nullptr);
    EXPECT_EQ(col->attachedRigidbody(), nullptr);
    // Deactivating the object takes both its body and its collider out of the world.
    a->SetActive(false);
    EXPECT_FALSE(a->GetComponent<Rigidbody>()->inWorld());
    EXPECT_FALSE(a->GetComponent<Collider>()->inWorld());
}

TEST_F(PhysicsComponents, FixedJointHoldsCrateUnderHook) {
    GameObject* hook = Box("hook", {0, 10, 0});
    hook->GetComponent<Rigidbody>()->SetKinematic(true);
    GameObject* crate = Box("crate", {0, 8.5f, 0});
    crate->GetComponent<Rigidbody>()->SetMass(40);
    auto* joint = crate->AddComponent<FixedJoint>();
    // The joint keeps the offset the two bodies have when they are connected, here 1.5 units
    // straight down.
    joint->SetConnectedBody(hook->GetComponent<Rigidbody>());
    ASSERT_TRUE(joint->connected());
    for (int i = 0; i < 100; ++i) {
        // The hook moves 0.05 units a step, or 2.5 a second, and the crate has to follow through
        // the joint alone.
        hook->SetPosition({i * 0.05f, 10, 0});
        Steps(1);
    }
    EXPECT_NEAR(glm::length(crate->position() - hook->position() - glm::vec3(0, -1.5f, 0)), 0.0f, 0.1f);
    crate->GetComponent<FixedJoint>()->SetEnabled(false);
    // 60 steps are 1.2 seconds, a fall of about 7 units from 8.5.
    Steps(60);
    EXPECT_LT(crate->position().y, 6.0f) << "released, it falls";
}

TEST_F(PhysicsComponents, InterpolatedBodyIsDrawnBetweenSteps) {
    GameObject* ball = Box("ball", {0, 0, 0});
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetInterpolate(true);
    rb->SetVelocity({1, 0, 0});
    engine().Frame(kStep);     // one step: 0 -> 0.02
    engine().Frame(kStep / 2);  // no step, half way to the next
    // The object is drawn halfway between the last two steps, 0 and 0.02, while the body itself is
    // already at 0.02.
    EXPECT_NEAR(ball->position().x, 0.01f, 1e-4f);
    EXPECT_NEAR(rb->position().x, 0.02f, 1e-4f);
    engine().Frame(kStep / 2);
    // If the drawn position were written back to the body, this step would start from 0.01 and end
    // at 0.03.
    EXPECT_NEAR(rb->position().x, 0.04f, 1e-4f) << "drawing did not drag the body back";
}

TEST_F(PhysicsComponents, SceneDataBuildsBodiesAndRejectsBadShapesByName) {
    ASSERT_EQ(engine().LoadSceneFromText(R"({"name": "T", "objects": [
        {"name": "ground", "layer": "Ground", "components": [
            {"type": "GroundPolygon", "points": [[-20, -1], [20, -1], [20, 0], [-20, 0]], "depth": 10}]},
        {"name": "crate", "position": [0, 3, 0], "components": [
            {"type": "Rigidbody", "mass": 5, "drag": 0.5, "constraints": ["FreezePositionZ", "FreezeRotationX"]},
            {"type": "Collider", "shape": "Box", "size": [1, 1, 1], "center": [0, 0, 0], "isTrigger": false}]}
    ]})", "test.json").message(), "");
    Steps(200);
    GameObject* crate = engine().Find("/crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_NEAR(crate->position().y, 0.5f, 0.05f);
    // The list of names in the scene is combined into one bit mask.
    EXPECT_EQ(crate->GetComponent<Rigidbody>()->constraints, unsigned(FreezePositionZ | FreezeRotationX));

    // The fragment is a word the error must contain, so that it says which value was refused.
    struct Case {
        const char* component;
        const char* fragment;
    };
    const Case cases[] = {
        {R"({"type": "GroundPolygon", "points": [[0, 0], [2, 2], [2, 0], [0, 1]]})", "cross"},
        {R"({"type": "GroundPolygon", "points": [[0, 0], [1, 0], [1, 1]], "depth": -1})", "depth"},
        {R"({"type": "Collider", "shape": "Blob"})", "Blob"},
        {R"({"type": "Collider", "size": [1, 0, 1]})", "size"},
        {R"({"type": "Rigidbody", "mass": 0})", "mass"},
        {R"({"type": "Rigidbody", "constraints": ["FreezeTime"]})", "FreezeTime"},
    };
    for (const Case& c : cases) {
        const std::string scene = std::string(R"({"objects": [{"name": "bad", "components": [)") + c.component + "]}]}";
        const std::string error = engine().LoadSceneFromText(scene, "bad.json").message();
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
        EXPECT_NE(error.find("bad"), std::string::npos) << "names the object: " << error;
    }
}

}  // namespace
}  // namespace sky

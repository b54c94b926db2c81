/*
 * Drives PhysicsWorld by itself, without engine or game objects. Each test makes its own world,
 * fills it from description structs through the small helpers, calls Step by hand and then reads
 * poses, velocities, events or query results. The event lists belong to the latest Step, so tests
 * that count events read them after each one. Expected values are worked out from simple
 * mechanics, and gravity is switched off where it would blur them.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "log/Log.h"
#include "physics/PhysicsWorld.h"

namespace sky {
namespace {

constexpr float kStep = 0.02f;

// The position is relative to the body when the collider is created on one, and a world position
// when it is created without.
ColliderDesc Box(glm::vec3 size, glm::vec3 at = glm::vec3(0.0f), int layer = 0) {
    ColliderDesc d;
    d.shape.kind = ShapeKind::Box;
    d.shape.size = size;
    d.pose.position = at;
    d.layer = layer;
    return d;
}

ColliderDesc Sphere(float r, glm::vec3 at = glm::vec3(0.0f)) {
    ColliderDesc d;
    d.shape.kind = ShapeKind::Sphere;
    d.shape.radius = r;
    d.pose.position = at;
    return d;
}

// The outline lies in the xy plane and depth gives it thickness along z. The default layer is the
// one that queries with a ground mask look for.
ColliderDesc Ground(std::vector<glm::vec2> outline, float depth = 10.0f, int layer = CollisionLayers::kGround) {
    ColliderDesc d;
    d.shape.kind = ShapeKind::Polygon;
    d.shape.polygon = std::move(outline);
    d.shape.depth = depth;
    d.layer = layer;
    return d;
}

// A bumpy, concave strip of terrain whose top lies at y = 0 around x = 0.
std::vector<glm::vec2> Terrain() { return {{-50, -5}, {50, -5}, {50, 0}, {20, 0}, {15, 8}, {10, 0}, {-50, 0}}; }

// Angular drag is zero so that tests can compare spin with exact values. The body exists first
// because the collider needs its id; the mass is the body's, whatever the size of the box.
BodyId DynamicBox(PhysicsWorld& w, glm::vec3 at, float mass = 1.0f, glm::vec3 size = glm::vec3(1.0f)) {
    BodyDesc b;
    b.pose.position = at;
    b.mass = mass;
    b.angularDrag = 0;
    BodyId id = w.CreateBody(b);
    w.CreateCollider(Box(size), id);
    return id;
}

void StepMany(PhysicsWorld& w, int steps, float dt = kStep) {
    for (int i = 0; i < steps; ++i) w.Step(dt);
}

TEST(PhysicsWorldBodies, DroppedBoxComesToRestOnConcaveGroundAndSleeps) {
    PhysicsWorld w;
    w.CreateCollider(Ground(Terrain()));
    BodyId box = DynamicBox(w, {0, 3, 0});
    // The cap of 1000 steps, 20 seconds, ends the loop if the box never falls asleep.
    int steps = 0;
    while (!w.IsSleeping(box) && steps < 1000) w.Step(kStep), ++steps;
    EXPECT_TRUE(w.IsSleeping(box)) << "after " << steps << " steps";
    EXPECT_NEAR(w.BodyPose(box).position.y, 0.5f, 0.05f);
    EXPECT_NEAR(glm::length(w.Velocity(box)), 0.0f, 1e-3f);
}

TEST(PhysicsWorldBodies, UpwardForceOfWeightHoldsStill) {
    for (float mass : {0.5f, 1.0f, 250.0f}) {
        PhysicsWorld w;
        BodyId b = DynamicBox(w, {0, 10, 0}, mass);
        for (int i = 0; i < 100; ++i) {
            // Forces are used up by a step, so this one is added before each Step. It scales with
            // the mass, so the three bodies should hang equally still.
            w.AddForce(b, glm::vec3(0, 9.81f * mass, 0));
            w.Step(kStep);
        }
        EXPECT_NEAR(w.BodyPose(b).position.y, 10.0f, 1e-3f) << "mass " << mass;
        EXPECT_NEAR(w.Velocity(b).y, 0.0f, 1e-4f) << "mass " << mass;
    }
}

TEST(PhysicsWorldBodies, ForceModesChangeVelocityAsDocumented) {
    // Impulse and VelocityChange alter the velocity at once; Force and Acceleration need a step to
    // act. Only Impulse and Force divide by the mass. For 10 units on mass 4 this gives 2.5 and 10
    // at once, and 0.05 and 0.2 after one step of 0.02.
    struct Case {
        ForceMode mode;
        bool stepped;
        float expectedDv;  // for 10 units on a body of mass 4, one 0.02 step where stepped
    };
    const Case cases[] = {
        {ForceMode::Impulse, false, 10.0f / 4.0f},
        {ForceMode::VelocityChange, false, 10.0f},
        {ForceMode::Force, true, 10.0f / 4.0f * kStep},
        {ForceMode::Acceleration, true, 10.0f * kStep},
    };
    for (const Case& c : cases) {
        PhysicsWorld w;
        w.SetGravity(glm::vec3(0.0f));
        BodyId b = DynamicBox(w, {0, 0, 0}, 4.0f);
        w.AddForce(b, {10, 0, 0}, c.mode);
        if (c.stepped) w.Step(kStep);
        EXPECT_NEAR(w.Velocity(b).x, c.expectedDv, 1e-5f) << int(c.mode);
    }
}

TEST(PhysicsWorldBodies, ForceAtOffsetPointAlsoTurns) {
    PhysicsWorld w;
    w.SetGravity(glm::vec3(0.0f));
    BodyId b = DynamicBox(w, {0, 0, 0}, 1.0f);
    // The push acts one unit to the right of the centre, so (1, 0, 0) x (0, 1, 0) gives a turning
    // impulse of 1 about z.
    w.AddForceAtPosition(b, {0, 1, 0}, {1, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(w.Velocity(b).y, 1.0f, 1e-5f);
    // Unit cube: I = m/6; torque impulse 1 about +z.
    EXPECT_NEAR(w.AngularVelocity(b).z, 6.0f, 1e-3f);
}

TEST(PhysicsWorldBodies, DragDividesVelocityEachStepByOnePlusDragTimesStep) {
    struct Case {
        float drag, dt;
    };
    // Drag and step length vary separately, so a formula that ignores the step length would fail
    // on the second case.
    for (Case c : {Case{1.0f, 0.02f}, Case{1.0f, 0.01f}, Case{5.0f, 0.02f}}) {
        PhysicsWorld w;
        w.SetGravity(glm::vec3(0.0f));
        BodyId b = DynamicBox(w, {0, 0, 0});
        w.SetDrag(b, c.drag);
        w.SetAngularDrag(b, c.drag);
        w.SetVelocity(b, {10, 0, 0});
        w.SetAngularVelocity(b, {0, 0, 2});
        float v = 10.0f, spin = 2.0f;
        for (int i = 0; i < 5; ++i) {
            w.Step(c.dt);
            // For drag 1 and a step of 0.02 the velocity goes 10, 9.804, 9.612 and so on, each
            // divided by 1.02. Drag 5 divides by 1.1 instead.
            v /= 1.0f + c.drag * c.dt;
            spin /= 1.0f + c.drag * c.dt;
            EXPECT_NEAR(w.Velocity(b).x, v, 1e-4f) << "drag " << c.drag << " dt " << c.dt << " step " << i;
            EXPECT_NEAR(w.AngularVelocity(b).z, spin, 1e-4f);
        }
    }
}

TEST(PhysicsWorldBodies, SleepWakeAndKinematic) {
    PhysicsWorld w;
    BodyId b = DynamicBox(w, {0, 10, 0});
    // Nothing supports the body here. While asleep it must hang in the air, as gravity alone
    // doesn't wake it.
    w.Sleep(b);
    StepMany(w, 10);
    EXPECT_TRUE(w.IsSleeping(b));
    EXPECT_FLOAT_EQ(w.BodyPose(b).position.y, 10.0f);
    w.AddForce(b, {0, 1, 0});  // a push wakes it
    EXPECT_FALSE(w.IsSleeping(b));
    StepMany(w, 10);
    EXPECT_LT(w.BodyPose(b).position.y, 10.0f);

    w.SetKinematic(b, true);
    const float y = w.BodyPose(b).position.y;
    // A kinematic body ignores gravity and keeps its height.
    StepMany(w, 10);
    EXPECT_FLOAT_EQ(w.BodyPose(b).position.y, y);
    // The new pose is one unit away and is reached within one step, so the reported speed is 1 /
    // 0.02 = 50.
    w.SetBodyPose(b, {{1, y, 0}, glm::quat(1, 0, 0, 0)});
    w.Step(kStep);
    EXPECT_NEAR(w.Velocity(b).x, 1.0f / kStep, 1e-2f) << "a moved kinematic body reports its speed";
}

TEST(PhysicsWorldBodies, FrozenAxesDoNotMove) {
    PhysicsWorld w;
    w.SetGravity(glm::vec3(0.0f));
    BodyDesc d;
    d.constraints = FreezePositionX | FreezeRotation;
    BodyId b = w.CreateBody(d);
    w.CreateCollider(Box({1, 1, 1}), b);
    // The push is equally strong along x and y, so x staying at 0 while y moves shows that the
    // freeze works per axis.
    w.AddForceAtPosition(b, {5, 5, 0}, {0.5f, 0.5f, 0}, ForceMode::Impulse);
    StepMany(w, 10);
    EXPECT_FLOAT_EQ(w.BodyPose(b).position.x, 0.0f);
    EXPECT_GT(w.BodyPose(b).position.y, 0.5f);
    EXPECT_NEAR(glm::length(w.AngularVelocity(b)), 0.0f, 1e-6f);
}

TEST(PhysicsWorldMass, CentreOfMassAndInertiaComeFromColliders) {
    PhysicsWorld w;
    BodyDesc d;
    d.mass = 3.0f;
    BodyId b = w.CreateBody(d);
    w.CreateCollider(Box({1, 1, 1}, {-1, 0, 0}), b);
    w.CreateCollider(Box({2, 1, 1}, {2, 0, 0}), b);  // twice the volume, twice the mass
    // The total mass of 3 is shared by volume, 1 and 2, so the centre is (-1 + 4) / 3 = 1.
    EXPECT_NEAR(w.CenterOfMass(b).x, (1.0f * -1 + 2.0f * 2) / 3.0f, 1e-5f);

    // One box alone: the textbook moments m/12 (b² + c²).
    BodyDesc one;
    // A mass of 12 cancels the division by 12, which leaves 13, 10 and 5 for sides 1, 2 and 3.
    one.mass = 12.0f;
    BodyId single = w.CreateBody(one);
    // The box sits 5 units above the pivot. The moments are taken about the centre of mass, so
    // this offset must not show up in them.
    w.CreateCollider(Box({1, 2, 3}, {0, 5, 0}), single);
    const glm::vec3 I = w.InertiaTensor(single);
    const glm::vec3 expected(4 + 9, 1 + 9, 1 + 4);
    // Principal axes may come out in any order.
    std::vector<float> got{I.x, I.y, I.z}, want{expected.x, expected.y, expected.z};
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-3f);
    EXPECT_NEAR(w.CenterOfMass(single).y, 5.0f, 1e-5f);

    // Values set by hand replace the ones derived from the colliders.
    w.SetCenterOfMass(single, {0, 0, 0});
    w.SetInertiaTensor(single, {1, 2, 3});
    EXPECT_EQ(w.InertiaTensor(single), glm::vec3(1, 2, 3));
    EXPECT_EQ(w.BodyPose(single).position, glm::vec3(0.0f)) << "the pivot stays put when the centre moves";
}

TEST(PhysicsWorldEvents, TriggerEnterAndExitFireOnceForBodyPassingThrough) {
    PhysicsWorld w;
    w.SetGravity(glm::vec3(0.0f));
    ColliderDesc zone = Box({2, 2, 2}, {0, 0, 0});
    zone.isTrigger = true;
    ColliderId trigger = w.CreateCollider(zone);
    BodyDesc d;
    d.pose.position = {-5, 0, 0};
    BodyId b = w.CreateBody(d);
    ColliderId ball = w.CreateCollider(Sphere(0.5f), b);
    w.SetVelocity(b, {10, 0, 0});

    int enter = 0, stay = 0, exit = 0;
    // The ball, with radius 0.5, overlaps the zone while its centre is between x = -1.5 and 1.5.
    // 100 steps at 10 units a second take it well past the far side.
    for (int i = 0; i < 100; ++i) {
        w.Step(kStep);
        for (const TriggerEvent& e : w.triggerEvents()) {
            EXPECT_EQ(e.trigger, trigger);
            EXPECT_EQ(e.other, ball);
            // The comparison counts as 0 or 1, so each counter goes up only for its own phase.
            enter += e.phase == ContactPhase::Enter;
            stay += e.phase == ContactPhase::Stay;
            exit += e.phase == ContactPhase::Exit;
        }
    }
    EXPECT_EQ(enter, 1);
    EXPECT_EQ(exit, 1);
    EXPECT_GT(stay, 5);  // 3 units at 10 u/s ≈ 15 steps inside
    EXPECT_GT(w.BodyPose(b).position.x, 5.0f) << "a trigger does not stop anything";
    EXPECT_TRUE(w.contactEvents().empty());
}

TEST(PhysicsWorldEvents, ContactEnterStayExitWithPointsAndImpactSpeed) {
    PhysicsWorld w;
    // The slab is one unit thick and centred at -0.5, so its top is at y = 0.
    ColliderId ground = w.CreateCollider(Box({20, 1, 20}, {0, -0.5f, 0}));
    BodyId b = DynamicBox(w, {0, 2, 0});
    std::vector<ContactEvent> seen;
    for (int i = 0; i < 60; ++i) {
        w.Step(kStep);
        // Events are copied because the next Step replaces the world's list.
        for (const ContactEvent& e : w.contactEvents()) seen.push_back(e);
    }
    ASSERT_FALSE(seen.empty());
    const ContactEvent& enter = seen.front();
    EXPECT_EQ(enter.phase, ContactPhase::Enter);
    // Either collider can come out as side A. The normal points towards A and the relative
    // velocity is A's, so both change sign when the box is B.
    const bool boxIsA = enter.bodyA == b;
    EXPECT_EQ(boxIsA ? enter.b : enter.a, ground);
    ASSERT_FALSE(enter.points.empty());
    const glm::vec3 normalTowardsBox = boxIsA ? enter.points[0].normal : -enter.points[0].normal;
    EXPECT_GT(normalTowardsBox.y, 0.9f);
    EXPECT_NEAR(enter.points[0].point.y, 0.0f, 0.05f);
    const float impact = boxIsA ? -enter.relativeVelocity.y : enter.relativeVelocity.y;
    // The box starts at 2 and touches with its centre at 0.5, a drop of 1.5. sqrt(2 * 9.81 * 1.5)
    // is about 5.42, and since one step adds about 0.2 to the speed the tolerance has to cover the
    // step in which contact is noticed.
    EXPECT_NEAR(impact, std::sqrt(2 * 9.81f * 1.5f), 0.4f);
    EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](auto& e) { return e.phase == ContactPhase::Enter; }), 1);

    // Lifting the box away ends the contact, and the next step must report that with a single Exit
    // event.
    w.SetBodyPose(b, {{0, 5, 0}, glm::quat(1, 0, 0, 0)});
    w.Step(kStep);
    ASSERT_EQ(w.contactEvents().size(), 1u);
    EXPECT_EQ(w.contactEvents()[0].phase, ContactPhase::Exit);
}

TEST(PhysicsWorldEvents, DestroyingAColliderAfterItsEventIsSafe) {
    PhysicsWorld w;
    ColliderId ground = w.CreateCollider(Box({20, 1, 20}, {0, -0.5f, 0}));
    // The gap to the ground is 0.1, so contact comes after about 8 of the 30 steps.
    BodyId b = DynamicBox(w, {0, 0.6f, 0});
    bool destroyed = false;
    for (int i = 0; i < 30; ++i) {
        w.Step(kStep);
        // This is checked before the loop below sets the flag, so it applies from the step after
        // the destruction.
        if (destroyed) {
            EXPECT_TRUE(w.contactEvents().empty()) << "no exit for a pair that is gone";
        }
        // Body and ground are destroyed while this loop still walks the event list, so destroying
        // them must leave the list of the current step intact.
        for (const ContactEvent& e : w.contactEvents())
            if (e.phase == ContactPhase::Enter && !destroyed) {
                w.DestroyBody(b);
                w.DestroyCollider(ground);
                destroyed = true;
            }
    }
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(w.IsValid(ground));
    EXPECT_FALSE(w.IsValid(b));
}

TEST(PhysicsWorldLayers, MatrixDecidesWhoCollides) {
    PhysicsWorld w;
    // Switches off collisions between layer 3 and the ground for this world; the solid box on
    // layer 0 isn't affected.
    w.layers().SetCollide(3, CollisionLayers::kGround, false);
    w.CreateCollider(Ground({{-10, -1}, {10, -1}, {10, 0}, {-10, 0}}));
    BodyDesc d;
    d.pose.position = {0, 1, 0};
    BodyId ghost = w.CreateBody(d);
    w.CreateCollider(Box({1, 1, 1}, {}, 3), ghost);
    BodyId solid = DynamicBox(w, {3, 1, 0});
    // 100 steps are 2 seconds, in which the ghost falls nearly 20 units through the ground.
    StepMany(w, 100);
    EXPECT_LT(w.BodyPose(ghost).position.y, -5.0f);
    EXPECT_NEAR(w.BodyPose(solid).position.y, 0.5f, 0.05f);
    EXPECT_EQ(w.layers().FromName("DynamicEnemy"), 10);
    EXPECT_EQ(w.layers().Name(CollisionLayers::kGround), "Ground");
}

TEST(PhysicsWorldQueries, RayWithGroundMaskSkipsOtherLayersAndFindsRoof) {
    PhysicsWorld w;
    const std::uint32_t groundMask = 1u << CollisionLayers::kGround;
    w.CreateCollider(Ground({{-20, -2}, {20, -2}, {20, 0}, {-20, 0}}));       // floor, top at 0
    ColliderId roof = w.CreateCollider(Ground({{-5, 10}, {5, 10}, {5, 12}, {-5, 12}}));  // roof, underside at 10
    ColliderId crate = w.CreateCollider(Box({1, 1, 1}, {0, 5, 0}, 0));          // in the way, layer 0

    // A length of -1 means no limit.
    auto up = w.Raycast({0, 1, 0}, {0, 1, 0}, -1, groundMask);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->collider, roof);
    // From y = 1 to the roof's underside at 10 the distance is 9. The normal points down, back
    // towards the start of the ray.
    EXPECT_NEAR(up->distance, 9.0f, 1e-3f);
    EXPECT_NEAR(up->normal.y, -1.0f, 1e-3f);

    // Without the mask the crate comes first, with its underside at 4.5.
    auto any = w.Raycast({0, 1, 0}, {0, 1, 0}, -1);
    ASSERT_TRUE(any);
    EXPECT_EQ(any->collider, crate);

    // The roof is 9 away, one unit beyond this limit.
    EXPECT_FALSE(w.Raycast({0, 1, 0}, {0, 1, 0}, 8.0f, groundMask)) << "max distance";

    // Coming from above, the ray meets the roof's upper side at 12 and then the floor at 0. The
    // crate between them is masked out.
    auto down = w.RaycastAll({0, 100, 0}, {0, -1, 0}, -1, groundMask);
    ASSERT_EQ(down.size(), 2u) << "one hit per collider, nearest first";
    EXPECT_EQ(down[0].collider, roof);
    EXPECT_NEAR(down[0].point.y, 12.0f, 1e-3f);
    EXPECT_NEAR(down[1].point.y, 0.0f, 1e-3f);
}

TEST(PhysicsWorldQueries, RayAndOverlapSeeTriggersOnlyWhenAsked) {
    PhysicsWorld w;
    ColliderDesc zone = Sphere(1.0f, {0, 0, 0});
    zone.isTrigger = true;
    ColliderId trigger = w.CreateCollider(zone);
    BodyId body = DynamicBox(w, {3, 0, 0});
    // Passed to CreateCollider without a body, this box is static. It sits on layer 4 so that a
    // mask can pick it out.
    ColliderDesc other = Box({1, 1, 1}, {0, 0, 3}, 4);
    ColliderId onLayer4 = w.CreateCollider(other);

    // The ray ends at x = -0.5, past the sphere's surface at -1. It does reach the trigger, so the
    // miss shows that triggers are left out by default.
    EXPECT_FALSE(w.Raycast({-5, 0, 0}, {1, 0, 0}, 4.5f));
    auto hit = w.Raycast({-5, 0, 0}, {1, 0, 0}, 10, 0xFFFFFFFFu, true);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, trigger);

    // Both boxes have their near face 2.5 units from the origin, inside the radius of 3.
    auto near = w.OverlapSphere({0, 0, 0}, 3.0f);
    ASSERT_EQ(near.size(), 2u);
    // The order of overlap results isn't relied on: this picks the one that isn't on the body.
    EXPECT_EQ(w.ColliderBody(near[0]) == body ? near[1] : near[0], onLayer4);
    EXPECT_EQ(w.OverlapSphere({0, 0, 0}, 3.0f, 1u << 4), std::vector<ColliderId>{onLayer4});
    EXPECT_EQ(w.OverlapSphere({0, 0, 0}, 3.0f, 1u << 0, true).size(), 2u);  // box on body + trigger
}

TEST(PhysicsWorldJoints, FixedJointHoldsTwoBodiesTogetherUnderLoad) {
    PhysicsWorld w;
    BodyDesc hookDesc;
    hookDesc.pose.position = {0, 10, 0};
    hookDesc.isKinematic = true;
    BodyId hook = w.CreateBody(hookDesc);
    w.CreateCollider(Sphere(0.2f), hook);
    BodyId crate = DynamicBox(w, {0, 9, 0}, 50.0f);
    JointDesc j;
    j.a = crate;
    j.b = hook;
    // The anchor is given in the crate's own space and marks the middle of its top face.
    j.anchorA = {0, 0.5f, 0};
    ASSERT_TRUE(w.CreateFixedJoint(j).valid());
    for (int i = 0; i < 150; ++i) {
        w.AddForce(crate, {0, -2000, 0});  // four times its weight on top
        w.Step(kStep);
        // The hook jumps 2 units sideways a third of the way through. The joint has to pull the
        // crate after it, and the remaining 99 steps let it settle.
        if (i == 50) w.SetBodyPose(hook, {{2, 10, 0}, glm::quat(1, 0, 0, 0)});
    }
    const glm::vec3 offset = w.BodyPose(crate).position - w.BodyPose(hook).position;
    // The bodies started one unit apart, at 10 and 9, and that offset must hold despite the load.
    EXPECT_NEAR(glm::length(offset - glm::vec3(0, -1, 0)), 0.0f, 0.05f);
}

TEST(PhysicsWorldJoints, CharacterJointKeepsAnchorButSwings) {
    PhysicsWorld w;
    // The segment is one unit long and centred at 9.5, so its upper end is at y = 10.
    BodyId seg = DynamicBox(w, {0, 9.5f, 0}, 1.0f, {0.2f, 1.0f, 0.2f});
    // j.b stays unset, which ties the segment to the world and not to a second body.
    JointDesc j;
    j.a = seg;
    j.anchorA = {0, 0.5f, 0};  // hangs from the world at (0, 10, 0)
    j.axis = {0, 1, 0};
    j.swingAxis = {1, 0, 0};
    j.swing1Limit = j.swing2Limit = 60.0f;
    JointId id = w.CreateCharacterJoint(j);
    ASSERT_TRUE(id.valid());
    // Hits the lower end, one unit below the anchor, so that the segment swings.
    w.AddForceAtPosition(seg, {2, 0, 0}, {0, 9, 0}, ForceMode::Impulse);
    float maxTilt = 0;
    for (int i = 0; i < 100; ++i) {
        w.Step(kStep);
        const Pose p = w.BodyPose(seg);
        // Turns the anchor from the segment's space into world space. It must stay at (0, 10, 0)
        // however far the segment tilts.
        const glm::vec3 top = p.position + p.rotation * glm::vec3(0, 0.5f, 0);
        EXPECT_NEAR(glm::length(top - glm::vec3(0, 10, 0)), 0.0f, 0.08f) << "step " << i;
        // Rounding can push the value slightly past 1, where acos gives NaN; the clamp prevents
        // that.
        maxTilt = std::max(maxTilt, glm::degrees(std::acos(std::clamp((p.rotation * glm::vec3(0, 1, 0)).y, -1.0f, 1.0f))));
    }
    EXPECT_GT(maxTilt, 10.0f);
    // The swing limit is 60 degrees, with 6 more allowed for the solver giving way a little at the
    // stop.
    EXPECT_LT(maxTilt, 66.0f);
    w.DestroyJoint(id);
    // 50 steps are one second, a free fall of about 4.9 units.
    StepMany(w, 50);
    EXPECT_LT(w.BodyPose(seg).position.y, 5.0f);
}

// A refused shape must have three effects: an invalid id, no collider left in the world, and a
// logged line with the reason.
TEST(PhysicsWorldInput, BadShapesAreRefusedWithAReason) {
    struct Case {
        const char* name;
        ShapeDesc shape;
        const char* reason;
    };
    auto poly = [](std::vector<glm::vec2> pts, float depth = 1) {
        ShapeDesc s;
        s.kind = ShapeKind::Polygon;
        s.polygon = std::move(pts);
        s.depth = depth;
        return s;
    };
    ShapeDesc flatBox;
    flatBox.size = {1, 0, 1};
    ShapeDesc hull;
    hull.kind = ShapeKind::ConvexHull;
    // The four points all have z = 0, so they span a flat square without volume.
    hull.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    const Case cases[] = {
        {"two points", poly({{0, 0}, {1, 0}}), "at least 3 points"},
        {"bow tie", poly({{0, 0}, {2, 2}, {2, 0}, {0, 2}}), "cross"},
        {"repeated point", poly({{0, 0}, {1, 0}, {1, 1}, {1, 0}}), "the same"},
        {"nan", poly({{0, 0}, {1, NAN}, {1, 1}}), "finite"},
        {"no depth", poly({{0, 0}, {1, 0}, {1, 1}}, 0), "depth"},
        {"flat box", flatBox, "box size"},
        {"flat hull", hull, "plane"},
    };
    for (const Case& c : cases) {
        PhysicsWorld w;
        // Made anew for each case, so a reason logged for an earlier shape can't satisfy this one.
        LogCapture log;
        ColliderDesc d;
        d.shape = c.shape;
        EXPECT_FALSE(w.CreateCollider(d).valid()) << c.name;
        EXPECT_EQ(w.colliderCount(), 0u) << c.name;
        EXPECT_TRUE(log.ContainsPart(c.reason)) << c.name << ": " << (log.lines().empty() ? "" : log.lines().back());
    }
}

TEST(PhysicsWorldColliders, ColliderMovesBetweenBodiesAndToStatic) {
    PhysicsWorld w;
    w.SetGravity(glm::vec3(0.0f));
    BodyId a = DynamicBox(w, {0, 0, 0});
    BodyDesc d;
    d.pose.position = {10, 0, 0};
    BodyId b = w.CreateBody(d);
    // The second box sits 2 units from a's centre and has the same size, so the centre of mass
    // moves to (0 + 2) / 2 = 1.
    ColliderId c = w.CreateCollider(Box({1, 1, 1}, {2, 0, 0}), a);
    EXPECT_NEAR(w.CenterOfMass(a).x, 1.0f, 1e-5f);
    // The default pose puts the collider right on b's origin, at x = 10. It must also leave a's
    // mass, which brings that centre back to 0.
    w.SetColliderBody(c, b, Pose{});
    EXPECT_EQ(w.ColliderBody(c), b);
    EXPECT_NEAR(w.CenterOfMass(a).x, 0.0f, 1e-5f);
    EXPECT_NEAR(w.ColliderWorldPose(c).position.x, 10.0f, 1e-5f);
    w.DestroyBody(b);
    EXPECT_TRUE(w.IsValid(c)) << "the collider of a removed body stays, static";
    EXPECT_FALSE(w.ColliderBody(c).valid());
    // The collider has to be found at its old place after its body is gone, so a query is used and
    // not just its id.
    auto hit = w.Raycast({10, 5, 0}, {0, -1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, c);
}

}  // namespace
}  // namespace sky

TEST(PhysicsGravityScale, ABodyFeelsItsShareOfTheWorldsGravity) {
    sky::PhysicsWorld w;
    sky::BodyDesc full, light;
    light.gravityScale = 0.25f;
    full.pose.position = {0, 10, 0};
    light.pose.position = {5, 10, 0};
    sky::BodyId a = w.CreateBody(full), b = w.CreateBody(light);
    for (int i = 0; i < 50; ++i) w.Step(0.02f);
    // Both bodies start at rest and differ only in scale, so after the same steps the lighter one
    // has a quarter of the other's speed.
    EXPECT_NEAR(w.Velocity(b).y, 0.25f * w.Velocity(a).y, 1e-3);
    w.SetGravity({0, -20, 0});  // a new world gravity keeps each body's share
    w.SetGravityScale(a, 0.5f);
    // The bodies are already falling, so only the change over the next step shows the new gravity:
    // -20 * 0.5 * 0.02 = -0.2 for a and -0.1 for b.
    const float va = w.Velocity(a).y, vb = w.Velocity(b).y;
    w.Step(0.02f);
    EXPECT_NEAR(w.Velocity(a).y - va, -20 * 0.5f * 0.02f, 1e-4);
    EXPECT_NEAR(w.Velocity(b).y - vb, -20 * 0.25f * 0.02f, 1e-4);
}

namespace sky {
namespace {

// A trigger carried on a kinematic body with nothing solid, walked past static things a step
// at a time: each pairing of shapes must see it enter once and leave once.
TEST(PhysicsWorldMovedTriggers, EnterAndLeaveOnceWhateverTheShapes) {
    struct Case {
        const char* what;
        ShapeKind trigger;
        float size;      // sphere radius, capsule length
        bool groundPolygon;
    };
    const Case cases[] = {
        {"a big sphere swallowing a box", ShapeKind::Sphere, 6.0f, false},
        {"a small sphere grazing a box", ShapeKind::Sphere, 0.3f, false},
        {"a capsule through a box", ShapeKind::Capsule, 1.2f, false},
        {"a sphere over the ground", ShapeKind::Sphere, 0.5f, true},
        {"a capsule over the ground", ShapeKind::Capsule, 1.2f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsWorld w;
        // The ground block is 2 units wide with its top at y = 0; the box is a unit cube around
        // the origin.
        ColliderId thing = c.groundPolygon ? w.CreateCollider(Ground({{-1, -5}, {1, -5}, {1, 0}, {-1, 0}}, 4.0f))
                                           : w.CreateCollider(Box({1, 1, 1}));
        BodyDesc d;
        d.isKinematic = true;
        // Over the ground the carrier runs 0.05 above the surface, low enough for the sphere of
        // radius 0.5 and the capsule of radius 0.1 to dip into it.
        d.pose.position = {-10, c.groundPolygon ? 0.05f : 0.0f, 0};
        BodyId carrier = w.CreateBody(d);
        ColliderDesc t;
        t.shape.kind = c.trigger;
        // The size in the table is the radius for a sphere. A capsule takes it as its height and
        // has a fixed, thin radius.
        t.shape.radius = c.trigger == ShapeKind::Sphere ? c.size : 0.1f;
        t.shape.height = c.size;
        // Axis 0 lays the capsule along x, the direction it is carried in.
        t.shape.axis = 0;
        t.isTrigger = true;
        ColliderId trigger = w.CreateCollider(t, carrier);
        int enter = 0, exit = 0;
        // 200 steps of 0.1 lead from x = -10 to 10. Even the sphere of radius 6 starts and ends
        // clear of the box, as it overlaps only between -6.5 and 6.5.
        for (int i = 0; i < 200; ++i) {
            Pose p = w.BodyPose(carrier);
            p.position.x += 0.1f;
            w.SetBodyPose(carrier, p);
            w.Step(kStep);
            for (const TriggerEvent& e : w.triggerEvents()) {
                EXPECT_EQ(e.trigger, trigger);
                EXPECT_EQ(e.other, thing);
                enter += e.phase == ContactPhase::Enter;
                exit += e.phase == ContactPhase::Exit;
            }
        }
        // A trigger that lost and found its partner on the way through would count more than one
        // of each.
        EXPECT_EQ(enter, 1);
        EXPECT_EQ(exit, 1);
    }
}

// Bounds of moved things are brought up to date lazily; a query right after a move must
// already see the new place, for solid colliders and triggers, awake or asleep.
TEST(PhysicsWorldMovedTriggers, QueriesSeeAMoveBeforeTheNextStep) {
    PhysicsWorld w;
    w.CreateCollider(Ground(Terrain()));
    BodyDesc k;
    k.isKinematic = true;
    BodyId platform = w.CreateBody(k);
    ColliderId deck = w.CreateCollider(Box({2, 0.2f, 2}), platform);
    ColliderDesc zone = Sphere(1.0f);
    zone.isTrigger = true;
    ColliderId sensor = w.CreateCollider(zone, platform);
    // Lands on the flat part of the terrain, away from the platform at the origin.
    BodyId crate = DynamicBox(w, {-30, 3, 0});
    StepMany(w, 200);
    // The crate must really be asleep, or the move below wouldn't cover sleeping bodies.
    ASSERT_TRUE(w.IsSleeping(crate));

    // No Step follows these two moves, so the queries below depend on the bounds being refreshed
    // when they are asked for.
    w.SetBodyPose(platform, {{-20, 20, 0}, glm::quat(1, 0, 0, 0)});
    w.SetBodyPose(crate, {{-40, 20, 0}, glm::quat(1, 0, 0, 0)});
    // The sensor surrounds the deck, but triggers aren't asked for here, so the ray goes on to the
    // deck's top at 20.1.
    auto deckHit = w.Raycast({-20, 30, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(deckHit);
    EXPECT_EQ(deckHit->collider, deck);
    EXPECT_EQ(w.OverlapSphere({-20, 20, 0}, 0.5f, 0xFFFFFFFFu, true).size(), 2u) << "the deck and its sensor";
    // A query at the old place could still find the platform if its former bounds were kept. The
    // terrain's surface at y = 0 accounts for the one result allowed.
    EXPECT_TRUE(w.OverlapSphere({0, 0, 0}, 0.5f, 0xFFFFFFFFu, true).size() <= 1u) << "nothing left where they were but ground";
    // At y = 20.7 the ray passes above the deck, whose top is at 20.1, but still inside the
    // sensor's radius of 1.
    auto sensorHit = w.Raycast({-25, 20.7f, 0}, {1, 0, 0}, 10, 0xFFFFFFFFu, true);
    ASSERT_TRUE(sensorHit);
    EXPECT_EQ(sensorHit->collider, sensor);
    auto crateHit = w.Raycast({-40, 30, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(crateHit);
    EXPECT_EQ(crateHit->body, crate);
}

// A kinematic body with only a trigger may still carry a joint: a crate hung from it stays
// hung, and falls once the joint goes.
TEST(PhysicsWorldMovedTriggers, ATriggerOnlyBodyHoldsAJoint) {
    PhysicsWorld w;
    BodyDesc k;
    k.isKinematic = true;
    k.pose.position = {0, 10, 0};
    BodyId hook = w.CreateBody(k);
    ColliderDesc zone = Sphere(0.5f);
    zone.isTrigger = true;
    // The trigger is the hook's only collider, so nothing solid is attached to the body that
    // carries the load.
    w.CreateCollider(zone, hook);
    BodyId crate = DynamicBox(w, {0, 9, 0});
    JointDesc j;
    j.a = crate;
    j.b = hook;
    // One unit above the crate's centre at y = 9 is the hook's own centre at 10.
    j.anchorA = {0, 1, 0};
    JointId joint = w.CreateFixedJoint(j);
    ASSERT_TRUE(joint.valid());
    // Without the joint these 2 seconds would drop the crate almost 20 units.
    StepMany(w, 100);
    EXPECT_NEAR(w.BodyPose(crate).position.y, 9.0f, 0.05f);
    w.DestroyJoint(joint);
    // One second of free fall takes it about 4.9 units down from 9, well below the limit of 6.
    StepMany(w, 50);
    EXPECT_LT(w.BodyPose(crate).position.y, 6.0f);
}

}  // namespace
}  // namespace sky

/*
 * Times one step of a physics world together with the queries a frame of play would make. The
 * constructor fills the world and lets it settle; Step then pushes the helicopter, advances 0.02 s
 * and casts rays and spheres around the place it has reached. The same world carries on from one
 * iteration to the next, so the queries follow the helicopter as it moves.
 */
#include <benchmark/benchmark.h>

#include <random>

#include "physics/PhysicsWorld.h"

namespace sky {
namespace {

// A mission-sized world: the helicopter (4 colliders), 300 static colliders (ground polygons
// and scenery), 60 dynamic bodies, 40 trigger volumes; each step also casts 10 rays and
// tests 3 spheres, as the weapons, soldiers and rockets do.
struct MissionWorld {
    PhysicsWorld world;
    BodyId heli;
    // The fixed seed repeats the same terrain heights, body heights and masses on each run.
    std::mt19937 rng{7};

    MissionWorld() {
        const int ground = CollisionLayers::kGround;
        std::uniform_real_distribution<float> u(0.0f, 1.0f);
        for (int i = 0; i < 100; ++i) {  // terrain strips with a bump, roofs and cave walls
            ColliderDesc d;
            d.shape.kind = ShapeKind::Polygon;
            const float x = -2000.0f + i * 40.0f;
            const float h = 5.0f + 10.0f * u(rng);
            // A block 40 wide with a peak 5 to 15 high between x + 15 and x + 25. The outline is
            // concave where the peak meets the flat top. Strips join edge to edge, from -2000 for
            // i = 0 to 2000 at the end of i = 99.
            d.shape.polygon = {{x, -20}, {x + 40, -20}, {x + 40, 0}, {x + 25, 0}, {x + 20, h}, {x + 15, 0}, {x, 0}};
            d.shape.depth = 40.0f;
            d.layer = ground;
            world.CreateCollider(d);
        }
        for (int i = 0; i < 200; ++i) {  // buildings, trees, rocks
            ColliderDesc d;
            d.shape.kind = i % 2 ? ShapeKind::Box : ShapeKind::Capsule;
            d.shape.size = {4, 6, 4};
            // These stand at z = 8, while the moving bodies and the triggers are placed at z = 0.
            d.pose.position = {-2000.0f + 20.0f * i, 3.0f, 8.0f};
            world.CreateCollider(d);
        }
        BodyDesc h;
        h.pose.position = {0, 30, 0};
        h.mass = 1500;
        h.drag = 1;
        h.constraints = FreezePositionZ;
        heli = world.CreateBody(h);
        // Each row is an offset from the helicopter's body, then a size. The offsets go into the
        // collider's pose, so they are not world positions.
        const glm::vec3 parts[4][2] = {{{0, 0, 0}, {6, 2, 2}}, {{-5, 0.5f, 0}, {5, 0.6f, 0.6f}}, {{0, -1.3f, 0.8f}, {4, 0.2f, 0.2f}},
                                       {{0, -1.3f, -0.8f}, {4, 0.2f, 0.2f}}};
        for (auto& p : parts) {
            ColliderDesc d;
            d.shape.size = p[1];
            d.pose.position = p[0];
            d.layer = 8;
            world.CreateCollider(d, heli);
        }
        for (int i = 0; i < 60; ++i) {  // vehicles, crates, soldiers, coins
            BodyDesc b;
            // Spread along x from -600 to 580, starting between 2 and 5 high.
            b.pose.position = {-600.0f + 20.0f * i, 2.0f + 3.0f * u(rng), 0};
            b.mass = 10 + 100 * u(rng);
            BodyId id = world.CreateBody(b);
            ColliderDesc d;
            d.shape.kind = i % 3 == 0 ? ShapeKind::Capsule : ShapeKind::Box;
            d.shape.size = {2, 1.5f, 1.5f};
            d.shape.radius = 0.4f;
            world.CreateCollider(d, id);
        }
        for (int i = 0; i < 40; ++i) {  // safe zones, water, borders, checkpoints
            ColliderDesc d;
            d.shape.kind = i % 2 ? ShapeKind::Sphere : ShapeKind::Box;
            d.shape.size = {10, 10, 10};
            d.shape.radius = 6;
            d.isTrigger = true;
            d.pose.position = {-800.0f + 40.0f * i, 5.0f, 0};
            world.CreateCollider(d);
        }
        // 200 steps of 0.02 s are 4 s of simulated time. The helicopter gets no lift here; that
        // comes only with Step.
        for (int i = 0; i < 200; ++i) world.Step(0.02f);  // let the world settle as in play
    }

    void Step() {
        // 1500 is the mass given to the helicopter, so this force of 14,715 equals its weight at
        // 9.81. If the mass changes, this must change with it.
        world.AddForce(heli, {0, 1500 * 9.81f, 0});
        world.AddForce(heli, {2000, 0, 0});
        world.Step(0.02f);
        // Read after the step, so the queries start from the new position.
        const glm::vec3 at = world.BodyPose(heli).position;
        const std::uint32_t groundMask = 1u << CollisionLayers::kGround;
        benchmark::DoNotOptimize(world.Raycast(at + glm::vec3(0, 10000, 0), {0, -1, 0}, -1, groundMask));
        benchmark::DoNotOptimize(world.Raycast(at, {0, -1, 0}, 300, groundMask));
        for (int i = 0; i < 6; ++i) {  // weapons' line of sight to candidates
            // Targets lie 150 behind to 100 ahead of the helicopter in steps of 50, at height 1.
            const glm::vec3 target(at.x - 150 + 50 * i, 1, 0);
            // The ray stops 0.5 short of its target: from height 30 to the target straight below
            // (i = 3) the distance is 29 and the ray 28.5 long.
            benchmark::DoNotOptimize(world.Raycast(at, target - at, glm::length(target - at) - 0.5f, groundMask));
        }
        for (int i = 0; i < 2; ++i)  // soldiers snapping to the ground
            benchmark::DoNotOptimize(world.Raycast({at.x + 10 * i, 11, 0}, {0, -1, 0}, 10, groundMask));
        for (int i = 0; i < 3; ++i)  // rocket area damage
            benchmark::DoNotOptimize(world.OverlapSphere({at.x - 100 + 100 * i, 2, 0}, 10));
    }
};

// Building and settling the world happen before the loop and are not timed.
void BM_PhysicsStepMissionWorld(benchmark::State& state) {
    MissionWorld m;
    for (auto _ : state) m.Step();
    state.counters["bodies"] = double(m.world.bodyCount());
    // The constructor makes 404 colliders: 100 terrain, 200 scenery, 4 on the helicopter, 60 on
    // bodies and 40 triggers.
    state.counters["colliders"] = double(m.world.colliderCount());
}
BENCHMARK(BM_PhysicsStepMissionWorld)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sky

BENCHMARK_MAIN();

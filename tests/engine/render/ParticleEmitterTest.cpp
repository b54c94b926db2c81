/*
 * Runs emitters on the CPU with a fixed step and an identity matrix, and checks how many particles
 * live, where they fly and how they fade. It also checks that each named preset can emit
 * something.
 */
#include <gtest/gtest.h>

#include "render/ParticleEmitter.h"
#include "render/ParticlePresets.h"

namespace sky {
namespace {

constexpr float kStep = 1.0f / 60.0f;

void Advance(ParticleEmitter& e, float seconds) {
    // The small margin keeps rounding in the summed t from adding a step: one second is 60 steps,
    // not 61.
    for (float t = 0; t < seconds - 1e-5f; t += kStep) e.Simulate(kStep, glm::mat4(1));
}

TEST(ParticleEmitter, EmitsAtItsRateAndParticlesDieAfterTheirLifetime) {
    ParticleSettings s;
    s.rate = 30;
    s.lifetime = 2;
    ParticleEmitter e(s);
    Advance(e, 1.0f);
    EXPECT_NEAR(static_cast<int>(e.particles().size()), 30, 1);
    e.Stop();
    // The oldest particles are now about 2.5 s old and the newest 1.5 s, so with a lifetime of 2
    // only some are gone. One more second ends the rest.
    Advance(e, 1.5f);
    EXPECT_GT(e.particles().size(), 0u);  // the young ones are still alive
    Advance(e, 1.0f);
    EXPECT_TRUE(e.particles().empty());
    EXPECT_FALSE(e.isAlive());
}

TEST(ParticleEmitter, PlayFiresTheBurstAndTheCapHolds) {
    ParticleSettings s;
    s.emitting = false;
    s.burst = 40;
    s.maxParticles = 25;
    ParticleEmitter e(s);
    Advance(e, 0.5f);
    EXPECT_TRUE(e.particles().empty());
    e.Play();
    EXPECT_EQ(e.particles().size(), 25u);
}

TEST(ParticleEmitter, ParticlesFlyInsideTheConeAndFadeToTheEndColour) {
    ParticleSettings s;
    // With no rate, the 50 emitted by hand all have the same age, so at half their life each one
    // is halfway between the two colours.
    s.rate = 0;
    s.startSpeed = 5;
    s.spread = 10;
    s.direction = {0, 1, 0};
    s.lifetime = 1;
    s.startColor = {1, 0, 0, 1};
    s.endColor = {0, 0, 1, 0};
    ParticleEmitter e(s);
    e.Emit(50);
    Advance(e, 0.5f);
    for (const Particle& p : e.particles()) {
        EXPECT_GT(glm::normalize(p.velocity).y, std::cos(glm::radians(10.5f)));
        EXPECT_NEAR(p.color.r, 0.5f, 0.05f);
        EXPECT_NEAR(p.color.a, 0.5f, 0.05f);
    }
}

TEST(ParticlePresets, EveryNamedLookExistsAndUnknownNamesDoNot) {
    for (auto name : ParticlePresets::names()) {
        auto s = ParticlePresets::Find(name);
        ASSERT_TRUE(s) << name;
        EXPECT_GT(s->lifetime, 0) << name;
        EXPECT_TRUE(s->rate > 0 || s->burst > 0) << name << " would never show";
    }
    EXPECT_FALSE(ParticlePresets::Find("glitter"));
}

}  // namespace
}  // namespace sky

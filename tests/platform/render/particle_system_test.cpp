// ParticleSystem on the headless engine: a burst plays out and stops by itself, a loop keeps bursting
// until stopped, Stop lets the flying particles finish, and the pool caps what is alive.
#include "platform/render/particle_system.h"

#include <gtest/gtest.h>

#include "platform/engine/node.h"
#include "support/engine_fixture.h"

using namespace Platform;

namespace {

// Plays particle systems on an engine stepped by hand and checks how many particles live at chosen
// moments. The shared builder sets up a short cycle with one burst; tests change its fields, start
// it and advance time. Starting emits the burst at once, so counts and velocities can be read
// before the first frame moves anything.
class ParticleSystemTest : public Testing::EngineFixture {
protected:
    ParticleSystem* Make(int pool = 32) {
        auto* p = CreateNode("Particles")->AddComponent<ParticleSystem>(pool);
        // The cycle of 0.5 s outlasts the lifetime of 0.4 s, which leaves a gap in which the
        // system still plays with no particle alive.
        p->duration = 0.5f;
        p->startLifetime = 0.4f;
        p->burstCount = 12;
        return p;
    }
};

TEST_F(ParticleSystemTest, ABurstPlaysOutAndStopsByItself) {
    ParticleSystem* p = Make();
    Tick();
    EXPECT_FALSE(p->IsPlaying());
    p->Play();
    EXPECT_TRUE(p->IsPlaying());
    EXPECT_EQ(p->ParticleCount(), 12);
    Advance(0.45f);  // every particle has outlived its lifetime, the cycle is still running
    EXPECT_EQ(p->ParticleCount(), 0);
    EXPECT_TRUE(p->IsPlaying());
    // 0.55 s in total, past the end of the cycle.
    Advance(0.1f);
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_FALSE(p->IsAlive());
}

TEST_F(ParticleSystemTest, ALoopBurstsEveryCycleUntilStoppedAndStopLetsParticlesFinish) {
    ParticleSystem* p = Make();
    p->loop = true;
    p->Play();
    Advance(2.0f);
    EXPECT_TRUE(p->IsPlaying());
    // At 2.51 s a burst from the cycle starting at 2.5 s has just gone out, so there are live
    // particles for Stop to leave flying.
    Advance(0.51f - 0.0f);
    EXPECT_GT(p->ParticleCount(), 0);
    p->Stop();
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_TRUE(p->IsAlive());
    Advance(0.5f);
    EXPECT_FALSE(p->IsAlive());
    Advance(1.0f);
    EXPECT_EQ(p->ParticleCount(), 0);  // nothing more was emitted

    p->Play();
    // With true, Stop also clears the live particles instead of letting them finish.
    p->Stop(true);
    EXPECT_EQ(p->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, ThePoolCapsTheLiveParticlesAndPlayOnAwakeStartsOnTheFirstFrame) {
    ParticleSystem* p = Make(8);
    p->burstCount = 50;
    p->Play();
    // 50 were asked for, but the pool has 8 slots and does not grow.
    EXPECT_EQ(p->ParticleCount(), 8);
    EXPECT_EQ(p->MaxParticles(), 8);

    auto* rain = CreateNode("Rain")->AddComponent<ParticleSystem>(64);
    // Set after the component was added; it takes effect on the first tick, not at creation.
    rain->playOnAwake = true;
    rain->loop = true;
    rain->burstCount = 0;
    rain->emissionRate = 60;
    rain->startLifetime = 10;
    EXPECT_FALSE(rain->IsPlaying());
    Tick();
    EXPECT_TRUE(rain->IsPlaying());
    Advance(0.5f);
    // 60 per second for 0.5 s gives 30, and none expires within the lifetime of 10 s. The margin
    // allows for frame rounding.
    EXPECT_NEAR(rain->ParticleCount(), 30, 2);
}

TEST_F(ParticleSystemTest, ParticlesLeaveInsideTheirConeAndFallUnderGravity) {
    ParticleSystem* p = Make();
    p->spreadAngle = 20;
    p->speedVariation = 0;
    p->gravity = {0, -10, 0};
    p->GetNode().SetPosition({1, 2, 3});
    p->Play();
    for (const Particle& q : p->Pool()) {
        // The pool also holds unused slots, 20 of the 32 here, which have no lifetime left.
        if (q.lifetime <= 0) continue;
        EXPECT_EQ(q.position, Vector3(1, 2, 3));
        EXPECT_NEAR(glm::length(q.velocity), p->startSpeed, 1e-4f);
        // A larger cosine means a smaller angle, so staying within 20 degrees of up means at least
        // about 0.94.
        EXPECT_GE(glm::dot(glm::normalize(q.velocity), Vectors::Up), std::cos(glm::radians(20.0f)) - 1e-4f);
    }
    const float before = p->Pool()[0].velocity.y;
    Tick();
    EXPECT_NEAR(p->Pool()[0].velocity.y, before - 10 * Testing::kFrame, 1e-4f);
}

}  // namespace

// The headless loop is deterministic for a seed: the same seed gives the same world, another does not.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/app/app_loop.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

using namespace Platform;

namespace {
// Throws a dozen balls in random directions onto a floor and reports where they lie after two seconds.
std::vector<Vector3> BallsAfterTwoSeconds(uint64_t seed) {
    LogCapture quiet;
    Engine engine(EngineOptions{seed, ""});
    engine.AddSystem<PhysicsWorld>();
    CreateNode("floor")->AddComponent<BoxCollider>(Vector3(40, 1, 40), Vector3(0, -0.5f, 0));
    std::vector<RigidBody*> balls;
    for (int i = 0; i < 12; ++i) {
        Node* ball = CreateNode("ball");
        ball->SetPosition({Random::Range(-3.0f, 3.0f), 1.0f + i * 0.5f, Random::Range(-3.0f, 3.0f)});
        ball->AddComponent<SphereCollider>(0.25f);
        auto* body = ball->AddComponent<RigidBody>();
        body->AddForce({Random::Range(-5.0f, 5.0f), Random::Range(0.0f, 5.0f), Random::Range(-5.0f, 5.0f)},
                       ForceMode::Impulse);
        balls.push_back(body);
    }
    RunHeadless(engine, 120);
    std::vector<Vector3> out;
    for (RigidBody* b : balls) out.push_back(b->GetNode().Position());
    return out;
}
}  // namespace

TEST(HeadlessDeterminismTest, TheSameSeedGivesTheSameWorld) {
    const auto a = BallsAfterTwoSeconds(42);
    const auto b = BallsAfterTwoSeconds(42);
    const auto c = BallsAfterTwoSeconds(43);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << "ball " << i;
    EXPECT_NE(a, c);
}

// A component that needs a system the engine lacks says so once in every engine, not once per process.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/animation/animator.h"
#include "platform/engine/node.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "support/engine_fixture.h"

using namespace Platform;

namespace {

using SetupWarningsTest = Testing::EngineFixture;

// Every case uses a feature twice in one engine, counts the matching log messages and repeats this
// after a restart. Exactly one message is expected per run: a warning on every use would give 2,
// and a flag kept for the whole process would give 0 in the second run.
TEST_F(SetupWarningsTest, EachEngineIsToldOnceAboutAMissingSystem) {
    const struct {
        const char* what;
        std::function<void()> use;
    } cases[] = {
        {"A collider", [] { CreateNode("c")->AddComponent<BoxCollider>(); }},
        {"A rigid body", [] { CreateNode("b")->AddComponent<RigidBody>(); }},
        {"Physics: the engine has no PhysicsWorld",
         [] {
             RaycastHit hit;
             Physics::Raycast(Vector3(0.0f), Vector3(0, 0, 1), hit);
         }},
        {"An animator", [] { CreateNode("a")->AddComponent<Animator>(); }},
    };
    for (const auto& c : cases) {
        for (int engineRun = 0; engineRun < 2; ++engineRun) {
            log().Clear();
            c.use();
            c.use();
            int told = 0;
            // The comparison adds 1 for each entry that contains the text, so unrelated messages
            // do not count.
            for (const LogEntry& e : log().Entries()) told += e.message.find(c.what) != std::string::npos;
            EXPECT_EQ(told, 1) << c.what << " in engine run " << engineRun;
            // Also runs after the second pass, so the next case begins with an engine that has not
            // warned yet.
            Restart();
        }
    }
}

}  // namespace

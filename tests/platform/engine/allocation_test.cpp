// A steady-state frame over 1,000 components allocates nothing on the heap.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "support/allocation_counter.h"
#include "support/engine_fixture.h"

using namespace Platform;

namespace {
// Measures heap allocations over 120 frames of a running engine that holds 1,000 counting
// components and one component with a repeating call and an endless routine. Ten frames run first,
// so that one-off growth falls outside the measured scope. The update and ping counts read at the
// end show that the quiet frames really did their work.
class Busy : public Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
    void FixedUpdate() override { ++updates; }
    void LateUpdate() override { ++updates; }
};
class Ticker : public Component {
public:
    int pings = 0;
    void Start() override {
        InvokeRepeating("Ping", 0.0f, 0.1f, [this] { ++pings; });
        StartRoutine(Loop());
    }
    Routine Loop() {
        for (;;) {
            co_await WaitForSeconds(0.05);
            co_await NextFrame();
        }
    }
};
using AllocationTest = Testing::EngineFixture;
}  // namespace

TEST_F(AllocationTest, SteadyStateFrameOfAThousandComponentsAllocatesNothing) {
    std::vector<Busy*> all;
    for (int i = 0; i < 1000; ++i) all.push_back(CreateNode("n")->AddComponent<Busy>());
    auto* ticker = CreateNode("ticker")->AddComponent<Ticker>();
    Tick(10);  // warm up: first frames, queues reach their size
    size_t allocations;
    {
        Testing::AllocationCounter counter;
        Tick(120);
        // Read while the counter is still in scope and before the EXPECT lines, so that only the
        // 120 frames are measured.
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_GT(all.front()->updates, 120);
    EXPECT_GT(ticker->pings, 10);
}

// Profiling scopes: while a recording runs every stage of a frame is counted and timed; otherwise
// nothing is.
#include "platform/engine/profile.h"

#include <gtest/gtest.h>

#include "platform/engine/component.h"
#include "platform/engine/node.h"
#include "platform/physics/physics_world.h"
#include "support/engine_fixture.h"

using namespace Platform;

namespace {

// Seven frames run, of which the middle three are recorded, and the counts must come from those
// three alone. The loop in this component gives the update stage measurable work, and its volatile
// sum keeps the compiler from removing it. The physics system has to be added before the frames
// run, since the physics stage is counted per step and not per frame.
class Busy : public Component {
public:
    void Update() override {
        for (int i = 0; i < 20000; ++i) sink = sink * 31 + static_cast<uint64_t>(i);
    }
    volatile uint64_t sink = 0;
};

class ProfileTest : public Testing::EngineFixture {};

TEST_F(ProfileTest, ARecordingCountsAndTimesEachStageOfEachFrame) {
#ifndef SNOWFIGHT_PROFILE
    GTEST_SKIP() << "built with the profiling scopes compiled out (SNOWFIGHT_PROFILE off)";
#endif
    engine().AddSystem<PhysicsWorld>();
    CreateNode("busy")->AddComponent<Busy>();
    Tick(2);  // not recorded
    const double fixedBefore = engine().GetClocks().fixedTime;
    Profiler::Start();
    Tick(3);
    Profiler::Stop();
    // The step count comes from how far the fixed clock moved. Adding 0.5 rounds to the nearest
    // whole number: 0.06 / 0.02 may come out as 2.9999, which the cast alone would cut to 2.
    const auto steps = static_cast<uint64_t>((engine().GetClocks().fixedTime - fixedBefore) / 0.02 + 0.5);
    Tick(2);  // not recorded either

    for (ProfileStage stage :
         {ProfileStage::Input, ProfileStage::FixedSteps, ProfileStage::Update, ProfileStage::CallsAndRoutines,
          ProfileStage::Animate, ProfileStage::LateUpdate, ProfileStage::Render, ProfileStage::EndOfFrame})
        EXPECT_EQ(Profiler::Of(stage).calls, 3u) << Profiler::Name(stage);
    EXPECT_GE(steps, 2u);
    EXPECT_EQ(Profiler::Of(ProfileStage::BulletStep).calls, steps);
    const auto& update = Profiler::Of(ProfileStage::Update);
    EXPECT_GT(update.totalNanoseconds, 0u);
    EXPECT_GE(update.totalNanoseconds, update.longestNanoseconds);
    // The longest of three frames is at least their average: for 4, 5 and 9 the total is 18 and 9
    // * 3 is 27.
    EXPECT_GE(update.longestNanoseconds * 3, update.totalNanoseconds);

    const std::string report = Profiler::Report(3);
    EXPECT_NE(report.find("start and update"), std::string::npos) << report;
    EXPECT_NE(report.find("bullet step"), std::string::npos) << report;
    EXPECT_EQ(report.find("  ui"), std::string::npos) << report;  // the null renderer drew no UI

    Profiler::Start();  // a new recording starts from nothing
    EXPECT_EQ(Profiler::Of(ProfileStage::Update).calls, 0u);
    Profiler::Stop();
}

}  // namespace

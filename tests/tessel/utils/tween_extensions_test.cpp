// TweenExtensions: the guarded stop only acts on a tween that still plays.
#include "tessel/utils/tween_extensions.h"

#include <gtest/gtest.h>

#include "platform/tween/tween_manager.h"
#include "platform/tween/tweens.h"
#include "support/engine_fixture.h"

namespace {

using Tessel::TweenExtensions;

class TweenExtensionsTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Has to be in the engine before a test starts a tween, since it is the system that
        // advances them.
        engine().AddSystem<Platform::TweenManager>();
    }
};

TEST_F(TweenExtensionsTest, StopsOnlyAPlayingTweenAndCanJumpToItsEnd) {
    float value = 0;
    auto update = [&](float v) { value = v; };
    // A handle that never had a tween is a valid argument and simply gives false.
    EXPECT_FALSE(TweenExtensions::KillIfPlaying(Platform::TweenHandle{}));

    Platform::TweenHandle stopped = Platform::Tweens::Float(0, 10, 1, update);
    Tick(6);
    EXPECT_TRUE(TweenExtensions::KillIfPlaying(stopped));
    const float stoppedAt = value;
    EXPECT_LT(stoppedAt, 10);
    // Ample time for a tween that was still running to move on, so an unchanged value proves the
    // stop.
    Tick(60);
    EXPECT_EQ(value, stoppedAt) << "stopped where it was";
    EXPECT_FALSE(TweenExtensions::KillIfPlaying(stopped)) << "already stopped";

    Platform::TweenHandle completed = Platform::Tweens::Float(0, 10, 1, update);
    Tick(6);
    // The second argument sets the end value at once, where the plain stop above left the value
    // midway.
    EXPECT_TRUE(TweenExtensions::KillIfPlaying(completed, true));
    EXPECT_EQ(value, 10) << "jumped to its end";

    // Proves that the tween ended by itself: it lasts 0.1 seconds and 0.2 are run. The false
    // result below then comes from a finished tween, not from one that never ran.
    bool finishedRan = false;
    Platform::TweenOptions options;
    options.onComplete = [&] { finishedRan = true; };
    Platform::TweenHandle finished = Platform::Tweens::Float(0, 1, 0.1f, update, options);
    Advance(0.2f);
    ASSERT_TRUE(finishedRan);
    EXPECT_FALSE(TweenExtensions::KillIfPlaying(finished, true)) << "a finished tween is left alone";
    EXPECT_EQ(value, 1);
}

}  // namespace

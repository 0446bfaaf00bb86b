// The UTC clock: the system's, unless a test sets the running engine's and moves it.
#include "platform/engine/utc_clock.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

using namespace Platform;
using namespace std::chrono;

namespace {

using UtcClockTest = Testing::EngineFixture;

DateTime At(sys_days day, hours hour) {
    return time_point_cast<milliseconds>(day + hour);
}

TEST_F(UtcClockTest, ASetClockStandsStillAndMovesOnlyWhenTold) {
    const DateTime start = At(2026y / December / 30, 20h);
    UtcClock::Set(start);
    Tick(30);
    EXPECT_EQ(UtcNow(), start);
    const struct {
        hours by;
        DateTime expected;
    } steps[] = {
        {23h, At(2026y / December / 31, 19h)},   // an hour short of a full day
        {25h, At(2027y / January / 1, 20h)},     // across the new year
        {-48h, At(2026y / December / 30, 20h)},  // backwards, as a player's clock may go
    };
    for (const auto& step : steps) {
        UtcClock::Advance(step.by);
        EXPECT_EQ(UtcNow(), step.expected) << step.by.count() << " h";
    }
    EXPECT_TRUE(UtcClock::IsSet());
}

TEST_F(UtcClockTest, TheSystemClockServesUntilSetAndAgainInTheNextEngine) {
    const auto near = [](DateTime t) {
        return abs(t - time_point_cast<milliseconds>(system_clock::now())) < 5s;
    };
    EXPECT_FALSE(UtcClock::IsSet());
    EXPECT_TRUE(near(UtcNow()));
    UtcClock::Set(At(2020y / March / 1, 0h));
    EXPECT_FALSE(near(UtcNow()));
    UtcClock::UseSystemClock();
    EXPECT_TRUE(near(UtcNow()));

    UtcClock::Set(At(2020y / March / 1, 0h));
    Restart();
    EXPECT_FALSE(UtcClock::IsSet());
    EXPECT_TRUE(near(UtcNow()));
    // Advancing an unset clock starts from the system time.
    UtcClock::Advance(-24h);
    EXPECT_TRUE(near(UtcNow() + 24h));
}

}  // namespace

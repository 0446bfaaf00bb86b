// A plan's choices are taken in order, each at the first moment of its kind, and a word the player
// does not know is named.
#include "game/autoplay/autoplay_plan.h"

#include <gtest/gtest.h>

namespace {

using namespace Game::Autoplay;

TEST(AutoplayPlanTest, EachChoiceWaitsForItsMomentInOrder) {
    std::string error;
    std::optional<AutoplayPlan> plan = AutoplayPlan::Parse("lose,revive,x5", error);
    ASSERT_TRUE(plan) << error;
    EXPECT_FALSE(plan->Take(Moment::LevelStart)) << "no choice for the level's start: the player's own";
    EXPECT_FALSE(plan->Take(Moment::LosePanel)) << "the match comes first";
    EXPECT_EQ(plan->Take(Moment::Match), Choice::Lose);
    EXPECT_EQ(plan->Take(Moment::LosePanel), Choice::Revive);
    EXPECT_FALSE(plan->Take(Moment::Match));
    EXPECT_EQ(plan->Take(Moment::WinPanel), Choice::FiveTimes);
    EXPECT_TRUE(plan->Empty());
    ASSERT_TRUE(AutoplayPlan::Parse("", error));
    EXPECT_TRUE(AutoplayPlan::Parse("", error)->Empty());
}

TEST(AutoplayPlanTest, AWordThePlayerDoesNotKnowIsNamed) {
    const struct {
        const char* plan;
        const char* named;
    } cases[] = {{"lose,fly", "'fly'"}, {"Lose", "'Lose'"}, {",lose", "''"}, {"lose,", "comma"}};
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(AutoplayPlan::Parse(c.plan, error)) << c.plan;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}

}  // namespace

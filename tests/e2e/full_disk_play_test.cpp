// The real program with its data folder on a small tmpfs: on a full disk it starts from the save, and
// on a nearly full one every level won advances, the coins add up, and they reach the save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/small_disk.h"
#include "tests/e2e/autoplay_program.h"

namespace E2E {
namespace {

std::vector<MatchLine> Matches(const ProgramRun& run) {
    std::vector<MatchLine> matches;
    for (const std::string& line : run.Lines("match ")) {
        const std::optional<MatchLine> match = ReadMatchLine(line);
        EXPECT_TRUE(match) << line;
        if (match) matches.push_back(*match);
    }
    return matches;
}

// Each match starts where the one before it left off: the next level after a win, the coins it ended
// with; the first starts from the save.
void ExpectEachMatchGoesOn(const std::vector<MatchLine>& matches, int savedLevel, int savedCoins) {
    int level = savedLevel + 1, coins = savedCoins;
    for (const MatchLine& match : matches) {
        SCOPED_TRACE("match " + std::to_string(match.number));
        EXPECT_EQ(match.level, level);
        EXPECT_EQ(match.coins - match.gained, coins);
        level = match.won ? match.level + 1 : match.level;
        coins = match.coins;
    }
}

class FullDiskPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!disk.Unusable().empty()) GTEST_SKIP() << disk.Unusable();
        const ProgramRun first = RunGame(Play("--levels 2 --seed 1"));
        ASSERT_EQ(first.status, 0) << first.err;
        auto save = ReadSave(disk.Path() / "snowfight.db");
        savedLevel = std::stoi(save["CurrentLevel"]);
        savedCoins = std::stoi(save["Coins"]);
        ASSERT_GT(savedCoins, 0);
    }

    std::string Play(const std::string& args) const {
        return "--headless --autoplay --ads off --data-dir '" + disk.Path().string() + "' " + args;
    }

    Testing::SmallDisk disk{"1m"};
    int savedLevel = 0, savedCoins = 0;
};

TEST_F(FullDiskPlayTest, AFullDiskStartsFromTheSaveAndPlaysOn) {
    disk.Fill();
    const ProgramRun run = RunGame(Play("--levels 2 --seed 2"));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<MatchLine> matches = Matches(run);
    ASSERT_EQ(matches.size(), 2u) << run.out;
    ExpectEachMatchGoesOn(matches, savedLevel, savedCoins);
    EXPECT_EQ(run.LogCount("cannot be written now"), 1) << run.err;
    disk.Free();
    EXPECT_EQ(ReadSave(disk.Path() / "snowfight.db")["Coins"], std::to_string(savedCoins))
        << "nothing could be written, so the save is as it was";
}

// The room left is a little less than three levels' log: some level's writes are refused and land at
// its end, once the log is folded in.
TEST_F(FullDiskPlayTest, ANearlyFullDiskKeepsEveryWinAndWritesIt) {
    disk.Fill(44 * 1024);
    const ProgramRun run = RunGame(Play("--levels 3 --seed 2"));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<MatchLine> matches = Matches(run);
    ASSERT_EQ(matches.size(), 3u) << run.out;
    ExpectEachMatchGoesOn(matches, savedLevel, savedCoins);
    EXPECT_EQ(run.LogCount("kept in memory and written at the next checkpoint"), 1)
        << "the disk never refused a write, or it was said twice: " << run.err;
    EXPECT_EQ(run.LogCount("[error] Saved data"), 0) << run.err;
    auto save = ReadSave(disk.Path() / "snowfight.db");
    EXPECT_EQ(save["Coins"], std::to_string(matches.back().coins));
    int won = 0;
    for (const MatchLine& match : matches) won += match.won ? 1 : 0;
    EXPECT_EQ(save["CurrentLevel"], std::to_string(savedLevel + won));
}

}  // namespace
}  // namespace E2E

// The real program played by its built-in player on fresh data folders: a seed always plays the same,
// a win is saved and paid, the next start goes on from it, a loss can be revived, the authored levels
// give way to random ones, a damaged save is kept aside while the game plays on, and counters edited
// past their range play at their bounds.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/json/json.h"
#include "platform/storage/sqlite_store.h"
#include "tests/e2e/autoplay_program.h"

namespace E2E {
namespace {

namespace fs = std::filesystem;

// Matched against the log on stderr, not stdout. LogCount counts lines, so the coin sum in the
// first-win test holds only while each picked-up coin logs one line of its own.
constexpr const char* kPicked = "autoplay: a coin picked up in play";

// `args` goes to the shell unquoted, so its words are split there into separate arguments; the
// folder's path is already quoted by Flag.
std::string Play(const DataFolder& folder, const std::string& args) {
    return "--headless --autoplay " + folder.Flag() + " " + args;
}

// A line that starts with "match " but does not parse fails the test and is left out of the
// result. EXPECT does not stop the test, so callers assert the size before they index.
std::vector<MatchLine> Matches(const ProgramRun& run) {
    std::vector<MatchLine> matches;
    for (const std::string& line : run.Lines("match ")) {
        const std::optional<MatchLine> match = ReadMatchLine(line);
        EXPECT_TRUE(match) << line;
        if (match) matches.push_back(*match);
    }
    return matches;
}

// Seeds 1, 1 and 2: runs 0 and 1 must agree, run 2 must differ from run 0. Each run gets an empty
// folder, since a save left by the run before would start it at another level.
TEST(AutoplayFlowTest, ASeedPlaysTheSameEveryTimeAndAnotherSeedOtherwise) {
    const std::string args = "--levels 3 --seed ";
    ProgramRun runs[3];
    const char* seeds[3] = {"1", "1", "2"};
    for (int i = 0; i < 3; ++i) {
        // Named by run, not by seed, as two runs share seed 1. The folder goes at the end of each
        // pass; the comparisons below need only the output held in `runs`.
        const DataFolder folder(std::string("seed-") + std::to_string(i));
        runs[i] = RunGame(Play(folder, args + seeds[i]));
        ASSERT_EQ(runs[i].status, 0) << runs[i].err;
        EXPECT_EQ(Matches(runs[i]).size(), 3u) << runs[i].out;
        const std::vector<std::string> state = runs[i].Lines("state ");
        ASSERT_EQ(state.size(), 1u) << runs[i].out;
        // "state " is 6 characters long, so the search for anything but hex digits starts at 6.
        // With the size check below, the line must be 6 + 32 = 38 characters.
        EXPECT_EQ(state[0].find_first_not_of("0123456789abcdef", 6), std::string::npos) << state[0];
        EXPECT_EQ(state[0].size(), 6u + 32u) << state[0];
    }
    // The whole of stdout is compared, so the seconds printed in the match lines must repeat as
    // well.
    EXPECT_EQ(runs[0].out, runs[1].out);
    EXPECT_NE(runs[0].Lines("match "), runs[2].Lines("match "));
    EXPECT_NE(runs[0].Lines("state "), runs[2].Lines("state "));
}

TEST(AutoplayFlowTest, AWonFirstLevelIsSavedAndPaidAndTheNextStartGoesOnWithLevelTwo) {
    // Both runs share this folder; the second one finds the save the first one left.
    const DataFolder folder("first-win");
    const ProgramRun first = RunGame(Play(folder, "--levels 1 --ads off --seed 1"));
    ASSERT_EQ(first.status, 0) << first.err;
    const std::vector<MatchLine> won = Matches(first);
    ASSERT_EQ(won.size(), 1u) << first.out;
    // The values below hold only for a win, so a loss stops the test here.
    ASSERT_TRUE(won[0].won) << "the built-in player lost level 1: " << first.out;
    EXPECT_EQ(won[0].level, 1);
    // Not const, because operator[] may insert: a key missing from the save reads as "" and fails
    // its comparison instead of throwing.
    auto save = ReadSave(folder.Save());
    // CurrentLevel counts the levels won, while the match line prints the level being played:
    // after winning level 1 the save holds 1 and the next match says level 2.
    EXPECT_EQ(save["CurrentLevel"], "1");
    EXPECT_EQ(save["LevelIndex"], "1");
    EXPECT_EQ(save["LevelCount"], "1");
    // The win pays 50; whatever coin the player's snowballs hit on the way counts on top.
    EXPECT_EQ(save["Coins"], std::to_string(50 + first.LogCount(kPicked)));
    EXPECT_EQ(save["Coins"], std::to_string(won[0].coins));

    const ProgramRun second = RunGame(Play(folder, "--levels 1 --ads off --seed 2"));
    ASSERT_EQ(second.status, 0) << second.err;
    const std::vector<MatchLine> next = Matches(second);
    ASSERT_EQ(next.size(), 1u) << second.out;
    EXPECT_EQ(next[0].level, 2);
    EXPECT_EQ(second.LogCount("Level 2 built: authored level 2, setting Snow"), 1) << second.err;
    save = ReadSave(folder.Save());
    // The outcome of level 2 is left open. A win moves the counter on to 2, a loss leaves it at 1;
    // the coins must equal the match line's total either way.
    EXPECT_EQ(save["CurrentLevel"], next[0].won ? "2" : "1");
    EXPECT_EQ(save["Coins"], std::to_string(next[0].coins));
}

TEST(AutoplayFlowTest, ALostMatchIsRevivedByAVideoAndThenWon) {
    const DataFolder folder("revival");
    // --levels counts matches, not levels passed: the lost match and its revival use up both, and
    // both are played on level 1.
    const ProgramRun run = RunGame(Play(folder, "--levels 2 --ads instant --autoplay-plan lose,revive"));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<MatchLine> matches = Matches(run);
    ASSERT_EQ(matches.size(), 2u) << run.out;
    EXPECT_FALSE(matches[0].won) << run.out;
    EXPECT_EQ(matches[1].level, 1) << "the revival goes on with the same level: " << run.out;
    EXPECT_TRUE(matches[1].won) << run.out;
    EXPECT_EQ(run.LogCount("Video shown"), 1) << run.err;
    EXPECT_EQ(run.LogCount("Reward: 1 Reward"), 1) << run.err;
    const auto save = ReadSave(folder.Save());
    EXPECT_EQ(save.at("CurrentLevel"), "1");
    EXPECT_EQ(save.at("LevelCount"), "2") << "play started twice: once at the tap, once at the revival";

    // The analytics saw a start, the failure, a start again and the win, all of level 1.
    std::ifstream file(folder.Path() / "progression.jsonl");
    std::vector<std::string> statuses;
    for (std::string line; std::getline(file, line);) {
        // With `false` as the last argument a malformed line gives a discarded value instead of an
        // exception, so the assertion below can show the line.
        const auto event = Platform::Json::parse(line, nullptr, false);
        ASSERT_FALSE(event.is_discarded()) << line;
        EXPECT_EQ(event.value("label", ""), "1") << line;
        statuses.push_back(event.value("status", ""));
    }
    EXPECT_EQ(statuses, (std::vector<std::string>{"Start", "Fail", "Start", "Complete"}));
}

// Replays the progression log as a two-state machine: a Start may come only when no attempt is
// open, an end only when one is. Start, Fail, Start, Complete passes with 2 starts and 2 ends.
TEST(AutoplayFlowTest, EveryLevelAttemptLogsOneStartThenOneEndThroughLossesRevivalsAndRestarts) {
    // The built-in player taps as soon as the level offers it, often before every fighter has walked
    // in; these seeds did so on a level with a late arrival.
    for (int seed = 15; seed <= 19; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const DataFolder folder("attempts-" + std::to_string(seed));
        const ProgramRun run = RunGame(Play(folder,
                                            "--levels 8 --ads instant --autoplay-plan "
                                            "lose,revive,lose,restart --seed " +
                                                std::to_string(seed)));
        ASSERT_EQ(run.status, 0) << run.err;
        std::ifstream file(folder.Path() / "progression.jsonl");
        int starts = 0, ends = 0;
        bool attempt = false;  // a Start not answered yet
        for (std::string line; std::getline(file, line);) {
            const auto event = Platform::Json::parse(line, nullptr, false);
            ASSERT_FALSE(event.is_discarded()) << line;
            const std::string status = event.value("status", "");
            if (status == "Start") {
                // Every earlier line raised exactly one of the two counters, so starts + ends + 1
                // is the number of the current line, counted from 1.
                EXPECT_FALSE(attempt)
                    << "a second Start before the first one's end, line " << starts + ends + 1;
                ++starts;
            } else {
                // An event without a status reads as "" and fails here too.
                EXPECT_TRUE(status == "Complete" || status == "Fail") << line;
                EXPECT_TRUE(attempt) << status << " without a Start, line " << starts + ends + 1;
                ++ends;
            }
            // Taken from the line just read, even after a mismatch, so one misplaced event does
            // not make all later ones fail: Start, Start, Fail reports only the second Start.
            attempt = status == "Start";
        }
        EXPECT_FALSE(attempt) << "the last attempt has no end";
        // Eight matches were played and each needs a Start of its own.
        EXPECT_GE(starts, 8);
        EXPECT_EQ(ReadSave(folder.Save()).at("LevelCount"), std::to_string(starts))
            << "one play start counted for each Start";
    }
}

TEST(AutoplayFlowTest, WinningTheLastAuthoredLevelSwitchesToRandomLevels) {
    const DataFolder folder("random");
    // The last authored level is a boss fight: the player may need a few tries.
    std::vector<MatchLine> matches;
    std::string log;
    // Stops at the first win. The empty() test must come first, as back() on an empty vector is
    // undefined. All tries share the folder, but --level 25 puts each on the same level and only
    // the seed changes.
    for (int attempt = 0; attempt < 4 && (matches.empty() || !matches.back().won); ++attempt) {
        const ProgramRun run =
            RunGame(Play(folder, "--levels 1 --ads off --level 25 --seed " + std::to_string(attempt)));
        ASSERT_EQ(run.status, 0) << run.err;
        // Replaced on each try, so after the loop it holds the last try's single match.
        matches = Matches(run);
        log = run.out;
        ASSERT_EQ(matches.size(), 1u) << run.out;
        EXPECT_EQ(matches[0].level, 25);
    }
    ASSERT_TRUE(matches.back().won) << "four tries at level 25 lost: " << log;
    auto save = ReadSave(folder.Save());
    EXPECT_EQ(save["CurrentLevel"], "25");
    EXPECT_EQ(save["AllLevelsComplite"], "1");
    EXPECT_EQ(save["LevelLoop"], "2");
    EXPECT_EQ(save["CurrentSettingIndex"], "0");
    // The list holds zero-based level indexes while the log counts from 1: a list of [6] makes the
    // next run's expected line "Level 26 built: authored level 7, setting Snow".
    const std::optional<std::vector<int>> passed = Platform::JsonText::ToIntList(save["PassedRandomLevels"]);
    ASSERT_TRUE(passed && passed->size() == 1u) << save["PassedRandomLevels"];

    // No --level here: the run must find its way to level 26 from the save alone.
    const ProgramRun next = RunGame(Play(folder, "--levels 1 --ads off"));
    ASSERT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(next.LogCount("Level 26 built: authored level " + std::to_string(passed->front() + 1) +
                            ", setting Snow"),
              1)
        << next.err;
}

TEST(AutoplayFlowTest, ADamagedSaveIsKeptAsideAndTheGamePlaysOn) {
    const DataFolder folder("damaged");
    // Repeated bytes without the header a SQLite file begins with, so the store cannot take them
    // for a database.
    const std::string garbage(3000, '\x5a');
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before the program starts.
    std::ofstream(folder.Save(), std::ios::binary) << garbage;
    const ProgramRun run = RunGame(Play(folder, "--levels 1 --ads off"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Matches(run).size(), 1u) << run.out;
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        const std::string name = entry.path().filename().string();
        // rfind at position 0 is a prefix test; whatever follows "corrupt" in the name is
        // accepted, except for SQLite's side files.
        if (name.rfind("snowfight.db.corrupt", 0) != 0 || name.find("-wal") != std::string::npos ||
            name.find("-shm") != std::string::npos)
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        // Adds 1 only when the content is byte for byte what was written, so a renamed but altered
        // file does not count.
        kept += std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) == garbage;
    }
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(ReadSave(folder.Save()).count("CurrentLevel"), 1u)
        << "the match's progress went to a fresh save";
}

TEST(AutoplayFlowTest, CountersEditedPastTheirRangePlayAtTheirBoundsWithOneWarningEach) {
    const DataFolder folder("edited-counters");
    {
        // The store lives only in this block; it has to be closed before the program opens the
        // same file.
        auto save = Platform::SqliteStore::Open(folder.Save());
        ASSERT_NE(save, nullptr);
        save->SetInt("CurrentLevel", 2147483647);
        // Within its range, so no warning is expected for it below.
        save->SetInt("LevelIndex", 2);
        save->SetInt("Coins", 2147483647);
        save->SetInt("KeysCount", -1);
        save->SetInt("LevelCount", 2147483647);
    }
    const ProgramRun run = RunGame(Play(folder, "--levels 2 --ads off --seed 3"));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<MatchLine> matches = Matches(run);
    ASSERT_EQ(matches.size(), 2u) << run.out;
    for (const MatchLine& match : matches) {
        // The stored level is held at 999999999 and the match line shows one more, 1000000000. The
        // coins stay at 999999999 in both matches, whatever a match pays.
        EXPECT_EQ(match.level, 1000000000) << run.out;
        EXPECT_EQ(match.coins, 999999999) << run.out;
        EXPECT_GE(match.keys, 0) << run.out;
    }
    for (const char* key : {"\"CurrentLevel\" holds 2147483647", "\"Coins\" holds 2147483647",
                            "\"KeysCount\" holds -1", "\"LevelCount\" holds 2147483647"})
        EXPECT_EQ(run.LogCount(key), 1) << key << "\n" << run.err;
    const auto save = ReadSave(folder.Save());
    const bool anyWon = matches[0].won || matches[1].won;
    // Reading a value at its bound does not rewrite it: after two losses the save still holds
    // 2147483647, and only a win stores the bounded number. LevelCount is written at each play
    // start, so it shows its bound either way.
    EXPECT_EQ(save.at("CurrentLevel"), anyWon ? "999999999" : "2147483647");
    EXPECT_EQ(save.at("LevelCount"), "999999999");
}

TEST(AutoplayFlowTest, APlanTheBuiltInPlayerCannotFollowIsRefusedInOneLine) {
    const DataFolder folder("plan");
    const ProgramRun run = RunGame(Play(folder, "--autoplay-plan lose,fly"));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("'fly'"), std::string::npos) << run.err;
    // The first newline must be the last character. An empty log would pass this line alone, as
    // npos equals size() - 1 for size 0; the check for 'fly' rules that out.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

}  // namespace
}  // namespace E2E

// The command line accepts every documented flag and names the first bad one.
#include "app/command_line.h"

#include <gtest/gtest.h>

using App::ParseCommandLine;

// The flags are spread over several command lines because some refuse each other: --headless does
// not go with --screenshot, and --demo takes neither --level nor --autoplay.
TEST(CommandLineTest, ReadsEveryFlag) {
    const auto r = ParseCommandLine({"--frames", "120", "--seed", "42", "--data-dir", "/tmp/x", "--window",
                                     "720x1280", "--screenshot", "shot.png", "--demo", "--ads", "never"});
    // Stops here on a refused line, since the options checked below mean little after an error.
    ASSERT_EQ(r.error, "");
    EXPECT_FALSE(r.options.headless);
    EXPECT_TRUE(ParseCommandLine({"--headless", "--frames", "1"}).options.headless);
    EXPECT_EQ(r.options.frames, 120);
    EXPECT_EQ(r.options.seed, 42u);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(r.options.windowWidth, 720);
    EXPECT_EQ(r.options.windowHeight, 1280);
    EXPECT_EQ(r.options.screenshot, "shot.png");
    EXPECT_TRUE(r.options.demo);
    EXPECT_EQ(ParseCommandLine({"--level", "25"}).options.level, 25);
    EXPECT_EQ(r.options.ads, "never");
    // An empty command line is valid, so this reads the default that holds when --ads is absent.
    EXPECT_EQ(ParseCommandLine({}).options.ads, "normal");
    const auto played = ParseCommandLine({"--autoplay", "--autoplay-plan", "lose,revive", "--levels", "3"});
    ASSERT_EQ(played.error, "");
    EXPECT_TRUE(played.options.autoplay);
    EXPECT_EQ(played.options.autoplayPlan, "lose,revive");
    EXPECT_EQ(played.options.levels, 3);
    EXPECT_FALSE(played.options.stats);
    EXPECT_TRUE(ParseCommandLine({"--headless", "--stats"}).options.stats);
}

TEST(CommandLineTest, BadInputIsNamedInOneLine) {
    // Each row pairs a command line with text its error must hold. A flag is not taken as another
    // flag's value, so "--data-dir --headless" counts as a missing value. A repeated flag is
    // refused even with the same value, and -h counts as a second --help. Rows that differ only in
    // order check that neither flag has to come first.
    const struct {
        std::vector<std::string> args;
        std::string fragment;
    } cases[] = {
        {{"--fly"}, "'--fly'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "'ten'"},
        {{"--frames", "-3"}, "'-3'"},
        {{"--seed", "1.5"}, "'1.5'"},
        {{"--window", "wide"}, "'wide'"},
        {{"--window", "10x10"}, "'10x10'"},
        {{"--data-dir", "--headless"}, "--data-dir needs a value"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--screenshot", ""}, "--screenshot"},
        {{"--frames", "0"}, "'0'"},
        {{"--headless", "--screenshot", "a.png"}, "--headless"},
        {{"--screenshot", "a.png", "--headless"}, "--screenshot"},
        {{"--level", "0"}, "from 1 to 25, not '0'"},
        {{"--level", "26"}, "from 1 to 25, not '26'"},
        {{"--level", "three"}, "'three'"},
        {{"--ads", "always"}, "'always'"},
        {{"--levels", "0"}, "'0'"},
        {{"--levels", "many"}, "'many'"},
        {{"--autoplay-plan", "lose"}, "add --autoplay"},
        {{"--demo", "--levels", "2"}, "the demo has no matches"},
        {{"--autoplay", "--demo"}, "the demo has no matches"},
        {{"--demo", "--level", "3"}, "the demo has no levels: --level is for the game"},
        {{"--level", "3", "--demo"}, "the demo has no levels"},
        {{"--seed", "1", "--seed", "2"}, "--seed is given twice"},
        {{"--headless", "--frames", "9", "--headless"}, "--headless is given twice"},
        {{"--level", "3", "--level", "3"}, "--level is given twice"},
        {{"--help", "-h"}, "--help is given twice"},
    };
    for (const auto& c : cases) {
        const auto r = ParseCommandLine(c.args);
        // An accepted command line leaves the error empty, so find gives npos and the row fails
        // here.
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(r.error.rfind("snowfight: ", 0), 0u) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
    }
}

// Without --frames a screenshot run still has to end by itself, so the parser fills in 3. Only the
// options are checked here; no picture is taken.
TEST(CommandLineTest, AScreenshotWithoutFramesTakesAFewFrames) {
    const auto r = ParseCommandLine({"--screenshot", "a.png"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.frames, 3);
}

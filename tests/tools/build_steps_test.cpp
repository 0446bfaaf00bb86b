// The browser libraries' build steps: a build that fails part-way is reported and never marked built
// (so the next run builds it again), a finished one is marked and skipped after, and the side-by-side
// builds' shares of the job budget never add up to more than the budget.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/shell_run.h"

namespace fs = std::filesystem;

namespace {

using Outcome = Testing::ShellOutcome;

// Runs `script` in bash under the build script's own options, with the steps sourced and a prefix
// and log folder of the test's own.
Outcome RunSteps(const fs::path& work, const std::string& budget, const std::string& script) {
    const std::string command = "bash -c 'set -euo pipefail; prefix=\"" + work.string() +
                                "/prefix\"; logs=\"" + work.string() + "/logs\"; budget=" + budget +
                                "; mkdir -p \"$prefix/built\" \"$logs\"; " +
                                "source \"" SNOWFIGHT_SOURCE_DIR "/web/libs/steps.sh\"; " + script + "' 2>&1";
    return Testing::ShellRun(command);
}

class BuildStepsTest : public testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(_work);
        fs::create_directories(_work);
    }
    void TearDown() override { fs::remove_all(_work); }
    fs::path _work = fs::temp_directory_path() / ("snowfight-build-steps-" + std::to_string(::getpid()));
};

TEST_F(BuildStepsTest, ABuildThatFailsPartWayIsNotMarkedBuiltAndAFinishedOneIsKept) {
    // The failing command is not the build's last: only stopping at it tells the failure.
    const Outcome failed = RunSteps(_work, "8", "broken() { false; echo never here; }; step broken broken");
    EXPECT_EQ(failed.status, 1) << failed.output;
    EXPECT_NE(failed.output.find("building broken failed"), std::string::npos) << failed.output;
    EXPECT_EQ(failed.output.find("never here"), std::string::npos) << failed.output;
    EXPECT_FALSE(fs::exists(_work / "prefix/built/broken"));
    // Side by side, as build-libs runs them, the same holds.
    const Outcome aside = RunSteps(_work, "8", "broken() { false; true; }; step broken broken & wait $!");
    EXPECT_EQ(aside.status, 1) << aside.output;
    EXPECT_FALSE(fs::exists(_work / "prefix/built/broken"));

    const Outcome fine = RunSteps(_work, "8", "good() { echo made >\"$prefix/made\"; }; step good good");
    EXPECT_EQ(fine.status, 0) << fine.output;
    EXPECT_TRUE(fs::exists(_work / "prefix/built/good"));
    // Built once: the next run does not build it again.
    const Outcome again = RunSteps(_work, "8", "good() { echo again >\"$prefix/again\"; }; step good good");
    EXPECT_EQ(again.status, 0) << again.output;
    EXPECT_FALSE(fs::exists(_work / "prefix/again"));
}

TEST_F(BuildStepsTest, TheSharesOfTheSideBySideBuildsStayWithinTheBudget) {
    // The builds that run side by side: all but sdl2_ttf, which builds alone after them.
    for (const int budget : {1, 2, 4, 8, 15, 64}) {
        const Outcome out = RunSteps(
            _work, std::to_string(budget),
            "declare -A jobs_of; plan_jobs; total=0; for lib in sdl2 bullet freetype gtest sqlite3 libmd; do "
            "total=$((total + jobs_of[$lib])); done; echo $total");
        ASSERT_EQ(out.status, 0) << out.output;
        const int total = std::stoi(out.output);
        // Each build has at least one job, so a budget below six is met as closely as that allows.
        EXPECT_LE(total, std::max(budget, 6)) << "budget " << budget;
        if (budget >= 15) {
            EXPECT_GE(total, budget * 3 / 4) << "budget " << budget << " mostly idle";
        }
    }
}

}  // namespace

// Replays every kept fuzz input (the seed corpus and each past finding) through its target, so the
// sanitizer build of every test run checks them again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz/targets/fuzz_targets.h"

namespace Fuzz {
// Test names and failure messages show the target by name.
void PrintTo(const NamedTarget& target, std::ostream* out) {
    *out << target.name;
}
}  // namespace Fuzz

namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(SNOWFIGHT_SOURCE_DIR) / "tests" / "fuzz" / "corpus";

class FuzzReplayTest : public ::testing::TestWithParam<Fuzz::NamedTarget> {};

TEST_P(FuzzReplayTest, EveryKeptInputKeepsTheReadersPromises) {
    const Fuzz::NamedTarget target = GetParam();
    const fs::path folder = kCorpus / std::string(target.name);
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    int inputs = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().filename().string());
        // A broken promise aborts inside the target; getting here means this input passed.
        target.run(bytes.data(), bytes.size());
        ++inputs;
    }
    EXPECT_GT(inputs, 0) << "the corpus of " << target.name << " is empty";
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplayTest,
                         ::testing::ValuesIn(Fuzz::Targets().begin(), Fuzz::Targets().end()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

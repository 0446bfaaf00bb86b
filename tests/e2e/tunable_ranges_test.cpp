// Every game tunable at either end of its range: the built-in player plays three matches to their end,
// so no value the settings accept can hang play or make every match lost for good.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/game_settings.h"
#include "platform/json/json.h"
#include "tests/e2e/autoplay_program.h"

namespace E2E {
namespace {

struct RangeEnd {
    std::string group, key;
    double value;
};

std::ostream& operator<<(std::ostream& out, const RangeEnd& end) {
    return out << end.group << "." << end.key << " = " << end.value;
}

std::vector<RangeEnd> EveryEnd() {
    std::vector<RangeEnd> ends;
    for (const auto& group : Game::GameSettings::Tunables())
        for (const auto& range : group.values)
            for (double value : {range.minimum, range.maximum})
                ends.push_back({std::string(group.name), std::string(range.key), value});
    return ends;
}

class TunableRangesTest : public testing::TestWithParam<RangeEnd> {};

TEST_P(TunableRangesTest, ThreeMatchesArePlayedToTheirEnd) {
    const RangeEnd& end = GetParam();
    ProgramCopy copy(end.group + "-" + end.key + "-" + std::to_string(end.value));
    const std::filesystem::path file = copy.Resources() / "GameSettings.json";
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    auto json = Platform::JsonText::Parse(text.str());
    ASSERT_TRUE(json);
    (end.group.empty() ? *json : (*json)[end.group])[end.key] = end.value;
    std::ofstream(file, std::ios::trunc) << json->dump(2);

    DataFolder data("tunable-" + end.group + "-" + end.key);
    const ProgramRun run =
        RunGameAt(copy.Program(), "--headless --autoplay --levels 3 " + data.Flag() + " </dev/null");
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> matches = run.Lines("match ");
    ASSERT_EQ(matches.size(), 3u) << run.out << run.err;
    // The value itself was taken (a bound of a pair may raise its partner, which is then named).
    const std::string name = "\"" + (end.group.empty() ? end.key : end.group + "." + end.key) + "\" must";
    EXPECT_EQ(run.LogCount(name), 0) << run.err;
}

INSTANTIATE_TEST_SUITE_P(EveryTunable, TunableRangesTest, testing::ValuesIn(EveryEnd()),
                         [](const testing::TestParamInfo<RangeEnd>& info) {
                             std::string name = (info.param.group.empty() ? "top" : info.param.group) + "_" +
                                                info.param.key + (info.index % 2 == 0 ? "_min" : "_max");
                             return name;
                         });

}  // namespace
}  // namespace E2E

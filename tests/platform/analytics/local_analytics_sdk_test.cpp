// The local analytics back-end: events written in order by its worker, failures reported, early events
// refused.
#include "platform/analytics/local_analytics_sdk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/log.h"
#include "platform/json/json.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {
// Sends progression events through a LocalAnalyticsSdk to a file in a temporary folder and reads
// them back as one JSON object per line. A worker does the writing, so a test calls Flush() or
// destroys the SDK before it looks at the file or the log. The folder name carries the process id,
// which keeps test processes running side by side apart, and the folder is made and removed around
// each test.
class LocalAnalyticsSdkTest : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("sdk_test_" + std::to_string(::getpid()));
    LogCapture log;
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<Json> Lines(const fs::path& file) {
        std::vector<Json> out;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            auto j = JsonText::Parse(line);
            // EXPECT, because ASSERT can be used only in a function returning void. A line that
            // does not parse fails the test and is left out of the result.
            EXPECT_TRUE(j.has_value()) << line;
            if (j) out.push_back(*j);
        }
        return out;
    }
};
}  // namespace

TEST_F(LocalAnalyticsSdkTest, WritesEveryEventInOrderWithStatusLabelAndTime) {
    const fs::path file = dir / "progression.jsonl";
    {
        LocalAnalyticsSdk sdk(file.string());
        sdk.Initialize();
        sdk.ProgressionEvent(ProgressionStatus::Start, "3");
        sdk.ProgressionEvent(ProgressionStatus::Fail, "3");
        sdk.ProgressionEvent(ProgressionStatus::Complete, "4");
        sdk.Flush();
        const auto lines = Lines(file);
        ASSERT_EQ(lines.size(), 3u);
        const char* statuses[] = {"Start", "Fail", "Complete"};
        const char* labels[] = {"3", "3", "4"};
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(lines[i]["status"], statuses[i]);
            EXPECT_EQ(lines[i]["label"], labels[i]);
            EXPECT_TRUE(JsonText::ToDateTime(lines[i]["time"].get<std::string>()).has_value());
        }
        // Queued with no Flush(), so it is left to the destructor at the end of this scope to get
        // the fourth line into the file.
        sdk.ProgressionEvent(ProgressionStatus::Start, "5");
    }
    // Destruction drains the queue: nothing queued is lost on quit.
    EXPECT_EQ(Lines(file).size(), 4u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(LocalAnalyticsSdkTest, AnEventBeforeInitializeIsRefusedWithAWarning) {
    const fs::path file = dir / "early.jsonl";
    LocalAnalyticsSdk sdk(file.string());
    sdk.ProgressionEvent(ProgressionStatus::Start, "1");
    sdk.Flush();
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "before Initialize"));
}

TEST_F(LocalAnalyticsSdkTest, AFileThatCannotBeOpenedIsReportedAsAnError) {
    // Nothing creates the parent folder, so opening the file for writing fails.
    LocalAnalyticsSdk sdk((dir / "missing-folder" / "x.jsonl").string());
    sdk.Initialize();
    sdk.ProgressionEvent(ProgressionStatus::Complete, "2");
    sdk.Flush();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not open"));
    EXPECT_EQ(sdk.ReportFailures(), 0);  // reported once
}

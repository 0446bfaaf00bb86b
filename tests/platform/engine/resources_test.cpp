// Resources: a query for every asset of a type passes over files of types this program never
// registered, while asking for such a file by its path is still an error.
#include "platform/engine/resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../storage/temp_folder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/json/json.h"

using namespace Platform;

namespace {

class Known : public Asset {
public:
    bool FromJson(const Json& json) {
        value = json.value("value", 0);
        return true;
    }
    int value = 0;
};

TEST(ResourcesTest, ATypeQueryPassesOverUnknownTypesButAPathAsksForThemLoudly) {
    Testing::TempFolder folder;
    std::ofstream(folder.Path() / "Known.json") << R"({"type": "ResourcesTestKnown", "value": 7})";
    std::ofstream(folder.Path() / "Elsewhere.json") << R"({"type": "ReadByAnotherPart"})";
    Resources::RegisterJsonType<Known>("ResourcesTestKnown");
    LogCapture log;
    Resources resources(folder.Path().string());

    const auto all = resources.LoadAll<Known>("");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->value, 7);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    EXPECT_EQ(resources.Load<Known>("Elsewhere"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, (folder.Path() / "Elsewhere.json").string() +
                                                  "' has the unknown type 'ReadByAnotherPart'"));
}

// Reads a value and complains of a bad one, as the settings readers do.
class Complaining : public Asset {
public:
    bool FromJson(const Json& json) {
        if (json.value("value", 0) < 0) Log::Error("Complaining: \"value\" must not be negative");
        return true;
    }
};

// A file read again (unloaded and asked for again, or found by a query for every asset, or copied)
// says its complaints once; the same file with other text is a new reading and says them again.
TEST(ResourcesTest, AFileReadAgainSaysItsComplaintsOnce) {
    Testing::TempFolder folder;
    std::ofstream(folder.Path() / "Bad.json") << R"({"type": "ResourcesTestComplaining", "value": -1})";
    Resources::RegisterJsonType<Complaining>("ResourcesTestComplaining");
    LogCapture log;
    Resources resources(folder.Path().string());
    for (int i = 0; i < 3; ++i) {
        auto loaded = resources.Load<Complaining>("Bad");
        ASSERT_NE(loaded, nullptr);
        EXPECT_NE(resources.Instantiate(loaded), nullptr);
        loaded.reset();
        resources.UnloadUnusedAssets();
        resources.LoadAll<Complaining>("");
        resources.UnloadUnusedAssets();
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    std::ofstream(folder.Path() / "Bad.json") << R"({"type": "ResourcesTestComplaining", "value": -2})";
    resources.Load<Complaining>("Bad");
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

// A file that cannot be used is named with its path and what is wrong, once, also when more types are
// registered later; a missing one is named once by the caller that needs it.
TEST(ResourcesTest, AnUnusableFileIsNamedOnceWithItsPathAndAMissingOneByItsReader) {
    Testing::TempFolder folder;
    std::ofstream(folder.Path() / "Broken.json") << "{\"type\": ";
    LogCapture log;
    Resources resources(folder.Path().string());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(resources.Load<Known>("Broken"), nullptr);
        Resources::RegisterJsonType<Known>("ResourcesTestKnown");
        EXPECT_FALSE(resources.ReportMissing("Reader", "Broken", "using its defaults"));
    }
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "'" + (folder.Path() / "Broken.json").string() + "' is not valid JSON"));

    EXPECT_TRUE(resources.ReportMissing("Reader", "Gone", "using its defaults"));
    EXPECT_FALSE(resources.ReportMissing("Reader", "Gone", "using its defaults"));
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "Reader: no '" + (folder.Path() / "Gone.json").string() + "'; using its defaults"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);

    // A file of another type where the caller looks is named as that, once.
    std::ofstream(folder.Path() / "Other.json") << R"({"type": "ResourcesTestKnown", "value": 1})";
    EXPECT_EQ(resources.Load<Complaining>("Other"), nullptr);
    EXPECT_TRUE(resources.ReportMissing("Reader", "Other", "using its defaults"));
    EXPECT_FALSE(resources.ReportMissing("Reader", "Other", "using its defaults"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Reader: '" + (folder.Path() / "Other.json").string() +
                                                  "' is another type of asset; using its defaults"));
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

}  // namespace

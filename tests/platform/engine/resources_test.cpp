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
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Elsewhere' has the unknown type 'ReadByAnotherPart'"));
}

}  // namespace

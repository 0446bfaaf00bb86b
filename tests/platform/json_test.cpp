// JSON helpers: integer lists and UTC date-times as quoted ISO 8601 text.
#include "platform/json/json.h"

#include <gtest/gtest.h>

#include "platform/engine/utc_clock.h"

using namespace Platform;

// Checks that values turned into JSON text come back equal, and that unusable text is reported
// instead of half read. Integer lists and date-times are returned as optionals, so a failed read
// is an empty result. Plain objects supply ToJson and FromJson, are filled in place, and report
// failure through a bool.
TEST(JsonTest, IntegerListsRoundTripAndRejectOtherText) {
    const std::vector<int> values{0, 3, -7, 2147483647};
    const std::string text = JsonText::FromIntList(values);
    EXPECT_EQ(text, "[0,3,-7,2147483647]");
    EXPECT_EQ(JsonText::ToIntList(text), values);
    EXPECT_EQ(JsonText::ToIntList("[]"), std::vector<int>{});
    // The last entry exceeds a 32-bit int and must be refused, not wrapped; 1.5 and "1" must be
    // neither rounded nor converted.
    for (const char* bad : {"", "[1,", "{\"a\":1}", "[1.5]", "[\"1\"]", "[99999999999]"})
        EXPECT_FALSE(JsonText::ToIntList(bad).has_value()) << bad;
}

TEST(JsonTest, DateTimeRoundTripsToTheSameInstant) {
    using namespace std::chrono;
    const DateTime t =
        time_point_cast<milliseconds>(sys_days{2026y / December / 22} + 18h + 43min + 7s + 250ms);
    const std::string text = JsonText::FromDateTime(t);
    EXPECT_EQ(text, "\"2026-12-22T18:43:07.250Z\"");
    EXPECT_EQ(JsonText::ToDateTime(text), t);
    // A current time has arbitrary milliseconds, so equality holds only if the text keeps all the
    // precision DateTime carries.
    const DateTime now = UtcNow();
    EXPECT_EQ(JsonText::ToDateTime(JsonText::FromDateTime(now)), now);
}

TEST(JsonTest, DateTimeReadsOffsetsAndRejectsNonsense) {
    using namespace std::chrono;
    const DateTime t = time_point_cast<milliseconds>(sys_days{2026y / January / 1} + 0h);
    EXPECT_EQ(JsonText::ToDateTime("\"2026-01-01T02:00:00+02:00\""), t);
    // Subtracting the offset gives UTC: 23:30 minus -00:30 is midnight of the next day. The quotes
    // are optional on reading.
    EXPECT_EQ(JsonText::ToDateTime("2025-12-31T23:30:00-00:30"), t);
    EXPECT_EQ(JsonText::ToDateTime("\"2026-01-01T00:00:00Z\""), t);
    for (const char* bad : {"", "\"\"", "2026-13-01T00:00:00Z", "2026-01-01T00:00:00",
                            "\"2026-02-30T00:00:00Z\"", "yesterday", "2026-01-01T00:00:00Zjunk"})
        EXPECT_FALSE(JsonText::ToDateTime(bad).has_value()) << bad;
}

namespace {
struct Progress {
    int level = 0;
    std::vector<int> owned;
    void ToJson(Json& j) const {
        j["level"] = level;
        j["owned"] = owned;
    }
    bool FromJson(const Json& j) {
        // Everything that can be refused here is tested before the first assignment, so a false
        // return leaves the object untouched. contains must precede the lookup, because operator[]
        // on a const object needs an existing key.
        if (!j.is_object() || !j.contains("level") || !j["level"].is_number_integer()) return false;
        level = j["level"].get<int>();
        owned = j.value("owned", std::vector<int>{});
        return true;
    }
};
}  // namespace

TEST(JsonTest, PlainObjectsRoundTripAndBadTextLeavesThemAlone) {
    Progress saved{7, {1, 4}};
    Progress loaded;
    ASSERT_TRUE(JsonText::Read(JsonText::Write(saved), loaded));
    EXPECT_EQ(loaded.level, 7);
    EXPECT_EQ(loaded.owned, (std::vector<int>{1, 4}));
    for (const char* bad : {"", "{", "[]", "{\"level\":\"seven\"}"}) {
        Progress p{3, {}};
        EXPECT_FALSE(JsonText::Read(bad, p)) << bad;
        EXPECT_EQ(p.level, 3) << bad;
    }
}

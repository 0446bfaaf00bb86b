// Saved values of every SQLite storage class, read as each key type: what they read as, and whether
// the read is warned about.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <optional>
#include <string>

#include "platform/engine/log.h"
#include "platform/storage/open_store.h"
#include "platform/storage/sqlite_store.h"
#include "temp_folder.h"

namespace {

using Platform::LogLevel;

constexpr int32_t kIntDefault = -7;
constexpr float kFloatDefault = -7.5f;
constexpr const char* kTextDefault = "dflt";

// One stored value (an SQL literal, so its storage class is the literal's) and what each key type
// reads it as; a read of another storage class than the key type's, or out of range, is warned.
struct Row {
    const char* literal;
    int32_t asInt;
    bool intWarns;
    float asFloat;
    bool floatWarns;
    const char* asText;
    bool textWarns;
};

const Row kRows[] = {
    // integers
    {"484", 484, false, 484.0f, true, "484", true},
    {"2147483647", INT32_MAX, false, 2147483648.0f, true, "2147483647", true},
    {"4294967296 + 484", INT32_MAX, true, 4294967780.0f, true, "4294967780", true},
    {"-4294967296", INT32_MIN, true, -4294967296.0f, true, "-4294967296", true},
    // reals
    {"484.0", 484, true, 484.0f, false, "484", true},
    {"3.5", kIntDefault, true, 3.5f, false, "3.5", true},
    {"-2.0", -2, true, -2.0f, false, "-2", true},
    {"1e39", INT32_MAX, true, FLT_MAX, true, "1e+39", true},
    {"-1e300", INT32_MIN, true, -FLT_MAX, true, "-1e+300", true},
    // texts
    {"'484'", 484, true, 484.0f, true, "484", false},
    {"' -12 '", -12, true, -12.0f, true, " -12 ", false},
    {"'+7'", 7, true, 7.0f, true, "+7", false},
    {"'4294967780'", INT32_MAX, true, 4294967780.0f, true, "4294967780", false},
    {"'99999999999999999999'", INT32_MAX, true, 1e20f, true, "99999999999999999999", false},
    {"'-1e999'", INT32_MIN, true, -FLT_MAX, true, "-1e999", false},
    {"'2.5'", kIntDefault, true, 2.5f, true, "2.5", false},
    {"'1e3'", 1000, true, 1000.0f, true, "1e3", false},
    {"'abc'", kIntDefault, true, kFloatDefault, true, "abc", false},
    {"''", kIntDefault, true, kFloatDefault, true, "", false},
    {"'12abc'", kIntDefault, true, kFloatDefault, true, "12abc", false},
    {"'+-5'", kIntDefault, true, kFloatDefault, true, "+-5", false},
    {"'inf'", kIntDefault, true, kFloatDefault, true, "inf", false},
    {"'nan'", kIntDefault, true, kFloatDefault, true, "nan", false},
    {"'0x10'", kIntDefault, true, kFloatDefault, true, "0x10", false},
    // blobs and null
    {"X'343834'", kIntDefault, true, kFloatDefault, true, kTextDefault, true},
    {"NULL", kIntDefault, true, kFloatDefault, true, kTextDefault, true},
};

class ValueReading : public ::testing::Test {
protected:
    // Each row is stored under three keys, one per key type, so each read can be warned once.
    void SetUp() override {
        ASSERT_NE(Platform::OpenStore(folder.Path()), nullptr);  // lays out the table
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder.Path() / Platform::kStoreFileName).c_str(), &db), SQLITE_OK);
        for (const Row& row : kRows)
            for (const char* type : {"int", "float", "text"}) {
                const std::string sql =
                    "INSERT INTO entries(key, value) VALUES('" + Key(row, type) + "', " + row.literal + ")";
                ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
            }
        sqlite3_close(db);
        store = Platform::SqliteStore::Open(folder.Path() / Platform::kStoreFileName);
        ASSERT_NE(store, nullptr);
    }

    static std::string Key(const Row& row, const char* type) {
        std::string key = std::string(type) + " of " + row.literal;
        for (char& c : key)
            if (c == '\'') c = '"';
        return key;
    }

    // The one warning the reads of `key` gave, if any; fails when there were more.
    std::optional<std::string> WarningAbout(const std::string& key) {
        std::optional<std::string> found;
        for (const std::string& message : log.Messages(LogLevel::Warning))
            if (message.find("'" + key + "'") != std::string::npos) {
                EXPECT_FALSE(found) << "warned twice: " << message;
                found = message;
            }
        return found;
    }

    Platform::LogCapture log;
    Testing::TempFolder folder;
    std::unique_ptr<Platform::SqliteStore> store;
};

TEST_F(ValueReading, EveryStorageClassAsEveryKeyType) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.literal);
        const std::string intKey = Key(row, "int"), floatKey = Key(row, "float"), textKey = Key(row, "text");
        for (int again = 0; again < 3; ++again) {
            EXPECT_EQ(store->GetInt(intKey, kIntDefault), row.asInt);
            EXPECT_EQ(store->GetFloat(floatKey, kFloatDefault), row.asFloat);
            EXPECT_EQ(store->GetString(textKey, kTextDefault), row.asText);
        }
        EXPECT_EQ(WarningAbout(intKey).has_value(), row.intWarns);
        EXPECT_EQ(WarningAbout(floatKey).has_value(), row.floatWarns);
        EXPECT_EQ(WarningAbout(textKey).has_value(), row.textWarns);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The warning says what the key holds and what it was read as, so the player's save can be mended.
TEST_F(ValueReading, WarningSaysWhatWasHeldAndWhatWasRead) {
    const Row& text = kRows[9];         // '484'
    const Row& overflowing = kRows[2];  // 4294967296 + 484
    const Row& word = kRows[17];        // 'abc'
    store->GetInt(Key(text, "int"));
    store->GetInt(Key(overflowing, "int"));
    store->GetInt(Key(word, "int"), 3);
    EXPECT_NE(WarningAbout(Key(text, "int"))
                  .value_or("")
                  .find("the text '484' where a whole number belongs; read as 484"),
              std::string::npos);
    EXPECT_NE(WarningAbout(Key(overflowing, "int"))
                  .value_or("")
                  .find("4294967780, beyond the range it is kept in; clamped to 2147483647"),
              std::string::npos);
    EXPECT_NE(
        WarningAbout(Key(word, "int")).value_or("").find("'abc', not a whole number; read as the default 3"),
        std::string::npos);
}

// The game's own write puts the right type back: from then on the key reads without a word.
TEST_F(ValueReading, RewrittenKeyReadsQuietly) {
    const std::string key = Key(kRows[9], "int");
    EXPECT_EQ(store->GetInt(key), 484);
    store->SetInt(key, store->GetInt(key) + 10);
    log.Clear();
    EXPECT_EQ(Platform::SqliteStore::Open(folder.Path() / Platform::kStoreFileName)->GetInt(key), 494);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

}  // namespace

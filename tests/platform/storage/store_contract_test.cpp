// The behaviour every KeyValueStore shares, run on the memory store and on the SQLite store.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/log.h"
#include "platform/storage/memory_store.h"
#include "platform/storage/overlay_store.h"
#include "platform/storage/pending_writes_store.h"
#include "platform/storage/sqlite_store.h"
#include "temp_folder.h"

namespace {

using Platform::KeyValueStore;
using Platform::LogLevel;

// The same cases run against several implementations of KeyValueStore, each described by a name
// and a function that opens it in a given folder. The fixture opens a new store for every test and
// fails the test if an error was logged. The third kind lays an OverlayStore over a read-only save
// that already has values under some of the tested keys. Its writes and deletes must therefore
// hide older data, while the other kinds start empty.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<KeyValueStore>(const std::filesystem::path& folder)> open;
};

const StoreKind kKinds[] = {
    {"Memory", [](const std::filesystem::path&) { return std::make_unique<Platform::MemoryStore>(); }},
    {"Sqlite",
     [](const std::filesystem::path& folder) -> std::unique_ptr<KeyValueStore> {
         return Platform::SqliteStore::Open(folder / "contract.db");
     }},
    // The store the game runs on: the file, with the writes it refuses kept in memory.
    {"PendingWrites",
     [](const std::filesystem::path& folder) -> std::unique_ptr<KeyValueStore> {
         return std::make_unique<Platform::PendingWritesStore>(
             Platform::SqliteStore::Open(folder / "pending.db"));
     }},
    // A save that can only be read, holding values under the keys the cases write: each write and
    // delete must hide them.
    {"ReadOnlySave",
     [](const std::filesystem::path& folder) -> std::unique_ptr<KeyValueStore> {
         const auto file = folder / "saved.db";
         {
             auto saved = Platform::SqliteStore::Open(file);
             saved->SetInt("k", 77);
             saved->SetString("a", "saved");
             saved->SetFloat("int", 1.5f);
             saved->SetInt("text", 3);
         }
         auto readOnly = Platform::SqliteStore::OpenReadOnly(file);
         if (!readOnly) return nullptr;
         return std::make_unique<Platform::OverlayStore>(std::move(readOnly));
     }},
};

class StoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        store = GetParam().open(folder.Path());
        ASSERT_NE(store, nullptr);
    }
    // Reads of absent keys or of the wrong type must therefore not log errors either.
    void TearDown() override { EXPECT_EQ(log.Count(LogLevel::Error), 0) << "unexpected error logged"; }

    Platform::LogCapture log;
    Testing::TempFolder folder;
    // Declared last and so destroyed first: the store closes its file before the folder goes away.
    std::unique_ptr<KeyValueStore> store;
};

TEST_P(StoreContract, IntegersRoundTrip) {
    // All values go to one key, so each write must also replace the one before. The default of 7
    // is not among them, so a lost value cannot pass unnoticed.
    for (int32_t value : {0, 1, -1, 42, INT32_MAX, INT32_MIN}) {
        store->SetInt("int", value);
        EXPECT_EQ(store->GetInt("int", 7), value);
    }
}

TEST_P(StoreContract, FloatsRoundTripExactly) {
    // Compared without tolerance: very small, very large and inexact fractions must come back bit
    // for bit.
    for (float value : {0.0f, 0.5f, -3.25f, 1.0f, 1e-30f, 3.4e38f, 0.1f}) {
        store->SetFloat("float", value);
        EXPECT_EQ(store->GetFloat("float", 7.0f), value);
    }
}

TEST_P(StoreContract, TextsRoundTrip) {
    // The explicit length keeps the text after the zero byte, where a plain literal would end at
    // "a".
    const std::string withNul("a\0b", 3);
    // An empty text must differ from an absent key, and "123" must stay a text although it looks
    // like a number.
    for (const std::string& value :
         {std::string(""), std::string("Coins"), std::string("Schneeb\xC3\xA4lle \xE2\x98\x83"),
          std::string("[1,2,3]"), std::string("123"), withNul, std::string(10000, 'x')}) {
        store->SetString("text", value);
        EXPECT_EQ(store->GetString("text", "default"), value);
    }
}

TEST_P(StoreContract, AbsentKeysGiveTheDefault) {
    EXPECT_EQ(store->GetInt("absent"), 0);
    EXPECT_EQ(store->GetInt("absent", -5), -5);
    EXPECT_EQ(store->GetFloat("absent"), 0.0f);
    EXPECT_EQ(store->GetFloat("absent", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("absent"), "");
    EXPECT_EQ(store->GetString("absent", "none"), "none");
    EXPECT_FALSE(store->HasKey("absent"));
}

// Each key holds one typed value, the last write deciding its type. Read as another type it gives
// what it plainly is (a whole number only where it is one), else the default, and the first such
// read of the key says so, naming it, once (the rest of the cases are in value_reading_test).
TEST_P(StoreContract, WrongTypeReadsGiveWhatTheValuePlainlyIs) {
    struct Case {
        const char* key;
        std::function<void(KeyValueStore&, const char*)> write;
        int32_t asInt;
        float asFloat;
        const char* asText;
    };
    const Case cases[] = {
        {"int", [](KeyValueStore& s, const char* k) { s.SetInt(k, 5); }, 5, 5.0f, "5"},
        {"whole float", [](KeyValueStore& s, const char* k) { s.SetFloat(k, 2.0f); }, 2, 2.0f, "2"},
        {"float", [](KeyValueStore& s, const char* k) { s.SetFloat(k, 2.5f); }, -99, 2.5f, "2.5"},
        {"number as text", [](KeyValueStore& s, const char* k) { s.SetString(k, "12"); }, 12, 12.0f, "12"},
        {"word", [](KeyValueStore& s, const char* k) { s.SetString(k, "x"); }, -99, -99.0f, "x"},
        {"int then text",
         [](KeyValueStore& s, const char* k) {
             s.SetInt(k, 5);
             s.SetString(k, "6");
         },
         6, 6.0f, "6"},
        {"text then float",
         [](KeyValueStore& s, const char* k) {
             s.SetString(k, "x");
             s.SetFloat(k, 0.5f);
         },
         -99, 0.5f, "0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        log.Clear();
        c.write(*store, c.key);
        for (int twice = 0; twice < 2; ++twice) {
            EXPECT_EQ(store->GetInt(c.key, -99), c.asInt);
            EXPECT_EQ(store->GetFloat(c.key, -99.0f), c.asFloat);
            EXPECT_EQ(store->GetString(c.key, "default"), c.asText);
        }
        EXPECT_TRUE(store->HasKey(c.key));
        // Every case reads the key as two types it does not hold; one line says so.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("'") + c.key + "'"));
    }
}

TEST_P(StoreContract, DeleteKeyAndDeleteAll) {
    store->SetInt("a", 1);
    store->SetFloat("b", 2.0f);
    // The empty string is a key like any other and must survive the deletion of its neighbours.
    store->SetString("", "empty key");
    store->DeleteKey("a");
    // Deleting an absent key does nothing and logs no error.
    store->DeleteKey("never written");
    EXPECT_FALSE(store->HasKey("a"));
    // In the read-only kind an older text lies under this key. Deleting must hide that too, not
    // only the 1 written above.
    EXPECT_EQ(store->GetInt("a", 9), 9);
    EXPECT_TRUE(store->HasKey("b"));
    EXPECT_EQ(store->GetString(""), "empty key");

    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey(""));
    store->SetInt("a", 3);  // still usable afterwards
    EXPECT_EQ(store->GetInt("a"), 3);
}

// The last argument names each run after its store, as in IntegersRoundTrip/Memory. Such names
// must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Stores, StoreContract, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The data layer: key-name grammar, binding, plain and tamper-checked managers over the real store door.
#include <gtest/gtest.h>

#include "platform/crypto/md5.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/storage/prefs.h"
#include "platform/storage/sqlite_store.h"
#include "support/engine_fixture.h"
#include "support/kill_at_write_store.h"
#include "tessel/data/data_manager.h"
#include "tessel/data/default_prefs_manager.h"
#include "tessel/data/encrypted_prefs.h"
#include "tests/platform/storage/temp_folder.h"

using namespace Platform;
using namespace Tessel;

namespace {
// Writes values through the plain and the checked prefs manager, then reads or alters the same
// entries directly through Prefs to see what the managers make of it. Most tests work on one key,
// whose full name is also its entry in the store; the checked manager's two extra entries are that
// name plus a suffix. The store is shared by whole tests, so the fixture empties it before and
// after each one. The kill test instead lays a SQLite file of its own under Prefs for as long as a
// Prefs::Use lives, and reopens it to see what survived.
constexpr PrefsKey kKey = PrefsKey::MasterVolume_d_float;
constexpr const char* kName = "MasterVolume_d_float";

// A structured value that is stored as JSON text. FromJson insists on an integer x but takes a
// missing y as 0, and it checks before it assigns, so refused input leaves the point as it was. An
// array such as [1,2] is refused by the object test.
struct Point {
    int x = 0, y = 0;
    void ToJson(Json& j) const { j = {{"x", x}, {"y", y}}; }
    bool FromJson(const Json& j) {
        if (!j.is_object() || !j.contains("x") || !j["x"].is_number_integer()) return false;
        x = j["x"];
        y = j.value("y", 0);
        return true;
    }
    bool operator==(const Point&) const = default;
};

class DataLayerTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The check constants are loaded as a JSON asset, so their type has to be known before a
        // test asks for them.
        Resources::RegisterJsonType<PrefsCheckSettings>(PrefsCheckSettings::kTypeName);
        Prefs::DeleteAll();
    }
    void TearDown() override {
        Prefs::DeleteAll();
        EngineFixture::TearDown();
    }
    std::shared_ptr<EngineJsonConverter> converter = std::make_shared<EngineJsonConverter>();
};
}  // namespace

// The last part of a name is the type and the first the setting, and neither may be empty. One
// part may stand between them: in these cases it picks the checked manager when it starts with e
// or E (E, encrypted, Ex), while d, xE or an empty part leaves the plain one. Four parts are
// refused, as in Three_e_x_int.
TEST(PrefsKeyGrammarTest, EveryFormOfNameParsesOrFailsAsTheGrammarSays) {
    const std::string plain = DataManager::kDefaultManagerName, checked = DataManager::kEncryptedManagerName;
    const struct {
        const char* name;
        bool ok;
        const char *setting, *type;
        std::string manager;
    } cases[] = {
        {"MasterVolume_d_float", true, "MasterVolume", "float", plain},
        {"Coins_int", true, "Coins", "int", plain},
        {"Gold_E_int", true, "Gold", "int", checked},
        {"Gold_encrypted_Int", true, "Gold", "Int", checked},
        {"Gold_Ex_Point", true, "Gold", "Point", checked},
        {"Gold_xE_int", true, "Gold", "int", plain},
        {"Gold__int", true, "Gold", "int", plain},
        {"NoUnderscore", false, "", "", ""},
        {"EndsWith_", false, "", "", ""},
        {"Two_e_", false, "", "", ""},
        {"Three_e_x_int", false, "", "", ""},
        {"_int", false, "", "", ""},
        {"_E_int", false, "", "", ""},
        {"", false, "", "", ""},
    };
    for (const auto& c : cases) {
        // Filled beforehand so that a failed parse has to clear all three outputs, not merely
        // leave them alone.
        std::string setting = "junk", type = "junk", manager = "junk";
        EXPECT_EQ(DataManager::ParseKeyString(c.name, setting, type, manager), c.ok) << c.name;
        EXPECT_EQ(setting, c.setting) << c.name;
        EXPECT_EQ(type, c.type) << c.name;
        EXPECT_EQ(manager, c.manager) << c.name;
    }
}

TEST_F(DataLayerTest, BindingLogsEachBadNameAndBindsTheRest) {
    std::map<PrefsKey, std::shared_ptr<IPrefsManager>> bound;
    const std::vector<PrefsKeyEntry> keys = {{PrefsKey(10), "Good_E_int"},
                                             {PrefsKey(11), "Bad"},
                                             {PrefsKey(12), "A_b_c_d"},
                                             {PrefsKey(13), "Ok_float"}};
    DataManager::BindKeys(keys, bound);
    // Counted before the lookups below, because operator[] on a map adds a null entry for a
    // missing key and would hide a key that was never bound.
    EXPECT_EQ(bound.size(), 2u);
    EXPECT_NE(dynamic_cast<EncryptedPrefs*>(bound[PrefsKey(10)].get()), nullptr);
    EXPECT_NE(dynamic_cast<DefaultPrefsManager*>(bound[PrefsKey(13)].get()), nullptr);
    EXPECT_EQ(log().Messages(LogLevel::Error),
              (std::vector<std::string>{"Failed to parse key Bad!", "Failed to parse key A_b_c_d!"}));
}

TEST_F(DataLayerTest, TheServiceBindsTheFrameworkKeysAndAnUnsetVolumeReadsZero) {
    Node* node = CreateNode("DataManager");
    auto* dm = node->AddComponent<DataManager>();
    ASSERT_EQ(DataManager::Instance(), dm);
    EXPECT_TRUE(node->GetScene().IsPersistent());
    EXPECT_NE(dynamic_cast<DefaultPrefsManager*>(dm->GetManager(PrefsKey::MusicVolume_d_float)), nullptr);
    EXPECT_EQ(dm->GetManager(PrefsKey(99)), nullptr);
    DataContainer& data = *dm->GetDataContainer();
    EXPECT_EQ(data.MasterVolume(), 0.0f);
    // A quarter is exact in binary, so the comparisons below can ask for equality.
    data.SetMusicVolume(0.25f);
    EXPECT_EQ(Prefs::GetFloat("MusicVolume_d_float"), 0.25f);  // the full key name, never the bare setting
    EXPECT_EQ(data.MusicVolume(), 0.25f);
    EXPECT_EQ(DataManager::GetManager(DataManager::kDefaultManagerName), dm->DefaultPrefsManager());
    EXPECT_EQ(DataManager::GetManager("_dataManager.Other"), nullptr);
    EXPECT_EQ(log().Count(LogLevel::Error), 0);

    std::string value;
    // Starts as true so that the false expected below must come from the call.
    bool json = true;
    ASSERT_TRUE(DataManager::GetKeyValue(PrefsKey::MusicVolume_d_float, value, json));
    EXPECT_EQ(value, "0.25");
    EXPECT_FALSE(json);
}

TEST_F(DataLayerTest, ACheckedValueChangedBehindTheManagersBackReadsAsTheDefault) {
    EncryptedPrefs prefs(converter);
    EXPECT_EQ(prefs.GetInt(kKey, -1), -1);  // never written: no check entry
    prefs.SetInt(kKey, 7);
    EXPECT_EQ(prefs.GetInt(kKey, -1), 7);
    EXPECT_EQ(Prefs::GetInt(kName), 7);  // stored plainly
    Prefs::SetInt(kName, 8);
    EXPECT_EQ(prefs.GetInt(kKey, -1), -1);
    // HasKey asks only whether the value is there, so it stays true while the failed check makes
    // GetInt return the default.
    EXPECT_TRUE(prefs.HasKey(kKey));
    EXPECT_EQ(Prefs::GetInt(kName), 8);  // a failed check deletes nothing

    prefs.SetString(kKey, "hello");
    EXPECT_EQ(prefs.GetString(kKey, "d"), "hello");
    Prefs::SetString(kName, "hellO");
    EXPECT_EQ(prefs.GetString(kKey, "d"), "d");
}

TEST_F(DataLayerTest, TheCheckIsTheMd5OfTypePrivateKeyUsedKeyAndValue) {
    auto settings = PrefsCheckSettings::Current();
    EncryptedPrefs prefs(converter);
    prefs.SetInt(kKey, -42);
    // The manager picks one of ten used keys at each write and stores its index, so the test reads
    // the index back rather than assuming one. The default of -1 shows a missing entry.
    const int index = Prefs::GetInt(std::string(kName) + "_used_key", -1);
    // These two assert rather than expect, since the index subscripts usedKeys just below.
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 10);
    const std::string expected =
        Md5Hex("int_" + settings->privateKey + "_" + settings->usedKeys[size_t(index)] + "_-42");
    EXPECT_EQ(Prefs::GetString(std::string(kName) + "_encryption_check"), expected);
    EXPECT_EQ(EncryptedPrefs::Md5(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST_F(DataLayerTest, ABrokenCheckEntryOrUsedKeyFailsTheRead) {
    EncryptedPrefs prefs(converter);
    prefs.SetInt(kKey, 3);
    // Valid indices run from 0 to 9, so 10 is the first one past the end and must fail the read
    // without reaching into the list.
    Prefs::SetInt(std::string(kName) + "_used_key", 10);
    EXPECT_EQ(prefs.GetInt(kKey, -1), -1);
    // Writing again renews the value, the check and the index, so the next failure comes from the
    // missing check entry alone.
    prefs.SetInt(kKey, 3);
    Prefs::DeleteKey(std::string(kName) + "_encryption_check");
    EXPECT_EQ(prefs.GetInt(kKey, -1), -1);
}

TEST_F(DataLayerTest, ValuesCheckedUnderOtherConstantsDoNotVerify) {
    auto other = std::make_shared<PrefsCheckSettings>();
    // With the used keys shared, the two digests differ by the private key alone, whichever index
    // the writer picks.
    other->usedKeys = PrefsCheckSettings::Current()->usedKeys;
    other->privateKey = "ZZZZZZZZZZZZZZZZZZZZ";
    EncryptedPrefs writer(converter, other);
    writer.SetInt(kKey, 5);
    // Shows that the other constants do work for their own writer, so the reader's default below
    // means a mismatch and not a failed write.
    EXPECT_EQ(writer.GetInt(kKey, -1), 5);
    EncryptedPrefs reader(converter);
    EXPECT_EQ(reader.GetInt(kKey, -1), -1);
}

// A float is checked as its value times 1000, rounded down: 1.9999 gives 1999.9 and so 1999, and
// -0.0015 gives -1.5 and so -2. An int goes in unscaled. A change that stays within the same
// thousandth therefore passes: 0.5004 still gives 500.
TEST_F(DataLayerTest, FloatChecksCompareThousandths) {
    const struct {
        float value;
        const char* text;
    } texts[] = {{0.5f, "500"},     {0.0f, "0"},      {-0.0015f, "-2"},
                 {1.9999f, "1999"}, {42.0f, "42000"}, {-3.25f, "-3250"}};
    for (const auto& t : texts) EXPECT_EQ(EncryptedPrefs::CheckText(t.value), t.text) << t.value;
    EXPECT_EQ(EncryptedPrefs::CheckText(-7), "-7");

    EncryptedPrefs prefs(converter);
    prefs.SetFloat(kKey, 0.5f);
    EXPECT_EQ(prefs.GetFloat(kKey, -1.0f), 0.5f);
    Prefs::SetFloat(kName, 0.5004f);  // same thousandths: passes
    EXPECT_EQ(prefs.GetFloat(kKey, -1.0f), 0.5004f);
    Prefs::SetFloat(kName, 0.501f);
    EXPECT_EQ(prefs.GetFloat(kKey, -1.0f), -1.0f);
}

// A value and its check are written together: killed before any one of those writes, a checked value
// reads as it was, never as the default a value without its check would give.
TEST_F(DataLayerTest, ACheckedValueKilledAtAnyOfItsWritesReadsAsBeforeOrAfter) {
    // Each round starts from a fresh file and lets one more write through than the last. The loop
    // ends at the first round in which the child finishes, when killAt has reached the number of
    // writes.
    for (int killAt = 0;; ++killAt) {
        SCOPED_TRACE("killed before change " + std::to_string(killAt));
        ASSERT_LT(killAt, 10) << "the write never ended";
        const Testing::TempFolder folder;
        const auto file = folder.Path() / "save.db";
        {
            // This scope closes the store before the child opens the same file.
            auto store = SqliteStore::Open(file);
            ASSERT_NE(store, nullptr);
            const Prefs::Use use(*store);
            EncryptedPrefs(converter).SetInt(kKey, 5);
        }
        // The write runs in a child process so that its death leaves the file as a killed program
        // would, while the test lives on to read it.
        const int status = Testing::RunInChild([&] {
            auto store = SqliteStore::Open(file);
            if (!store) return 1;
            Testing::KillAtWriteStore killing(*store);
            const Prefs::Use use(killing);
            EncryptedPrefs prefs(converter);
            // Armed only after the manager is built, so the count begins with the writes of SetInt
            // itself.
            killing.KillAt(killAt);
            prefs.SetInt(kKey, 7);
            return 0;
        });
        auto store = SqliteStore::Open(file);
        ASSERT_NE(store, nullptr);
        const Prefs::Use use(*store);
        // Both 5 and 7 can only be read with a matching check; -1 would mean that the file was
        // left with a value and a check that do not belong together.
        const int read = EncryptedPrefs(converter).GetInt(kKey, -1);
        if (status == 0) {
            EXPECT_EQ(read, 7);
            // If everything went out in one write, the child would already finish at killAt 1, and
            // the rounds would have tried no point between the writes.
            EXPECT_GT(killAt, 1) << "a value and its check are more than one write";
            break;
        }
        ASSERT_EQ(status, Testing::KillAtWriteStore::kKilledStatus);
        EXPECT_EQ(read, 5);
    }
}

TEST_F(DataLayerTest, DeleteRemovesThreeEntriesCheckedAndOnePlainAndClearEmptiesTheStore) {
    EncryptedPrefs checked(converter);
    DefaultPrefsManager plain(converter);
    Prefs::SetInt("GameOwn", 1);
    checked.SetInt(kKey, 1);
    checked.DeleteKey(kKey);
    for (const char* suffix : {"", "_encryption_check", "_used_key"})
        EXPECT_FALSE(Prefs::HasKey(std::string(kName) + suffix)) << suffix;

    plain.SetInt(kKey, 1);
    // Put there by hand, to show that the plain manager removes just the value's own entry and
    // leaves a neighbour with the checked manager's suffix.
    Prefs::SetInt(std::string(kName) + "_used_key", 4);
    plain.DeleteKey(kKey);
    EXPECT_FALSE(Prefs::HasKey(kName));
    EXPECT_TRUE(Prefs::HasKey(std::string(kName) + "_used_key"));

    // The casts give both pointers one type, which the braced list needs for the loop to deduce
    // its element type.
    for (IPrefsManager* m : {static_cast<IPrefsManager*>(&checked), static_cast<IPrefsManager*>(&plain)}) {
        m->SetInt(kKey, 2);
        // An entry no manager wrote: Clear empties the whole store, not just the keys a manager
        // knows.
        Prefs::SetInt("GameOwn", 1);
        m->Clear();
        EXPECT_FALSE(Prefs::HasKey("GameOwn"));
        EXPECT_FALSE(m->HasKey(kKey));
    }
}

TEST_F(DataLayerTest, StructuredValuesRoundTripAndBadTextGivesTheTypesDefault) {
    DefaultPrefsManager plain(converter);
    EncryptedPrefs checked(converter);
    for (IPrefsManager* m : {static_cast<IPrefsManager*>(&plain), static_cast<IPrefsManager*>(&checked)}) {
        m->Set(kKey, Point{3, 4});
        EXPECT_EQ(m->Get<Point>(kKey), (Point{3, 4}));
        m->Set(kKey, std::vector<int>{1, 2});
        EXPECT_EQ(m->Get<std::vector<int>>(kKey), (std::vector<int>{1, 2}));
        m->DeleteKey(kKey);
        // With nothing stored, the caller's default comes back and no error is logged.
        EXPECT_EQ(m->Get<Point>(kKey, Point{9, 9}), (Point{9, 9}));
    }
    EXPECT_EQ(log().Count(LogLevel::Error), 0);

    Prefs::SetString(kName, "{not json");
    // Text that is present but unreadable gives a fresh Point{}, not the caller's {9, 9}, and logs
    // one error.
    EXPECT_EQ(plain.Get<Point>(kKey, Point{9, 9}), Point{});
    EXPECT_EQ(log().Count(LogLevel::Error), 1);
    // This is valid JSON of the wrong shape: it parses, and then Point::FromJson refuses it. The
    // result is the same as for broken text.
    Prefs::SetString(kName, "[1,2]");
    EXPECT_EQ(plain.Get<Point>(kKey), Point{});
    EXPECT_EQ(log().Count(LogLevel::Error), 2);
}

TEST_F(DataLayerTest, BadCheckConstantsAreRefusedWithAMessage) {
    // In turn: a short private key with no used keys, a single used key where ten are needed, and
    // ten one-letter used keys beside a private key that ends in a punctuation mark.
    const Json bad[] = {
        {{"privateKey", "short"}, {"usedKeys", Json::array()}},
        {{"privateKey", "Qx5Md3Rp1MvC8sQw2MvS"}, {"usedKeys", {"A3kP9sLq"}}},
        {{"privateKey", "Qx7Lm2Vr9TfB4nWc8Hs!"},
         {"usedKeys", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}}},
    };
    for (const Json& j : bad) {
        PrefsCheckSettings s;
        EXPECT_FALSE(s.FromJson(j)) << j.dump();
        EXPECT_FALSE(s.IsComplete());
    }
    EXPECT_EQ(log().Count(LogLevel::Error), 3);
    const auto shipped = engine().GetResources().Load<PrefsCheckSettings>("PrefsCheck");
    ASSERT_NE(shipped, nullptr);
    EXPECT_TRUE(shipped->IsComplete());
}

// Without the constants (a broken install) nothing can be verified: values checked before read as
// their defaults and stay stored. A value written meanwhile stays readable, and gets its check the
// first time it is read with the constants back; from then on an outside change is caught again.
TEST_F(DataLayerTest, WithoutTheCheckConstantsNewValuesStayReadableAndAreCheckedOnceTheyAreBack) {
    const std::string checkEntry = std::string(kName) + "_encryption_check";
    EncryptedPrefs prefs(converter);
    prefs.SetInt(kKey, 7);
    // Default-built settings hold no constants, which stands for the broken install.
    auto unset = std::make_shared<const PrefsCheckSettings>();
    EncryptedPrefs blind(converter, unset);
    EXPECT_EQ(blind.GetInt(kKey, -1), -1);
    EXPECT_EQ(Prefs::GetInt(kName), 7);

    blind.SetInt(kKey, 8);
    EXPECT_EQ(Prefs::GetInt(kName), 8);
    EXPECT_EQ(blind.GetInt(kKey, -1), 8);
    // The mark takes the digest's place in the check entry, which is how a later read tells a
    // value written without constants from one whose check is wrong.
    EXPECT_EQ(Prefs::GetString(checkEntry), EncryptedPrefs::kUncheckedMark);

    EncryptedPrefs restored(converter);
    // This read also writes: it finds the mark, accepts the value and replaces the mark with a
    // digest. The steps below depend on it having run.
    EXPECT_EQ(restored.GetInt(kKey, -1), 8);
    EXPECT_EQ(Prefs::GetString(checkEntry).size(), 32u) << "a digest now";
    Prefs::SetInt(kName, 9);
    EXPECT_EQ(restored.GetInt(kKey, -1), -1);
}

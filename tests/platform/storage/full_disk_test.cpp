// A save on a small real file system that fills up: it is still read, the writes it refuses are kept
// and read back, and they land once there is room again.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <ostream>
#include <string>

#include "full_vfs.h"
#include "platform/engine/log.h"
#include "platform/storage/open_store.h"
#include "support/small_disk.h"
#include "temp_folder.h"

namespace {

using Platform::LogLevel;
namespace fs = std::filesystem;

// A folder on a disk that a test can fill and free again.
class Disk {
public:
    virtual ~Disk() = default;
    // Empty when the disk can be used here, else why not.
    virtual std::string Unusable() const = 0;
    virtual const fs::path& Path() const = 0;
    // Fills the disk to the last byte.
    virtual void Fill() = 0;
    virtual void Free() = 0;
};

// A tmpfs of a few hundred kilobytes.
class TmpfsDisk final : public Disk {
public:
    std::string Unusable() const override { return _disk.Unusable(); }
    const fs::path& Path() const override { return _disk.Path(); }
    void Fill() override { _disk.Fill(); }
    void Free() override { _disk.Free(); }

private:
    Testing::SmallDisk _disk;
};

// SQLite's file layer acting as a full disk, where no file system can be mounted.
class FullVfsDisk final : public Disk {
public:
    std::string Unusable() const override { return {}; }
    const fs::path& Path() const override { return _folder.Path(); }
    void Fill() override { _vfs.SetFull(true); }
    void Free() override { _vfs.SetFull(false); }

private:
    Testing::TempFolder _folder;
    Testing::FullVfs _vfs;
};

// What the save holds, read past the store: with its log where the disk lets a reader in, else the
// main file alone (a full disk has no room for a reader's shared memory).
int SavedInt(const fs::path& folder, const char* key) {
    int value = -1;
    for (const char* mode : {"mode=ro", "immutable=1"}) {
        sqlite3* db = nullptr;
        const std::string uri = "file:" + (folder / Platform::kStoreFileName).string() + "?" + mode;
        sqlite3_stmt* select = nullptr;
        int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = ?1", -1, &select, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_bind_text(select, 1, key, -1, SQLITE_STATIC);
            rc = sqlite3_step(select);
            if (rc == SQLITE_ROW) value = sqlite3_column_int(select, 0);
        }
        sqlite3_finalize(select);
        sqlite3_close(db);
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) break;
    }
    return value;
}

// A save of a player at level 27 with 484 coins, on the disk.
void SaveProgress(const fs::path& folder) {
    auto store = Platform::OpenStore(folder);
    store->SetInt("CurrentLevel", 27);
    store->SetInt("Coins", 484);
    store->SetString("BoughtSkinsIndexes", "[0,3]");
    store->SetInt("KeysCount", 2);
}

struct DiskKind {
    const char* name;
    std::unique_ptr<Disk> (*make)();
};

void PrintTo(const DiskKind& kind, std::ostream* out) {
    *out << kind.name;
}

const DiskKind kDisks[] = {
    {"Tmpfs", [] { return std::unique_ptr<Disk>(new TmpfsDisk); }},
    {"SqliteFileLayer", [] { return std::unique_ptr<Disk>(new FullVfsDisk); }},
};

class FullDisk : public ::testing::TestWithParam<DiskKind> {
protected:
    void SetUp() override {
        disk = GetParam().make();
        if (const std::string why = disk->Unusable(); !why.empty()) GTEST_SKIP() << why;
        SaveProgress(disk->Path());
    }

    Platform::LogCapture log;
    std::unique_ptr<Disk> disk;
};

// No room at all: the save cannot take its log, so it is opened for reading; play goes on from it and
// what it writes lands at the first checkpoint after the disk has room again.
TEST_P(FullDisk, AFullDiskStillReadsTheSaveAndLandsTheChangesWhenThereIsRoom) {
    disk->Fill();
    {
        auto store = Platform::OpenStore(disk->Path());
        EXPECT_EQ(store->GetInt("CurrentLevel"), 27);
        EXPECT_EQ(store->GetInt("Coins"), 484);
        EXPECT_EQ(store->GetString("BoughtSkinsIndexes"), "[0,3]");

        store->SetInt("Coins", store->GetInt("Coins") + 320);
        store->SetInt("CurrentLevel", 28);
        store->DeleteKey("KeysCount");
        store->Checkpoint();  // still no room
        EXPECT_EQ(store->GetInt("Coins"), 804);
        EXPECT_EQ(store->GetInt("CurrentLevel"), 28);
        EXPECT_FALSE(store->HasKey("KeysCount"));
        EXPECT_EQ(SavedInt(disk->Path(), "Coins"), 484);

        disk->Free();
        store->Checkpoint();
        EXPECT_EQ(SavedInt(disk->Path(), "Coins"), 804);
        EXPECT_EQ(SavedInt(disk->Path(), "CurrentLevel"), 28);
        EXPECT_EQ(SavedInt(disk->Path(), "KeysCount"), -1);
        store->SetInt("Coins", 900);  // and the file takes writes again
        EXPECT_EQ(SavedInt(disk->Path(), "Coins"), 900);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot be written now"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The disk fills during play: levels still advance and coins add up, read back from memory, through
// checkpoints that cannot write them; once there is room the next checkpoint writes them all.
TEST_P(FullDisk, ADiskThatFillsDuringPlayLosesNothingAndSaysSoOnce) {
    auto store = Platform::OpenStore(disk->Path());
    disk->Fill();
    int level = 27, coins = 484;
    for (int match = 0; match < 3; ++match) {
        for (int pickup = 0; pickup < 5; ++pickup) store->SetInt("Coins", store->GetInt("Coins") + 1);
        store->SetInt("Coins", store->GetInt("Coins") + 50 + 10 * store->GetInt("CurrentLevel"));
        store->SetInt("CurrentLevel", store->GetInt("CurrentLevel") + 1);
        store->SetString("BoughtSkinsIndexes", "[0,3," + std::to_string(match + 4) + "]");
        coins += 5 + 50 + 10 * level;
        ++level;
        ASSERT_EQ(store->GetInt("CurrentLevel"), level);
        ASSERT_EQ(store->GetInt("Coins"), coins);
        store->Checkpoint();
    }
    disk->Free();
    store->Checkpoint();
    EXPECT_EQ(SavedInt(disk->Path(), "CurrentLevel"), level);
    EXPECT_EQ(SavedInt(disk->Path(), "Coins"), coins);
    store.reset();
    EXPECT_EQ(Platform::OpenStore(disk->Path())->GetString("BoughtSkinsIndexes"), "[0,3,6]");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Deleting every key while the disk is full hides the saved values at once, and the keys written
// after it are the only ones the save holds once it lands.
TEST_P(FullDisk, DeletingEverythingOnAFullDiskLandsBeforeTheWritesAfterIt) {
    auto store = Platform::OpenStore(disk->Path());
    disk->Fill();
    store->SetInt("Coins", 500);
    store->DeleteAll();
    store->SetInt("Coins", 5);
    EXPECT_EQ(store->GetInt("Coins"), 5);
    EXPECT_FALSE(store->HasKey("CurrentLevel"));
    EXPECT_EQ(store->GetInt("CurrentLevel", 1), 1);
    EXPECT_EQ(store->GetString("BoughtSkinsIndexes", "[]"), "[]");
    disk->Free();
    store->Checkpoint();
    EXPECT_EQ(SavedInt(disk->Path(), "Coins"), 5);
    EXPECT_EQ(SavedInt(disk->Path(), "CurrentLevel"), -1);
    EXPECT_EQ(SavedInt(disk->Path(), "KeysCount"), -1);
}

// Closing with the disk still full names what is lost, in one line.
TEST_P(FullDisk, WhatCannotBeWrittenByTheEndIsNamed) {
    disk->Fill();
    {
        auto store = Platform::OpenStore(disk->Path());
        store->SetInt("Coins", 1000);
    }
    EXPECT_EQ(SavedInt(disk->Path(), "Coins"), 484);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "lost: Coins"));
}

// A batch through the opened save is one commit: a reader sees none of it before the commit and all
// of it after. A commit the disk refuses keeps the batch whole in memory, and it lands with room.
TEST_P(FullDisk, ABatchIsOneCommitAndARefusedCommitKeepsItWhole) {
    auto store = Platform::OpenStore(disk->Path());
    ASSERT_TRUE(store->BeginBatch());
    store->SetInt("Coins", 334);
    store->SetString("BoughtSkinsIndexes", "[0,3,5]");
    EXPECT_EQ(SavedInt(disk->Path(), "Coins"), 484);
    EXPECT_TRUE(store->CommitBatch());
    EXPECT_EQ(SavedInt(disk->Path(), "Coins"), 334);

    ASSERT_TRUE(store->BeginBatch());
    store->SetInt("Coins", 184);
    store->SetInt("KeysCount", 5);
    disk->Fill();
    EXPECT_FALSE(store->CommitBatch());
    EXPECT_EQ(store->GetInt("Coins"), 184);
    EXPECT_EQ(store->GetInt("KeysCount"), 5);
    EXPECT_EQ(SavedInt(disk->Path(), "Coins"), 334);
    disk->Free();
    store->Checkpoint();
    EXPECT_EQ(SavedInt(disk->Path(), "Coins"), 184);
    EXPECT_EQ(SavedInt(disk->Path(), "KeysCount"), 5);
}

INSTANTIATE_TEST_SUITE_P(Disks, FullDisk, ::testing::ValuesIn(kDisks),
                         [](const auto& info) { return std::string(info.param.name); });

// A few pages free: the log fills within a level and refuses writes, which are read back from memory
// and land at the level's end, when the folded-in log has room again. Levels advance and coins add up
// all the way, with one warning.
TEST(NearlyFullDisk, KeepsEveryLevelAndCoinAndSaysSoOnce) {
    Platform::LogCapture log;
    Testing::SmallDisk disk;
    if (!disk.Unusable().empty()) GTEST_SKIP() << disk.Unusable();
    SaveProgress(disk.Path());
    disk.Fill(48 * 1024);
    int level = 27, coins = 484, refusedLevels = 0;
    {
        auto store = Platform::OpenStore(disk.Path());
        for (int match = 0; match < 12; ++match) {
            for (int pickup = 0; pickup < 10; ++pickup) {
                store->SetInt("Coins", store->GetInt("Coins") + 1);
                store->SetString("Pickups", std::string(500, static_cast<char>('a' + pickup)));
            }
            store->SetInt("Coins", store->GetInt("Coins") + 50 + 10 * store->GetInt("CurrentLevel"));
            store->SetInt("CurrentLevel", store->GetInt("CurrentLevel") + 1);
            coins += 10 + 50 + 10 * level;
            ++level;
            ASSERT_EQ(store->GetInt("CurrentLevel"), level);
            ASSERT_EQ(store->GetInt("Coins"), coins);
            if (SavedInt(disk.Path(), "Coins") != coins) ++refusedLevels;
            store->Checkpoint();
            EXPECT_EQ(SavedInt(disk.Path(), "Coins"), coins) << "after match " << match;
            EXPECT_EQ(SavedInt(disk.Path(), "CurrentLevel"), level) << "after match " << match;
        }
    }
    EXPECT_GT(refusedLevels, 0) << "the disk never refused a write: the test shows nothing";
    EXPECT_EQ(SavedInt(disk.Path(), "CurrentLevel"), level);
    EXPECT_EQ(SavedInt(disk.Path(), "Coins"), coins);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "database or disk is full"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace

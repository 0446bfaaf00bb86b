// The SQLite store's own duties: values outlive the connection, damaged files are kept aside, and a
// second connection on the same file waits for the first.
#include "platform/storage/sqlite_store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/log.h"
#include "platform/storage/memory_store.h"
#include "platform/storage/open_store.h"
#include "platform/storage/prefs.h"
#include "support/kill_at_write_store.h"
#include "temp_folder.h"

namespace {

using Platform::LogLevel;
namespace fs = std::filesystem;

// Reads the bytes untranslated, so that a damaged save can be compared byte for byte with its kept
// copy. A file that cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what the file held. The stream is a temporary, so it is flushed and closed by the end
// of the statement and the next open sees all the bytes.
void WriteAll(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Finds the files set aside as damaged, by their name's beginning. A copy's "-wal" and "-shm"
// companions are passed over, so each damaged database counts once. The folder must exist, as the
// iterator throws otherwise.
std::vector<fs::path> CorruptCopies(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (const std::string name = entry.path().filename().string();
            name.rfind("snowfight.db.corrupt-", 0) == 0 && !name.ends_with("-wal") && !name.ends_with("-shm"))
            found.push_back(entry.path());
    return found;
}

// Gives each test a folder of its own and a log to check. The log is declared first and so
// outlives the folder.
class SqliteStoreFile : public ::testing::Test {
protected:
    // The path OpenStore uses for this folder, so tests can damage the file or open it directly
    // through SqliteStore.
    fs::path DbFile() const { return folder.Path() / Platform::kStoreFileName; }

    Platform::LogCapture log;
    Testing::TempFolder folder;
};

TEST_F(SqliteStoreFile, ValuesSurviveReopening) {
    {
        auto store = Platform::OpenStore(folder.Path());
        store->SetInt("CurrentLevel", 12);
        store->SetFloat("MasterVolume_d_float", 0.75f);
        store->SetString("BoughtSkinsIndexes", "[0,3]");
        store->SetInt("deleted", 1);
        // A delete has to reach the file just as a write does: the reopened store must not find
        // this key.
        store->DeleteKey("deleted");
    }
    {
        // The scope above has closed the first store, so these values can only come from the file.
        auto store = Platform::OpenStore(folder.Path());
        EXPECT_EQ(store->GetInt("CurrentLevel"), 12);
        EXPECT_EQ(store->GetFloat("MasterVolume_d_float"), 0.75f);
        EXPECT_EQ(store->GetString("BoughtSkinsIndexes"), "[0,3]");
        EXPECT_FALSE(store->HasKey("deleted"));
        store->SetInt("CurrentLevel", 13);
        store->Checkpoint();
    }
    EXPECT_EQ(Platform::OpenStore(folder.Path())->GetInt("CurrentLevel"), 13);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// A write made by one connection is what the other reads next: nothing is cached.
TEST_F(SqliteStoreFile, EveryReadGoesToTheFile) {
    auto first = Platform::SqliteStore::Open(DbFile());
    auto second = Platform::SqliteStore::Open(DbFile());
    ASSERT_TRUE(first && second);
    first->SetInt("Coins", 50);
    EXPECT_EQ(second->GetInt("Coins"), 50);
    second->SetInt("Coins", 60);
    EXPECT_EQ(first->GetInt("Coins"), 60);
}

// Damages a save in two ways, one spoiling the file from its first byte and one leaving its
// beginning intact. Either way the open must move the file aside unchanged, name the copy in the
// log and go on with a working, empty store.
TEST_F(SqliteStoreFile, DamagedFileIsKeptAsideAndAFreshStoreStarts) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
    };
    const Case cases[] = {
        {"not a database",
         [](const fs::path& file) {
             WriteAll(file, "these bytes are not a database\x01\x02\xff" + std::string(5000, 'z'));
         }},
        {"damaged pages",
         [](const fs::path& file) {
             {
                 // Closed before the bytes are read: when its last connection closes, SQLite folds
                 // the log into the main file, so the rows are there to be damaged.
                 auto store = Platform::SqliteStore::Open(file);
                 // 400 values of 100 bytes are 40,000 bytes of text alone, well past the 16,384
                 // the damage needs.
                 for (int i = 0; i < 400; ++i)
                     store->SetString("key" + std::to_string(i), std::string(100, 'v'));
             }
             std::string bytes = ReadAll(file);
             // A failed ASSERT leaves only this lambda; the loop over the cases would still go on
             // to open the file.
             ASSERT_GT(bytes.size(), 16384u);
             // Overwrites 12,288 bytes and keeps the first 4,096, so the file still begins like a
             // SQLite database and the damage shows only further in. The values run from 0 to 250:
             // byte 4096 becomes 4096 * 131 % 251 = 189, the next one 69.
             for (size_t i = 4096; i < 16384; ++i) bytes[i] = static_cast<char>(i * 131 % 251);
             WriteAll(file, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so that exactly one copy is expected every time.
        Testing::TempFolder caseFolder;
        const fs::path file = caseFolder.Path() / Platform::kStoreFileName;
        c.damage(file);
        const std::string damaged = ReadAll(file);
        // Drops what making the damage may have logged; the checks below are about the open alone.
        log.Clear();

        auto store = Platform::OpenStore(caseFolder.Path());
        EXPECT_EQ(store->Description(), "SQLite file " + file.string());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "not a readable database")) << c.what;
        const auto copies = CorruptCopies(caseFolder.Path());
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadAll(copies[0]), damaged);
        EXPECT_TRUE(log.Contains(LogLevel::Error, copies[0].string()));

        // The second case wrote this key before the damage, so finding it would mean old rows had
        // leaked into the fresh store.
        EXPECT_FALSE(store->HasKey("key1"));
        store->SetInt("Coins", 5);
        // Closes the store so that the next open reads the file, which must now pass as healthy
        // and add no second copy.
        store.reset();
        EXPECT_EQ(Platform::OpenStore(caseFolder.Path())->GetInt("Coins"), 5);
        EXPECT_EQ(CorruptCopies(caseFolder.Path()).size(), 1u);
    }
}

// The first round leaves a fresh database in place, which the second overwrites with garbage
// again. If both copies took the same name, the later would replace the earlier and only one would
// be found.
TEST_F(SqliteStoreFile, SecondDamagedFileGetsItsOwnName) {
    for (int i = 0; i < 2; ++i) {
        WriteAll(DbFile(), "garbage number " + std::to_string(i) + std::string(200, '#'));
        Platform::OpenStore(folder.Path());
    }
    EXPECT_EQ(CorruptCopies(folder.Path()).size(), 2u);
}

// Tests run as root, so a folder is made unwritable by putting it under a regular file.
TEST_F(SqliteStoreFile, UnwritableFolderFallsBackToMemoryWithAWarning) {
    WriteAll(folder.Path() / "plain-file", "x");
    const fs::path dataDir = folder.Path() / "plain-file" / "snowfight";

    auto store = Platform::OpenStore(dataDir);
    ASSERT_NE(store, nullptr);
    // The type is checked because a memory store answers the calls below just as a file store
    // would.
    EXPECT_NE(dynamic_cast<Platform::MemoryStore*>(store.get()), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, dataDir.string()));
    store->SetInt("Coins", 3);
    EXPECT_EQ(store->GetInt("Coins"), 3);
}

TEST_F(SqliteStoreFile, APrefsTransactionCommitsOnceWhenItsOutermostScopeEnds) {
    auto store = Platform::SqliteStore::Open(DbFile());
    // A second connection sees only what is committed, so it tells when the commit happens.
    auto reader = Platform::SqliteStore::Open(DbFile());
    ASSERT_NE(store, nullptr);
    ASSERT_NE(reader, nullptr);
    // Declared after the store, so it ends before the store it refers to is destroyed.
    const Platform::Prefs::Use use(*store);
    {
        const Platform::Prefs::Transaction outer;
        Platform::Prefs::SetInt("Coins", 150);
        {
            const Platform::Prefs::Transaction inner;
            Platform::Prefs::SetString("BoughtSkinsIndexes", "[0,2]");
        }
        // Checked after the inner scope has ended and while the outer is open: neither scope's
        // change may be visible yet.
        EXPECT_FALSE(reader->HasKey("BoughtSkinsIndexes")) << "the inner scope committed";
        EXPECT_FALSE(reader->HasKey("Coins"));
        EXPECT_EQ(Platform::Prefs::GetInt("Coins"), 150) << "the writer reads its own changes";
    }
    EXPECT_EQ(reader->GetInt("Coins"), 150);
    EXPECT_EQ(reader->GetString("BoughtSkinsIndexes"), "[0,2]");
    Platform::Prefs::SetInt("KeysCount", 1);
    EXPECT_EQ(reader->GetInt("KeysCount"), 1) << "a change after the scope commits on its own";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A commit that fails (here: the file may not grow, as on a full disk) and is rolled back by SQLite
// leaves no batch open: the next batch begins afresh and commits whole, without an error.
TEST_F(SqliteStoreFile, ABatchAfterAFailedCommitBeginsAfreshAndCommitsWhole) {
    {
        auto store = Platform::SqliteStore::Open(DbFile());
        store->SetInt("Coins", 1);
    }
    // In a child, whose file-size limit the test process does not share.
    const int status = Testing::RunInChild([&] {
        // Opened inside the child, since a SQLite connection must not be carried across a fork.
        // Each failure returns its own number, because a failed expectation in the child would not
        // reach the parent's results.
        auto store = Platform::SqliteStore::Open(DbFile());
        if (!store) return 1;
        // By default this signal ends a process that writes past its file-size limit. Ignored, the
        // write fails with an error instead, which SQLite can report.
        std::signal(SIGXFSZ, SIG_IGN);
        std::error_code ignored;
        const auto wal = fs::file_size(fs::path(DbFile().string() + "-wal"), ignored);
        // The limit holds for each file by itself, so it is set to the larger of the two sizes.
        // Only the soft limit is lowered; the hard one stays unlimited so that it can be raised
        // again below.
        const rlimit full{static_cast<rlim_t>(std::max<uintmax_t>(fs::file_size(DbFile()), wal)),
                          RLIM_INFINITY};
        if (setrlimit(RLIMIT_FSIZE, &full) != 0) return 2;
        if (!store->BeginBatch()) return 3;
        store->SetString("Big", std::string(64 * 1024, 'x'));
        if (store->CommitBatch()) return 4;  // the file could not grow
        const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
        if (setrlimit(RLIMIT_FSIZE, &unlimited) != 0) return 2;
        // Started after the refused commit, so that only errors from the next batch are counted.
        Platform::LogCapture after;
        if (!store->BeginBatch()) return 5;
        store->SetInt("Coins", 2);
        store->SetInt("KeysCount", 2);
        if (!store->CommitBatch()) return 6;
        return after.Count(LogLevel::Error) == 0 ? 0 : 7;
    });
    EXPECT_EQ(status, 0) << "1 no store, 2 no limit, 3 no batch, 4 the commit passed, 5/6 the next batch "
                            "failed, 7 an error after the failed commit";
    // Read back in the parent through a new connection: the second batch is there whole, and
    // nothing of the refused one came along with it.
    auto store = Platform::SqliteStore::Open(DbFile());
    EXPECT_EQ(store->GetInt("Coins"), 2);
    EXPECT_EQ(store->GetInt("KeysCount"), 2);
    EXPECT_FALSE(store->HasKey("Big"));
}

// A save of no bytes is a database with nothing in it: it is used as one, and the player is told that
// play starts afresh; a fresh folder or a save with values gets no such word.
TEST_F(SqliteStoreFile, AnEmptySaveIsUsedAndSaidToStartAfresh) {
    {
        auto fresh = Platform::OpenStore(folder.Path());
        fresh->SetInt("Coins", 7);
        fresh->Checkpoint();
    }
    {
        auto again = Platform::OpenStore(folder.Path());
        EXPECT_EQ(again->GetInt("Coins"), 7);
    }
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "is empty"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // Leaves the emptied file to stand alone, without companions from the earlier save. Removing
    // one that is already gone is no error.
    for (const char* companion : {"-wal", "-shm"}) fs::remove(DbFile().string() + companion);
    WriteAll(DbFile(), "");
    {
        auto store = Platform::OpenStore(folder.Path());
        ASSERT_EQ(store->Description(), "SQLite file " + DbFile().string())
            << "the empty save is used as one";
        // The default comes back, so the 7 saved earlier is gone.
        EXPECT_EQ(store->GetInt("Coins", -1), -1);
        ASSERT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "'" + DbFile().string() + "' is empty (0 bytes)"));
        store->SetInt("Coins", 9);
        store->Checkpoint();
    }
    EXPECT_GT(fs::file_size(DbFile()), 0u);
    EXPECT_TRUE(CorruptCopies(folder.Path()).empty());
    EXPECT_EQ(Platform::OpenStore(folder.Path())->GetInt("Coins"), 9);
    // Still the one warning from the empty file: the last open found values and added none.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// One thread holds the write lock in an open batch while this one writes through its own
// connection. That write must wait and then succeed, not fail because the database is busy.
TEST_F(SqliteStoreFile, SecondConnectionWaitsForTheWriteLock) {
    std::atomic<bool> locked{false}, released{false};
    std::thread holder([&] {
        auto store = Platform::SqliteStore::Open(DbFile());
        ASSERT_TRUE(store->BeginBatch());
        store->SetInt("held", 1);
        // Set after the write, by which time the batch surely holds the lock.
        locked = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // Set before the commit: the waiting write can go through the moment the lock is released,
        // and a flag set afterwards might come too late for the check.
        released = true;
        EXPECT_TRUE(store->CommitBatch());
    });
    while (!locked) std::this_thread::yield();

    // Opening must succeed too while the other connection holds the lock.
    auto waiting = Platform::SqliteStore::Open(DbFile());
    ASSERT_NE(waiting, nullptr);
    waiting->SetInt("after", 2);  // returns only once the holder has committed
    EXPECT_TRUE(released);
    holder.join();
    EXPECT_EQ(waiting->GetInt("held"), 1);
    EXPECT_EQ(waiting->GetInt("after"), 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace

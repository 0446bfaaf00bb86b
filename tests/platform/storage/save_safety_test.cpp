// A save is never lost: a damaged file keeps its write-ahead log, a database of another shape is left
// untouched, and a save that can only be read is still served.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/storage/memory_store.h"
#include "platform/storage/open_store.h"
#include "platform/storage/sqlite_store.h"
#include "temp_folder.h"

namespace {

using Platform::LogLevel;
namespace fs = std::filesystem;

// Save files are prepared on disk in a damaged, foreign or read-only state, then opened through
// OpenStore. The checks cover three things: what the store returns, what was logged, and whether
// the bytes on disk are still those found before. Stores are closed before files are compared, so
// that anything written on closing is seen too. The read-only case runs in a forked child, which
// reports back through a pipe.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // function returns.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

fs::path WithSuffix(fs::path path, const char* suffix) {
    // This appends to the file name itself, whereas the / operator would add a new path component.
    path += suffix;
    return path;
}

// The one "<name>.corrupt-..." main file in the folder, or an empty path.
fs::path CorruptCopy(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 tests for a prefix. The log and shared-memory files that were
        // moved along are skipped, leaving the main file.
        if (name.rfind("snowfight.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            return entry.path();
    }
    return {};
}

void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // SQLite allocates the error text and the caller must free it. Freeing null does nothing, so
    // success needs no separate path.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

TEST(SaveSafetyTest, ADamagedFileKeepsItsWriteAheadLogWithTheRowsInIt) {
    Testing::TempFolder source, damaged, recovered;
    const fs::path file = source.Path() / Platform::kStoreFileName;
    std::string mainBytes, walBytes;
    {
        // Copied while the connection is open: the rows are still in the log, not yet in the file.
        auto store = Platform::SqliteStore::Open(file);
        ASSERT_NE(store, nullptr);
        // Moves what has been written so far, the table included, into the main file. The rows
        // that follow are then found only in the log.
        store->Checkpoint();
        for (int i = 0; i < 200; ++i) store->SetInt("row" + std::to_string(i), i);
        mainBytes = ReadAll(file);
        walBytes = ReadAll(WithSuffix(file, "-wal"));
    }
    // Guards the premise: if the rows had already left the log, the rest would prove nothing.
    ASSERT_GT(walBytes.size(), 100000u);

    const fs::path broken = damaged.Path() / Platform::kStoreFileName;
    // One repeated byte over the original length leaves no SQLite header to recognise.
    WriteAll(broken, std::string(mainBytes.size(), '\x5a'));
    WriteAll(WithSuffix(broken, "-wal"), walBytes);
    Platform::LogCapture log;
    auto fresh = Platform::OpenStore(damaged.Path());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not a readable database"));
    EXPECT_FALSE(fresh->HasKey("row7"));
    // Closes the new store before its folder is inspected.
    fresh.reset();

    const fs::path aside = CorruptCopy(damaged.Path());
    ASSERT_FALSE(aside.empty());
    // Compared inside EXPECT_TRUE so that a failure does not print the whole binary log.
    EXPECT_TRUE(ReadAll(WithSuffix(aside, "-wal")) == walBytes) << "the kept log differs from the one found";

    // The kept log still holds every row: laid beside the file it belongs to, it replays.
    WriteAll(recovered.Path() / Platform::kStoreFileName, mainBytes);
    WriteAll(recovered.Path() / "snowfight.db-wal", ReadAll(WithSuffix(aside, "-wal")));
    auto replayed = Platform::OpenStore(recovered.Path());
    // The default of -1 tells a missing row from row0, whose value is 0.
    for (int i = 0; i < 200; ++i) ASSERT_EQ(replayed->GetInt("row" + std::to_string(i), -1), i) << i;
}

TEST(SaveSafetyTest, ADatabaseOfAnotherShapeIsLeftAsItWasFound) {
    Testing::TempFolder folder;
    const fs::path file = folder.Path() / Platform::kStoreFileName;
    // A valid database whose table has the name "entries" but other columns, so it opens without
    // trouble and only its layout is wrong.
    RunSql(file,
           "CREATE TABLE entries(id INTEGER PRIMARY KEY, name TEXT); INSERT INTO entries VALUES(1, 'x')");
    const std::string before = ReadAll(file);

    Platform::LogCapture log;
    auto store = Platform::OpenStore(folder.Path());
    ASSERT_NE(store, nullptr);
    // The fallback works in memory, so the write to Coins below cannot reach the file.
    EXPECT_NE(dynamic_cast<Platform::MemoryStore*>(store.get()), nullptr);
    store->SetInt("Coins", 5);
    EXPECT_EQ(store->GetInt("Coins"), 5);
    store.reset();

    // Exactly one message is wanted: a second one, such as a general complaint about writing,
    // would blur the cause.
    ASSERT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "another shape")) << log.Entries()[0].message;
    EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
    EXPECT_FALSE(log.Contains(LogLevel::Error, "cannot write"));
    EXPECT_TRUE(ReadAll(file) == before) << "the file was changed";
    EXPECT_FALSE(fs::exists(WithSuffix(file, "-wal")));
    // The file is healthy, so it must not be moved aside as a damaged one would be.
    EXPECT_TRUE(CorruptCopy(folder.Path()).empty());
}

// Root may write anything, so a save that can only be read is opened by an unprivileged child.
// `check` runs there and hands back a text that the parent compares.
std::string AsUnprivilegedUser(const std::function<std::string()>& check) {
    int channel[2];
    if (pipe(channel) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        std::string result;
        // The group is dropped first, because a process that has given up root may no longer
        // change it. When the tests do not run as root, the check runs as the current user.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            result = "could not drop privileges";
        else
            result = check();
        if (write(channel[1], result.data(), result.size()) < 0) _exit(2);
        // Leaves at once, without running the exit handlers and test clean-up that the child
        // copied from its parent.
        _exit(0);
    }
    // Without this the parent would hold a write end itself, and the read loop would never see the
    // end of the data.
    close(channel[1]);
    std::string result;
    char buffer[512];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<size_t>(n));
    close(channel[0]);
    int status = 0;
    // Waiting comes after reading, since a child blocked on a full pipe could not exit.
    waitpid(child, &status, 0);
    return result;
}

TEST(SaveSafetyTest, ASaveThatCanOnlyBeReadIsServedAndChangesStayInMemory) {
    // The first case forbids changing the file itself. The second allows that but forbids creating
    // files beside it, which a write-ahead log needs.
    const struct {
        const char* what;
        mode_t folderMode;
        mode_t fileMode;
    } cases[] = {{"read-only file", 0777, 0444}, {"read-only folder", 0555, 0666}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Testing::TempFolder folder;
        const fs::path file = folder.Path() / Platform::kStoreFileName;
        {
            auto store = Platform::OpenStore(folder.Path());
            store->SetInt("Coins", 120);
            store->SetString("BoughtSkinsIndexes", "[0,2]");
            store->SetInt("CurrentLevel", 7);
        }
        const std::string before = ReadAll(file);
        chmod(file.c_str(), c.fileMode);
        chmod(folder.Path().c_str(), c.folderMode);

        const std::string seen = AsUnprivilegedUser([&] {
            // The child has its own copy of memory, so log entries captured there never reach the
            // parent. Everything to be checked goes into the returned text.
            Platform::LogCapture log;
            auto store = Platform::OpenStore(folder.Path());
            std::string out =
                std::to_string(store->GetInt("Coins")) + " " + store->GetString("BoughtSkinsIndexes");
            store->SetInt("Coins", 130);
            store->DeleteKey("CurrentLevel");
            out += " " + std::to_string(store->GetInt("Coins")) + " " +
                   std::to_string(store->HasKey("CurrentLevel"));
            out += " errors=" + std::to_string(log.Count(LogLevel::Error));
            out += " warnings=" + std::to_string(log.Count(LogLevel::Warning));
            out += log.Contains(LogLevel::Warning, "will not be kept") ? " told" : " untold";
            out += log.Contains(LogLevel::Warning, file.string()) ? " named" : " unnamed";
            return out;
        });
        // 120 and [0,2] come from the file, 130 is the new value held in memory, and 0 means that
        // the deleted level is hidden.
        EXPECT_EQ(seen, "120 [0,2] 130 0 errors=0 warnings=1 told named");

        // Restores write access so that the save can be reopened normally and the folder removed.
        chmod(folder.Path().c_str(), 0755);
        chmod(file.c_str(), 0644);
        EXPECT_TRUE(ReadAll(file) == before) << "the file was changed";
        auto reopened = Platform::OpenStore(folder.Path());
        EXPECT_EQ(reopened->GetInt("Coins"), 120);
        EXPECT_EQ(reopened->GetInt("CurrentLevel"), 7);
    }
}

}  // namespace

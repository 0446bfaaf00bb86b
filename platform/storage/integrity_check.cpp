// IntegrityCheck: "PRAGMA integrity_check" on a connection of its own.
#include "platform/storage/integrity_check.h"

#include <sqlite3.h>

namespace Platform {

// Opens its own connection to an existing file, runs SQLite's check and joins the rows it returns
// with "; " into one string. Failures to find, open or read the file come back in the same string,
// so a caller has to look at the text to tell them apart.
std::string IntegrityCheck(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) return "no file " + file.string();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::string reason = db ? sqlite3_errmsg(db) : "out of memory";
        // Closed even after a failed open, since SQLite normally still hands out a connection; the
        // message is copied first because it belongs to that connection.
        sqlite3_close(db);
        return "cannot open " + file.string() + ": " + reason;
    }
    sqlite3_busy_timeout(db, 5000);
    std::string verdict;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) != SQLITE_OK) {
        verdict = std::string("cannot check: ") + sqlite3_errmsg(db);
    } else {
        int step;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
            const unsigned char* line = sqlite3_column_text(statement, 0);
            if (!verdict.empty()) verdict += "; ";
            verdict += line ? reinterpret_cast<const char*>(line) : "";
        }
        // An error midway is added after the rows already read, so they are not lost.
        if (step != SQLITE_DONE) verdict += std::string(verdict.empty() ? "" : "; ") + sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return verdict;
}

}  // namespace Platform

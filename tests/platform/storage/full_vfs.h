// FullVfs: SQLite's own file layer made to act like a full disk on demand, for machines where a
// test may not mount a small file system.
#pragma once

#include <sqlite3.h>

#include <atomic>

namespace Testing {

// While installed, every connection opened goes through it. While full, no file may grow: a write
// beyond a file's end and a new shared-memory region fail as they do on a full disk (SQLITE_FULL,
// SQLITE_IOERR_SHMSIZE); reads and writes inside a file's present size go through.
class FullVfs {
public:
    FullVfs() {
        _real = sqlite3_vfs_find(nullptr);
        _vfs = *_real;
        _vfs.zName = "full-disk";
        _vfs.szOsFile = static_cast<int>(sizeof(File)) + _real->szOsFile;
        _vfs.xOpen = &Open;
        _vfs.pNext = nullptr;
        Real() = _real;
        sqlite3_vfs_register(&_vfs, 1);
    }
    ~FullVfs() {
        sqlite3_vfs_unregister(&_vfs);
        Full() = false;
    }
    FullVfs(const FullVfs&) = delete;
    FullVfs& operator=(const FullVfs&) = delete;

    void SetFull(bool full) { Full() = full; }

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };

    static std::atomic<bool>& Full() {
        static std::atomic<bool> full{false};
        return full;
    }
    static sqlite3_vfs*& Real() {
        static sqlite3_vfs* real = nullptr;
        return real;
    }
    static sqlite3_file* R(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        File* f = reinterpret_cast<File*>(file);
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        const int rc = Real()->xOpen(Real(), name, f->real, flags, outFlags);
        // SQLite closes a file whose methods are set, even when the open failed.
        f->base.pMethods = f->real->pMethods ? &kMethods : nullptr;
        return rc;
    }

    static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        sqlite3_int64 size = 0;
        if (Full() && R(file)->pMethods->xFileSize(R(file), &size) == SQLITE_OK && offset + amount > size)
            return SQLITE_FULL;
        return R(file)->pMethods->xWrite(R(file), data, amount, offset);
    }
    static int ShmMap(sqlite3_file* file, int region, int regionSize, int extend, void volatile** at) {
        if (Full() && extend) {
            const int rc = R(file)->pMethods->xShmMap(R(file), region, regionSize, 0, at);
            if (rc != SQLITE_OK || *at) return rc;
            return SQLITE_IOERR_SHMSIZE;
        }
        return R(file)->pMethods->xShmMap(R(file), region, regionSize, extend, at);
    }

    static constexpr sqlite3_io_methods kMethods = {
        3,
        [](sqlite3_file* f) { return R(f)->pMethods->xClose(R(f)); },
        [](sqlite3_file* f, void* d, int n, sqlite3_int64 o) { return R(f)->pMethods->xRead(R(f), d, n, o); },
        &Write,
        [](sqlite3_file* f, sqlite3_int64 size) { return R(f)->pMethods->xTruncate(R(f), size); },
        [](sqlite3_file* f, int flags) { return R(f)->pMethods->xSync(R(f), flags); },
        [](sqlite3_file* f, sqlite3_int64* size) { return R(f)->pMethods->xFileSize(R(f), size); },
        [](sqlite3_file* f, int lock) { return R(f)->pMethods->xLock(R(f), lock); },
        [](sqlite3_file* f, int lock) { return R(f)->pMethods->xUnlock(R(f), lock); },
        [](sqlite3_file* f, int* out) { return R(f)->pMethods->xCheckReservedLock(R(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return R(f)->pMethods->xFileControl(R(f), op, arg); },
        [](sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); },
        [](sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); },
        &ShmMap,
        [](sqlite3_file* f, int offset, int n, int flags) {
            return R(f)->pMethods->xShmLock(R(f), offset, n, flags);
        },
        [](sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); },
        [](sqlite3_file* f, int deleteFlag) { return R(f)->pMethods->xShmUnmap(R(f), deleteFlag); },
        [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
            return R(f)->pMethods->xFetch(R(f), o, n, p);
        },
        [](sqlite3_file* f, sqlite3_int64 o, void* p) { return R(f)->pMethods->xUnfetch(R(f), o, p); },
    };

    sqlite3_vfs* _real = nullptr;
    sqlite3_vfs _vfs{};
};

}  // namespace Testing

// Counts every byte SQLite's files grow by against the room left, and refuses what does not fit.
#include "small_disk.hpp"

#include <sqlite3.h>
#include <sys/stat.h>

#include <map>
#include <mutex>
#include <set>
#include <string>

namespace {

// Stands between SQLite and its "unix" VFS and charges file growth against one process-wide
// budget. open() lays a File record in front of the real file's record and hands SQLite kMethods;
// write, truncate and shmMap there take room before they forward, while truncate, remove and
// shmUnmap return it. The budget and the shared-memory pages already charged live in Disk, which
// outlasts any SmallDisk. SmallDisk's constructor must run before a connection opens for that
// connection to be counted.
struct Disk {
    // SQLite calls in from whichever thread uses a connection, so the file methods hold this while
    // they read or change the budget.
    std::mutex mutex;
    // Without a value nothing is charged or refused. With 0, bytes that already exist can still be
    // overwritten, but no file can grow.
    std::optional<std::int64_t> free;
    std::map<std::string, std::set<int>> sharedPages;  // counted pages of each file's shared memory
    sqlite3_vfs* real = nullptr;
    // SQLite keeps the pointer it is given at registration and makes no copy, so this must stay at
    // one address.
    sqlite3_vfs vfs{};
};

Disk& disk() {
    static Disk d;
    return d;
}

struct File {
    // Must stay the first member: SQLite holds a sqlite3_file*, and the casts back to File* rely
    // on both sharing one address.
    sqlite3_file base;
    sqlite3_file* real;  // just after this record, in the space SQLite gives
    // Built by hand in open() and destroyed by hand in close(), because SQLite supplies raw
    // memory. It is the key into Disk::sharedPages.
    std::string name;
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

sqlite3_int64 sizeOf(sqlite3_file* f) {
    sqlite3_int64 size = 0;
    real(f)->pMethods->xFileSize(real(f), &size);
    return size;
}

// Takes the room for growing to `end`; false when the disk has none.
bool take(sqlite3_file* f, sqlite3_int64 end) {
    Disk& d = disk();
    std::lock_guard lock(d.mutex);
    if (!d.free) return true;
    // The size is asked of the real file each time, so growth through another handle is included.
    // With 8192 bytes on disk, writing 4096 at offset 8192 costs 4096, while writing them at
    // offset 4096 costs nothing.
    const sqlite3_int64 growth = end - sizeOf(f);
    if (growth <= 0) return true;
    // All or nothing: growth equal to the room left fits, one byte more is refused and leaves the
    // budget as it was.
    if (growth > *d.free) return false;
    *d.free -= growth;
    return true;
}

void giveBack(sqlite3_int64 bytes) {
    Disk& d = disk();
    std::lock_guard lock(d.mutex);
    // truncate() can pass a negative difference when it makes a file longer; take() has already
    // charged that case, so it is ignored here.
    if (d.free && bytes > 0) *d.free += bytes;
}

int close(sqlite3_file* f) {
    const int rc = real(f)->pMethods->xClose(real(f));
    // SQLite frees the record as plain memory, so without this call the string's own storage would
    // leak.
    reinterpret_cast<File*>(f)->name.~basic_string();
    return rc;
}
int read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    return real(f)->pMethods->xRead(real(f), out, amount, offset);
}
int write(sqlite3_file* f, const void* in, int amount, sqlite3_int64 offset) {
    if (!take(f, offset + amount)) return SQLITE_FULL;
    return real(f)->pMethods->xWrite(real(f), in, amount, offset);
}
int truncate(sqlite3_file* f, sqlite3_int64 size) {
    // Read before the cut, since the old size is gone afterwards. Going from 12288 to 4096 bytes
    // gives 8192 back.
    const sqlite3_int64 before = sizeOf(f);
    if (!take(f, size)) return SQLITE_FULL;
    const int rc = real(f)->pMethods->xTruncate(real(f), size);
    if (rc == SQLITE_OK) giveBack(before - size);
    return rc;
}
int sync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
int fileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int lock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
int unlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
int checkReserved(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int control(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int sectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int characteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }

// Shared memory is a file beside the database too; a page the disk has no room for cannot be made.
int shmMap(sqlite3_file* f, int page, int pageSize, int extend, void volatile** out) {
    Disk& d = disk();
    {
        std::lock_guard lock(d.mutex);
        // Keyed by file name, so several connections mapping the same page pay for it once.
        auto& counted = d.sharedPages[reinterpret_cast<File*>(f)->name];
        // With extend at zero the caller only wants a page that already exists, so nothing is
        // charged.
        if (d.free && extend && !counted.contains(page)) {
            if (*d.free < pageSize) return SQLITE_IOERR_SHMSIZE;
            *d.free -= pageSize;
            counted.insert(page);
        }
    }
    return real(f)->pMethods->xShmMap(real(f), page, pageSize, extend, out);
}
int shmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void shmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int shmUnmap(sqlite3_file* f, int deleteFlag) {
    if (deleteFlag) {
        Disk& d = disk();
        std::lock_guard lock(d.mutex);
        auto& counted = d.sharedPages[reinterpret_cast<File*>(f)->name];
        // Only charged pages come back, at 32768 bytes each: three of them return 98304.
        if (d.free) *d.free += static_cast<std::int64_t>(counted.size()) * 32768;
        // Forgotten so that a page made again later is charged again.
        counted.clear();
    }
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
int fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    *out = nullptr;  // no memory mapping: every read goes through read()
    (void)f, (void)offset, (void)amount;
    return SQLITE_OK;
}
int unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

// Filled by position, so the order must match sqlite3_io_methods. Version 3 is what makes SQLite
// look at fetch and unfetch.
const sqlite3_io_methods kMethods = {
    3,        close,         read,    write,      truncate,        sync,   fileSize, lock,
    unlock,   checkReserved, control, sectorSize, characteristics, shmMap, shmLock,  shmBarrier,
    shmUnmap, fetch,         unfetch};

int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    sqlite3_vfs* inner = static_cast<sqlite3_vfs*>(vfs->pAppData);
    auto* file = reinterpret_cast<File*>(f);
    // SQLite calls xClose after a failed open if this is set. It stays null until the name exists,
    // so close() never destroys an unbuilt string.
    file->base.pMethods = nullptr;
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    const int rc = inner->xOpen(inner, name, file->real, flags, outFlags);
    if (rc != SQLITE_OK) return rc;
    // SQLite passes a null name for temporary files, which std::string cannot be built from.
    new (&file->name) std::string(name ? name : "");
    file->base.pMethods = &kMethods;
    return SQLITE_OK;
}

int remove(sqlite3_vfs* vfs, const char* name, int syncDir) {
    sqlite3_vfs* inner = static_cast<sqlite3_vfs*>(vfs->pAppData);
    struct stat info {};
    // The size has to be taken before the delete; if it cannot be read, nothing is given back.
    const bool sized = ::stat(name, &info) == 0;
    const int rc = inner->xDelete(inner, name, syncDir);
    if (rc == SQLITE_OK && sized) giveBack(info.st_size);
    return rc;
}

int access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    auto* inner = static_cast<sqlite3_vfs*>(vfs->pAppData);
    return inner->xAccess(inner, name, flags, out);
}
int fullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    auto* inner = static_cast<sqlite3_vfs*>(vfs->pAppData);
    return inner->xFullPathname(inner, name, size, out);
}
int randomness(sqlite3_vfs* vfs, int size, char* out) {
    auto* inner = static_cast<sqlite3_vfs*>(vfs->pAppData);
    return inner->xRandomness(inner, size, out);
}
int sleep(sqlite3_vfs* vfs, int microseconds) {
    auto* inner = static_cast<sqlite3_vfs*>(vfs->pAppData);
    return inner->xSleep(inner, microseconds);
}
int currentTime(sqlite3_vfs* vfs, double* out) {
    auto* inner = static_cast<sqlite3_vfs*>(vfs->pAppData);
    return inner->xCurrentTime(inner, out);
}
int lastError(sqlite3_vfs* vfs, int size, char* out) {
    auto* inner = static_cast<sqlite3_vfs*>(vfs->pAppData);
    return inner->xGetLastError(inner, size, out);
}
int currentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    auto* inner = static_cast<sqlite3_vfs*>(vfs->pAppData);
    return inner->xCurrentTimeInt64(inner, out);
}

}  // namespace

SmallDisk::SmallDisk() {
    Disk& d = disk();
    sqlite3_initialize();
    d.real = sqlite3_vfs_find("unix");
    d.vfs = {};
    d.vfs.iVersion = 2;
    // SQLite allocates this many bytes per open file: our record and, right behind it, the real
    // one that open() finds at file + 1.
    d.vfs.szOsFile = static_cast<int>(sizeof(File)) + d.real->szOsFile;
    d.vfs.mxPathname = d.real->mxPathname;
    d.vfs.zName = "small-disk";
    d.vfs.pAppData = d.real;
    d.vfs.xOpen = open;
    d.vfs.xDelete = remove;
    d.vfs.xAccess = access;
    d.vfs.xFullPathname = fullPathname;
    d.vfs.xDlOpen = d.real->xDlOpen;
    d.vfs.xDlError = d.real->xDlError;
    d.vfs.xDlSym = d.real->xDlSym;
    d.vfs.xDlClose = d.real->xDlClose;
    d.vfs.xRandomness = randomness;
    d.vfs.xSleep = sleep;
    d.vfs.xCurrentTime = currentTime;
    d.vfs.xGetLastError = lastError;
    d.vfs.xCurrentTimeInt64 = currentTimeInt64;
    // Disk is shared by successive SmallDisk objects, so each starts unlimited and with no pages
    // counted.
    d.free.reset();
    d.sharedPages.clear();
    // The 1 makes it the default for connections opened from here on; those already open keep the
    // VFS they started with.
    sqlite3_vfs_register(&d.vfs, 1);
}

SmallDisk::~SmallDisk() {
    sqlite3_vfs_unregister(&disk().vfs);
    sqlite3_vfs_register(disk().real, 1);
}

void SmallDisk::setFree(std::optional<std::int64_t> bytes) {
    // Replaces what was left rather than adding to it, and takes no account of bytes already in
    // files.
    std::lock_guard lock(disk().mutex);
    disk().free = bytes;
}

std::optional<std::int64_t> SmallDisk::free() const {
    std::lock_guard lock(disk().mutex);
    return disk().free;
}

/*
 * Puts a SQLite file system (VFS) in front of the default one, forwarding file and system calls
 * and stepping in only at writes and syncs. Name registers it once; SQLite then calls Open for a
 * file, which opens the default's file object behind ours and installs kMethods. Those functions
 * reach the inner file again through RealOf. The fault switches and the sync count are
 * process-wide, shared by every file opened this way.
 */
#include "platform/SqliteFaultFileSystem.h"

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

namespace Platform {
namespace {

constexpr const char* kName = "zc-fault";

// Atomic because SQLite may write or sync on a different thread from the one setting these, such
// as the preference store's background worker.
std::atomic<bool> failWrites{false};
std::atomic<int> exitAtSync{0};
std::atomic<int> syncs{0};

sqlite3_vfs* Real() {
    static sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    return real;
}

// Our file: the default file system's own follows it in the same allocation.
struct FaultFile {
    // Must stay the first member: SQLite passes a pointer to it, which RealOf casts back to the
    // whole FaultFile.
    sqlite3_file base;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* RealOf(sqlite3_file* file) {
    return reinterpret_cast<FaultFile*>(file)->real();
}

int Close(sqlite3_file* file) {
    return RealOf(file)->pMethods->xClose(RealOf(file));
}
int Read(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
    return RealOf(file)->pMethods->xRead(RealOf(file), data, amount, offset);
}
int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    // Tested before forwarding, so no byte of a failed write reaches the file. Truncate and Sync
    // still go through.
    if (failWrites) {
        return SQLITE_FULL;
    }
    return RealOf(file)->pMethods->xWrite(RealOf(file), data, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    return RealOf(file)->pMethods->xTruncate(RealOf(file), size);
}
int Sync(sqlite3_file* file, int flags) {
    // The incremented value is kept in a local, so two threads syncing at once get different
    // numbers. After ExitAtSync(2), the first sync gives 1 and passes; the second gives 2 and ends
    // the process before xSync runs. Syncs of all files count together.
    const int count = ++syncs;
    if (exitAtSync > 0 && count == exitAtSync) {
        ::_exit(SqliteFaultFileSystem::kKilledAtSync);
    }
    return RealOf(file)->pMethods->xSync(RealOf(file), flags);
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return RealOf(file)->pMethods->xFileSize(RealOf(file), size);
}
int Lock(sqlite3_file* file, int level) {
    return RealOf(file)->pMethods->xLock(RealOf(file), level);
}
int Unlock(sqlite3_file* file, int level) {
    return RealOf(file)->pMethods->xUnlock(RealOf(file), level);
}
int CheckReservedLock(sqlite3_file* file, int* out) {
    return RealOf(file)->pMethods->xCheckReservedLock(RealOf(file), out);
}
int FileControl(sqlite3_file* file, int op, void* arg) {
    return RealOf(file)->pMethods->xFileControl(RealOf(file), op, arg);
}
int SectorSize(sqlite3_file* file) {
    return RealOf(file)->pMethods->xSectorSize(RealOf(file));
}
int DeviceCharacteristics(sqlite3_file* file) {
    return RealOf(file)->pMethods->xDeviceCharacteristics(RealOf(file));
}
int ShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out) {
    return RealOf(file)->pMethods->xShmMap(RealOf(file), page, size, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return RealOf(file)->pMethods->xShmLock(RealOf(file), offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) {
    RealOf(file)->pMethods->xShmBarrier(RealOf(file));
}
int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return RealOf(file)->pMethods->xShmUnmap(RealOf(file), deleteFlag);
}

// Version 2: shared memory for the write-ahead log; no memory mapping of the file.
const sqlite3_io_methods kMethods = {
    2,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    nullptr,
    nullptr,
};

int Open(sqlite3_vfs* /*vfs*/, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* ours = reinterpret_cast<FaultFile*>(file);
    // SQLite calls xClose after xOpen only if pMethods is set, so it starts out null.
    ours->base.pMethods = nullptr;
    const int rc = Real()->xOpen(Real(), name, ours->real(), flags, outFlags);
    // Decided by the inner methods, not by rc: if a failed open still set them, SQLite must call
    // Close so that the inner file is closed too.
    if (ours->real()->pMethods) {
        ours->base.pMethods = &kMethods;
    }
    return rc;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    return Real()->xDelete(Real(), name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return Real()->xAccess(Real(), name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return Real()->xFullPathname(Real(), name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) {
    return Real()->xDlOpen(Real(), name);
}
void DlError(sqlite3_vfs*, int size, char* out) {
    Real()->xDlError(Real(), size, out);
}
// A function returning a pointer to a function, as xDlSym requires.
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return Real()->xDlSym(Real(), handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle) {
    Real()->xDlClose(Real(), handle);
}
int Randomness(sqlite3_vfs*, int size, char* out) {
    return Real()->xRandomness(Real(), size, out);
}
int Sleep(sqlite3_vfs*, int micro) {
    return Real()->xSleep(Real(), micro);
}
int CurrentTime(sqlite3_vfs*, double* out) {
    return Real()->xCurrentTime(Real(), out);
}
int LastError(sqlite3_vfs*, int size, char* out) {
    return Real()->xGetLastError ? Real()->xGetLastError(Real(), size, out) : 0;
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return Real()->xCurrentTimeInt64(Real(), out);
}

}  // namespace

std::string SqliteFaultFileSystem::Name() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Static because SQLite keeps the pointer after registration.
        static sqlite3_vfs vfs{};
        vfs.iVersion = 2;
        // SQLite allocates this many bytes per file. If FaultFile takes 8 and the default needs
        // 120, the total is 128 and the inner file starts at byte 8.
        vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + Real()->szOsFile;
        vfs.mxPathname = Real()->mxPathname;
        vfs.zName = kName;
        vfs.xOpen = Open;
        vfs.xDelete = Delete;
        vfs.xAccess = Access;
        vfs.xFullPathname = FullPathname;
        vfs.xDlOpen = DlOpen;
        vfs.xDlError = DlError;
        vfs.xDlSym = DlSym;
        vfs.xDlClose = DlClose;
        vfs.xRandomness = Randomness;
        vfs.xSleep = Sleep;
        vfs.xCurrentTime = CurrentTime;
        vfs.xGetLastError = LastError;
        vfs.xCurrentTimeInt64 = CurrentTimeInt64;
        // The 0 leaves the default file system in place, so only connections that ask for this
        // name come here.
        sqlite3_vfs_register(&vfs, 0);
    });
    return kName;
}

void SqliteFaultFileSystem::FailWrites(bool fail) {
    failWrites = fail;
}

void SqliteFaultFileSystem::ExitAtSync(int sync) {
    // Cleared before the new target is stored; otherwise a sync on another thread could match that
    // target with the old count.
    syncs = 0;
    exitAtSync = sync;
}

int SqliteFaultFileSystem::Syncs() {
    // Includes syncs that the default file system then failed, since counting comes before
    // forwarding.
    return syncs;
}

}  // namespace Platform

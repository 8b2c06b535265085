/*
 * Puts a layer between SQLite and the disk that can fail or kill the process at a chosen change to
 * a file. Install registers it as the default VFS; reads, locks and the like go straight to the
 * real layer, while writes, truncations, syncs and deletions first ask Strikes. Arm sets what
 * happens and from which change on, and restarts the count that Count returns. This state is
 * global to the process.
 */
#include "file_faults.h"

#include "store/durable_files.h"

#include <sqlcipher/sqlite3.h>

#include <csignal>
#include <cstring>

#include <unistd.h>

namespace FileFaults {
namespace {

Fault armed = Fault::None;
int strikeAt = 0;
int changes = 0;

// True when this change must fail; never returns for a kill.
bool Strikes()
{
    // Changes count even with nothing armed, so an undisturbed run tells how many steps there are
    // to strike at.
    ++changes;
    // With strikeAt 3, changes 1 and 2 pass, and the third and each later one fail until Clear or
    // a new Arm.
    if (armed == Fault::None || changes < strikeAt)
        return false;
    if (armed == Fault::Kill)
        kill(getpid(), SIGKILL);
    return true;
}

sqlite3_vfs* real = nullptr;
sqlite3_vfs shim;

struct ShimFile {
    // base must stay first: the engine hands over a sqlite3_file pointer that Inner casts back to
    // the whole ShimFile.
    sqlite3_file base;
    sqlite3_file* inner; // the real layer's file, allocated right behind this one
};

sqlite3_file* Inner(sqlite3_file* file)
{
    return reinterpret_cast<ShimFile*>(file)->inner;
}

int Close(sqlite3_file* file)
{
    return Inner(file)->pMethods->xClose(Inner(file));
}
int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    return Inner(file)->pMethods->xRead(Inner(file), buffer, amount, offset);
}
int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    if (Strikes())
        return SQLITE_IOERR_WRITE;
    return Inner(file)->pMethods->xWrite(Inner(file), buffer, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size)
{
    if (Strikes())
        return SQLITE_IOERR_TRUNCATE;
    return Inner(file)->pMethods->xTruncate(Inner(file), size);
}
int Sync(sqlite3_file* file, int flags)
{
    if (Strikes())
        return SQLITE_IOERR_FSYNC;
    return Inner(file)->pMethods->xSync(Inner(file), flags);
}
int FileSize(sqlite3_file* file, sqlite3_int64* size)
{
    return Inner(file)->pMethods->xFileSize(Inner(file), size);
}
int Lock(sqlite3_file* file, int level)
{
    return Inner(file)->pMethods->xLock(Inner(file), level);
}
int Unlock(sqlite3_file* file, int level)
{
    return Inner(file)->pMethods->xUnlock(Inner(file), level);
}
int CheckReservedLock(sqlite3_file* file, int* reserved)
{
    return Inner(file)->pMethods->xCheckReservedLock(Inner(file), reserved);
}
int FileControl(sqlite3_file* file, int op, void* argument)
{
    return Inner(file)->pMethods->xFileControl(Inner(file), op, argument);
}
int SectorSize(sqlite3_file* file)
{
    return Inner(file)->pMethods->xSectorSize(Inner(file));
}
int DeviceCharacteristics(sqlite3_file* file)
{
    return Inner(file)->pMethods->xDeviceCharacteristics(Inner(file));
}

// Version 1: no shared memory and no memory mapping, which a rollback
// journal never needs.
const sqlite3_io_methods methods = { 1, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock,
    FileControl, SectorSize, DeviceCharacteristics, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* shimFile = reinterpret_cast<ShimFile*>(file);
    shimFile->inner = reinterpret_cast<sqlite3_file*>(shimFile + 1);
    const int rc = real->xOpen(real, name, shimFile->inner, flags, outFlags);
    // The engine closes a file only when it has methods: give them only to an open one.
    file->pMethods = shimFile->inner->pMethods ? &methods : nullptr;
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDirectory)
{
    if (Strikes())
        return SQLITE_IOERR_DELETE;
    return real->xDelete(real, name, syncDirectory);
}

} // namespace

void Install()
{
    // A second pass would find the shim as the default and make it its own real layer, so calls
    // would never end.
    if (real)
        return;
    real = sqlite3_vfs_find(nullptr);
    shim = *real;
    shim.zName = "file_faults";
    // The engine allocates this many bytes per file, so it must cover both structures for Open to
    // place the inner one behind.
    shim.szOsFile = int(sizeof(ShimFile)) + real->szOsFile;
    shim.pNext = nullptr;
    shim.xOpen = Open;
    shim.xDelete = Delete;
    sqlite3_vfs_register(&shim, 1);
    // The program's own file steps (copies, renames, links, removals) count alike.
    SetFileStepHook(Strikes);
}

void Arm(Fault fault, int step)
{
    armed = fault;
    strikeAt = step;
    changes = 0;
}

int Count()
{
    return changes;
}

void Clear()
{
    // The count is kept, so Count can still be read after this.
    armed = Fault::None;
}

} // namespace FileFaults

#pragma once

#include <string>

namespace Platform {

// A SQLite file system for tests of what the preference store does when the disk fails it:
// it passes everything to the default file system, but its writes can be made to fail as on
// a full disk, and the process can be ended at the Nth sync, as a kill at that commit would.
// NOTE: SQLite's file systems are process-wide; the game itself never registers this one.
class SqliteFaultFileSystem {
public:
    // The exit status of a process ended at a sync.
    static constexpr int kKilledAtSync = 77;

    // Registers the file system (once) and gives the name to open a store with
    // (SqlitePreferenceStore::WriteOptions::fileSystem).
    static std::string Name();

    // While set, every write of a file fails with SQLITE_FULL.
    static void FailWrites(bool fail);
    // Ends the process (_exit, no clean-up) at the `sync`-th sync from now, before it is done;
    // 0 for never. Counting starts again at each call.
    static void ExitAtSync(int sync);
    // Syncs since the last ExitAtSync (or the start).
    static int Syncs();
};

}  // namespace Platform

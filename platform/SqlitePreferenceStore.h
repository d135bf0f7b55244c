#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>

#include "platform/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Platform {

// The preference store kept in one SQLite file: a table of (key, kind, value) rows.
//
// Every setter is durable when it returns: each write is its own transaction in WAL mode with
// synchronous=FULL, so a process killed right after a setter (or a power cut after it) keeps
// the value. All statements are prepared once, with the key and value bound as parameters.
//
// NOTE: a write never waits long for a file another process holds locked, because the frame
// loop is the caller. The write waits at most WriteOptions::busyTimeoutMs (none at all while
// the store is already known to be locked); when the lock is still there the change is kept
// in memory, reads see it at once, and it is written as soon as the lock goes: by a worker
// thread that retries every WriteOptions::retryInterval, by the next setter or Save, or at
// the latest when the store is closed. The first failure of a locked spell logs one warning,
// and the write that gets through afterwards one info line. Changes still unwritten when the
// store closes on a file that is still locked are lost, with one error line.
//
// A transaction keeps its writes in memory (reads see them) until its outermost end, then
// writes them, with any change still kept from a locked spell, in one BEGIN IMMEDIATE ...
// COMMIT. It waits for a locked file no longer than a setter does
// (WriteOptions::busyTimeoutMs); a commit that cannot get the lock in that time, or that fails
// (a full disk), rolls back whole: the store reads as before the transaction, one error line
// says so, and the caller is told. A grouped change is never kept for later, so it is never
// half written.
//
// A file that exists but is not a readable store (garbage, truncated, corrupt pages, a table
// of another layout) is moved aside to "<file>.damaged-YYYYMMDD-HHMMSS" ("-N" appended when
// that name is taken), together with its "-wal"/"-shm"/"-journal" companions, with one error
// line naming both paths; a fresh store is then made at the original path. The damaged file
// is never deleted. An empty (0-byte) file holds no values to keep: SQLite reads it as an
// empty database, so a fresh store is made in its place with one warning line. Failures after
// opening (a full disk, an I/O error) are logged, and the read yields the default or the write is
// lost; they never throw.
class SqlitePreferenceStore : public PreferenceStore {
public:
    // The file name used inside the game's data folder.
    static constexpr std::string_view kFileName = "preferences.sqlite3";

    // How writes behave while another process holds the file locked.
    struct WriteOptions {
        // The longest a write waits for the lock before keeping the change in memory.
        int busyTimeoutMs = 5;
        // How often the worker thread retries kept changes.
        std::chrono::milliseconds retryInterval{50};
        // Off: kept changes are retried only by later setters, Save and closing.
        bool retryInBackground = true;
        // The longest closing waits for the lock to write what is still kept.
        int closeTimeoutMs = 250;
        // The SQLite file system to open the file through; empty for the default. Tests name
        // one whose writes fail on demand.
        std::string fileSystem;
    };

    // Opens the store at `file`, creating the file and its parent folders when missing.
    // Null when no usable store can be made there (the folder cannot be created or written,
    // the file is read-only, locked by another process, or a damaged file cannot be moved
    // aside); nothing is logged then and `error` (when given) says why.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& file,
                                                       std::string* error = nullptr);
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& file,
                                                       const WriteOptions& options,
                                                       std::string* error = nullptr);

    // Open, or, when that fails, one error line and an in-memory store for this run, so the
    // game plays on with defaults and never writes over a file it could not read.
    static std::unique_ptr<PreferenceStore> OpenOrFallback(const std::filesystem::path& file);

    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;
    void SetInt(std::string_view key, std::int32_t value) override;

    float GetFloat(std::string_view key, float defaultValue) const override;
    void SetFloat(std::string_view key, float value) override;

    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    // Moves the stored row itself, so raw bytes written by hand (a BLOB) keep their bytes.
    bool MoveKey(std::string_view from, std::string_view to) override;

    // Setters are already durable on an unlocked file; Save retries changes kept in memory
    // while the file was locked (waiting no longer than a setter does).
    void Save() override;

    const std::filesystem::path& File() const { return file_; }

    // Called after each write transaction commits (kept changes written later included), on
    // the thread that wrote them, with the store's lock held: the hook must not call back
    // into the store. A browser copies the file to lasting storage here. Null for none.
    void OnCommitted(std::function<void()> hook);

    // Changes kept in memory because the file was locked (a DeleteAll counts as one).
    std::size_t PendingWrites() const;
    // How many times a write of the file was tried, from any thread.
    int WriteAttempts() const;
    // The wait for the lock allowed to the latest write tried by a caller (not the worker).
    int LastCallerWaitMs() const;

protected:
    void OpenGroup() override;
    bool CommitGroup() override;
    void RollbackGroup() override;

private:
    using Value = std::variant<std::int32_t, float, std::string>;
    // A kept change of one key: the new value, or none for a deletion.
    using Change = std::optional<Value>;
    enum class FlushResult { Written, Locked, Failed };

    SqlitePreferenceStore(std::filesystem::path file, sqlite3* db, const WriteOptions& options);
    bool PrepareStatements(std::string* error);

    // Runs the lookup of `key`; calls `read(statement)` when a row exists and returns
    // its result, or false when there is no row or the read fails.
    template <class Read>
    bool Lookup(std::string_view key, Read&& read) const;
    // The kept change of `key`, if any; a kept DeleteAll reads as a deletion.
    // Call with mutex_ held.
    const Change* PendingChange(std::string_view key) const;

    // Keeps `change` and tries to write everything kept, waiting as a caller may.
    void Put(std::string_view key, Change change);
    // Writes every kept change in one transaction, waiting at most `waitMs` for the lock.
    // Call with mutex_ held.
    FlushResult FlushLocked(int waitMs);
    // The one transaction of FlushLocked, without its bookkeeping; `failure` says what failed.
    FlushResult WriteKept(int waitMs, std::string& failure);
    FlushResult WriteChange(const std::string& key, const Change& change);
    // Renames the row of `from` to `to` in one transaction; false when it is missing or the
    // write fails (nothing changed then). Call with mutex_ held.
    bool MoveRow(std::string_view from, std::string_view to);
    void TryFromCaller();
    void StartWorker();
    void WorkerLoop();

    std::filesystem::path file_;
    WriteOptions options_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* rename_ = nullptr;

    // Guards the connection and everything below; the worker holds it only for one try.
    mutable std::mutex mutex_;
    std::map<std::string, Change, std::less<>> pending_;
    bool pendingDeleteAll_ = false;
    // While a transaction is open: its writes are kept, and what was kept before it began.
    bool grouping_ = false;
    std::map<std::string, Change, std::less<>> pendingBeforeGroup_;
    bool pendingDeleteAllBeforeGroup_ = false;
    // True from a write refused for the lock until a write gets through.
    bool locked_ = false;
    int writeAttempts_ = 0;
    int lastCallerWaitMs_ = 0;

    std::condition_variable wake_;
    bool stopping_ = false;
    std::function<void()> committed_;
    std::thread worker_;
};

}  // namespace Platform

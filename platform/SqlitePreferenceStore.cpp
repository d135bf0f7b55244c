#include "platform/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>
#include <type_traits>
#include <utility>

#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"

namespace fs = std::filesystem;

namespace Platform {
namespace {

// Kinds are stored as words so the file explains itself to anyone opening it by hand.
constexpr std::string_view kKindInt = "int";
constexpr std::string_view kKindFloat = "float";
constexpr std::string_view kKindString = "string";

// Opening happens once, before the first frame, and may wait for a lock a while.
constexpr int kOpenBusyTimeoutMs = 2000;
constexpr int kSchemaVersion = 1;

// Files SQLite keeps next to the database; they belong to it and move with it.
constexpr std::array<std::string_view, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

// Damaged lets Open move the file away and start afresh. Failed, as for a locked or read-only
// file, leaves it in place, since its contents may be sound.
enum class Verdict { Ok, Damaged, Failed };

// db is set only together with Verdict::Ok, and the receiver then owns the connection; the failing
// paths close it before they return.
struct Attempt {
    Verdict verdict = Verdict::Failed;
    std::string reason;
    sqlite3* db = nullptr;
};

// Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff
// is 11, SQLITE_CORRUPT.
bool IsDamageCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

// The text must outlive the step; every binding is cleared when the statement's scope ends.
void Bind(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind SQL NULL instead of the empty string.
    const char* data = text.data() ? text.data() : "";
    sqlite3_bind_text(statement, index, data, static_cast<int>(text.size()), SQLITE_STATIC);
}

// Resets a cached statement when the scope ends, so it holds no lock and no stale bindings.
class StatementScope {
public:
    explicit StatementScope(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementScope() {
        // Reset returns the failure of the last step once more; it can be ignored here because the
        // callers have already taken the code from the step itself.
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementScope(const StatementScope&) = delete;
    StatementScope& operator=(const StatementScope&) = delete;

private:
    sqlite3_stmt* statement_;
};

// Runs one statement that takes no parameters. Returns the SQLite result code; for a query,
// `firstText` receives the first column of the first row.
int Run(sqlite3* db, const char* sql, std::string* firstText = nullptr) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) {
        return rc;
    }
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW && firstText) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        *firstText = text ? reinterpret_cast<const char*>(text) : "";
    }
    // Stepping to the end makes a SELECT visit all its rows, so TryOpen also notices an error that
    // only shows up in a later row.
    while (rc == SQLITE_ROW) {
        rc = sqlite3_step(statement);
    }
    sqlite3_finalize(statement);
    // SQLITE_DONE is the normal end of a statement, so it is turned into SQLITE_OK and callers
    // need only one comparison.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

Attempt Fail(Verdict verdict, std::string reason, sqlite3* db) {
    sqlite3_close(db);
    return {verdict, std::move(reason), nullptr};
}

Attempt FailWithCode(int rc, sqlite3* db) {
    // The message belongs to the connection, so it is copied before Fail closes that.
    std::string reason = sqlite3_errmsg(db);
    return Fail(IsDamageCode(rc) ? Verdict::Damaged : Verdict::Failed, std::move(reason), db);
}

// Opens `file` and makes sure it is a readable store, creating the table when missing.
// The checks only read, so a damaged file keeps its bytes.
Attempt TryOpen(const fs::path& file, const std::string& fileSystem) {
    // SQLite would silently delete a log left beside an empty database file.
    std::error_code ec;
    const fs::path wal = file.string() + "-wal";
    if (fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0 &&
        fs::is_regular_file(wal, ec) && fs::file_size(wal, ec) > 0) {
        return {Verdict::Damaged, "empty database with a leftover write-ahead log", nullptr};
    }

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             fileSystem.empty() ? nullptr : fileSystem.c_str());
    if (rc != SQLITE_OK) {
        return FailWithCode(rc, db);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);
    // Closing checkpoints the write-ahead log into the file and deletes it; a damaged file
    // and its log must be kept as they are, so that waits until the checks have passed.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::string check;
    rc = Run(db, "PRAGMA quick_check(1)", &check);
    if (rc != SQLITE_OK) {
        return FailWithCode(rc, db);
    }
    if (check != "ok") {
        return Fail(Verdict::Damaged, "integrity check: " + check, db);
    }
    // SQLite opens a file it may not write read-only, silently; writes would all be lost.
    if (sqlite3_db_readonly(db, "main") == 1) {
        return Fail(Verdict::Failed, "the file is read-only", db);
    }

    std::string tableCount;
    rc = Run(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'preferences'",
             &tableCount);
    if (rc != SQLITE_OK) {
        return FailWithCode(rc, db);
    }
    if (tableCount != "0") {
        rc = Run(db, "SELECT key, kind, value FROM preferences");
        if (rc != SQLITE_OK) {
            const int primary = rc & 0xff;
            // A prepare error here means the table has another layout.
            const bool damaged = IsDamageCode(rc) || primary == SQLITE_ERROR;
            return Fail(damaged ? Verdict::Damaged : Verdict::Failed,
                        std::string("preferences table: ") + sqlite3_errmsg(db), db);
        }
    }

    // From here on the file is known to be sound; set it up for durable writes.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    rc = Run(db, "PRAGMA journal_mode = WAL");
    if (rc == SQLITE_OK) {
        rc = Run(db, "PRAGMA synchronous = FULL");
    }
    if (rc == SQLITE_OK) {
        rc = Run(db,
                 "CREATE TABLE IF NOT EXISTS preferences ("
                 "key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)");
    }
    if (rc == SQLITE_OK && tableCount == "0") {
        rc = Run(db, ("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
    }
    if (rc != SQLITE_OK) {
        return FailWithCode(rc, db);
    }
    return {Verdict::Ok, {}, db};
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// symlink_status does not follow links, so a dangling link counts as existing. So does a path that
// cannot be examined: its type is then none, not not_found.
bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// The companions count as well, because a rename replaces an existing file on POSIX: moving "-wal"
// onto an older one would destroy the log of an earlier damaged store.
bool TakenWithCompanions(const fs::path& base) {
    if (Exists(base)) {
        return true;
    }
    for (std::string_view suffix : kCompanionSuffixes) {
        if (Exists(fs::path(base.string() + std::string(suffix)))) {
            return true;
        }
    }
    return false;
}

// Two moves within the same second would get the same time stamp, so a counter is added until the
// name is free: first the bare name, then "-1", then "-2".
fs::path FreeDamagedName(const fs::path& file) {
    const std::string stem = file.string() + ".damaged-" + Timestamp();
    fs::path candidate = stem;
    for (int counter = 1; TakenWithCompanions(candidate); ++counter) {
        candidate = stem + "-" + std::to_string(counter);
    }
    return candidate;
}

// Moves the file and its companions to `aside`. On failure `error` says what is left where.
bool MoveAside(const fs::path& file, const fs::path& aside, std::string* error) {
    std::error_code ec;
    // The database goes first. If this rename fails nothing has been moved yet, and the file still
    // has its log beside it.
    fs::rename(file, aside, ec);
    if (ec) {
        *error = "cannot move it to " + Quoted(aside) + ": " + ec.message();
        return false;
    }
    for (std::string_view suffix : kCompanionSuffixes) {
        const fs::path companion = file.string() + std::string(suffix);
        if (!Exists(companion)) {
            continue;
        }
        fs::rename(companion, aside.string() + std::string(suffix), ec);
        if (ec) {
            // A stale journal next to the fresh file would be replayed into it.
            *error = "moved it to " + Quoted(aside) + " but cannot move " + Quoted(companion) +
                     ": " + ec.message();
            return false;
        }
    }
    return true;
}

// SQLite's own messages may span lines (an integrity report lists one problem a line); a log
// line must stay one line.
std::string OneLine(std::string text) {
    std::string out;
    out.reserve(text.size());
    bool gap = false;
    // A run of breaks and tabs is only remembered, and becomes one space when the next character
    // arrives: "a\n\tb" gives "a b". Breaks at the start or the end leave nothing behind.
    for (char c : text) {
        if (c == '\n' || c == '\r' || c == '\t') {
            gap = true;
            continue;
        }
        if (gap && !out.empty() && out.back() != ' ') {
            out += ' ';
        }
        gap = false;
        out += c;
    }
    return out;
}

// SQLITE_BUSY means another connection holds the file. Unlike other errors it is worth a retry, so
// this test decides whether pending changes are kept or dropped.
bool IsLockCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// True for a plain file of 0 bytes with no log beside it that could hold its pages.
bool IsEmptyFile(const fs::path& file) {
    std::error_code ec;
    // On an error file_size returns the largest value, not 0, so a file that cannot be measured
    // does not pass for an empty one.
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) != 0 || ec) {
        return false;
    }
    const fs::path wal = file.string() + "-wal";
    return !(fs::is_regular_file(wal, ec) && fs::file_size(wal, ec) > 0);
}

}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const fs::path& file,
                                                                   std::string* error) {
    return Open(file, WriteOptions{}, error);
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const fs::path& file,
                                                                   const WriteOptions& options,
                                                                   std::string* error) {
    std::string ignored;
    std::string& why = error ? *error : ignored;
    why.clear();

    std::error_code ec;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            why = "cannot create the folder " + Quoted(file.parent_path()) + ": " + ec.message();
            return nullptr;
        }
    }

    const bool wasEmpty = IsEmptyFile(file);
    Attempt attempt = TryOpen(file, options.fileSystem);
    std::string damageNote;
    if (attempt.verdict == Verdict::Damaged) {
        // Only a plain file is ever moved; anything else is left alone.
        if (!fs::is_regular_file(file, ec)) {
            why = OneLine(Quoted(file) + " is not a usable database (" + attempt.reason + ")");
            return nullptr;
        }
        const fs::path aside = FreeDamagedName(file);
        std::string moveError;
        if (!MoveAside(file, aside, &moveError)) {
            why = OneLine("preference store " + Quoted(file) + " is damaged (" + attempt.reason +
                          "); " + moveError);
            return nullptr;
        }
        damageNote = OneLine("Preference store " + Quoted(file) + " is damaged (" + attempt.reason +
                             "); moved it to " + Quoted(aside) + " and started a fresh one");
        attempt = TryOpen(file, options.fileSystem);
        if (attempt.verdict != Verdict::Ok) {
            why = OneLine(damageNote + ", but the fresh one cannot be made: " + attempt.reason);
            return nullptr;
        }
    }
    if (attempt.verdict != Verdict::Ok) {
        why = OneLine("cannot open " + Quoted(file) + ": " + attempt.reason);
        return nullptr;
    }

    std::unique_ptr<SqlitePreferenceStore> store(
        new SqlitePreferenceStore(file, attempt.db, options));
    if (!store->PrepareStatements(&why)) {
        why = OneLine("cannot prepare " + Quoted(file) + ": " + why);
        return nullptr;
    }
    if (!damageNote.empty()) {
        Log::Error(damageNote);
    } else if (wasEmpty) {
        // Nothing was in it to keep, but every setting the player had is back to its default.
        Log::Warning(OneLine("Preference store " + Quoted(file) +
                             " was an empty file; started a fresh one in its place"));
    }
    return store;
}

// Never returns null: if the file cannot be opened, the reason is logged and the caller gets a
// store that lives in memory.
std::unique_ptr<PreferenceStore> SqlitePreferenceStore::OpenOrFallback(const fs::path& file) {
    std::string error;
    if (std::unique_ptr<SqlitePreferenceStore> store = Open(file, &error)) {
        return store;
    }
    Log::Error("Preference store unavailable (" + error +
               "); settings are kept in memory for this run only");
    return std::make_unique<MemoryPreferenceStore>();
}

SqlitePreferenceStore::SqlitePreferenceStore(fs::path file, sqlite3* db,
                                             const WriteOptions& options)
    : file_(std::move(file)), options_(options), db_(db) {
    // Negative timeouts are raised to 0, which for SQLite means giving up at once when the file is
    // locked.
    options_.busyTimeoutMs = std::max(options_.busyTimeoutMs, 0);
    options_.closeTimeoutMs = std::max(options_.closeTimeoutMs, 0);
    // Opening waits longer, once; from here on every call comes from the frame loop.
    sqlite3_busy_timeout(db_, options_.busyTimeoutMs);
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) {
        worker_.join();
    }
    {
        const std::lock_guard lock(mutex_);
        // A transaction still open has not committed: none of it is written.
        if (grouping_) {
            grouping_ = false;
            pending_ = std::exchange(pendingBeforeGroup_, {});
            pendingDeleteAll_ = pendingDeleteAllBeforeGroup_;
        }
        if ((!pending_.empty() || pendingDeleteAll_) &&
            FlushLocked(options_.closeTimeoutMs) == FlushResult::Locked) {
            const std::size_t lost = pending_.size() + (pendingDeleteAll_ ? 1 : 0);
            Log::Error("Preference store " + Quoted(file_) +
                       " is still locked by another process; " + std::to_string(lost) +
                       " change(s) kept in memory are lost");
        }
    }
    for (sqlite3_stmt* statement :
         {select_, upsert_, delete_, deleteAll_, begin_, commit_, rollback_, rename_}) {
        sqlite3_finalize(statement);
    }
    sqlite3_close(db_);
}

bool SqlitePreferenceStore::PrepareStatements(std::string* error) {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&select_, "SELECT kind, value FROM preferences WHERE key = ?1"},
        {&upsert_, "INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)"},
        {&delete_, "DELETE FROM preferences WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM preferences"},
        // IMMEDIATE takes the write lock at once, so a locked file is known before any change.
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&rename_, "UPDATE preferences SET key = ?2 WHERE key = ?1"},
    };
    for (const auto& [slot, sql] : statements) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr) !=
            SQLITE_OK) {
            *error = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

// Runs `read` on the row of `key` and returns its answer; a missing key or a read error gives
// false. The caller must hold the mutex, because select_ is shared.
template <class Read>
bool SqlitePreferenceStore::Lookup(std::string_view key, Read&& read) const {
    StatementScope scope(select_);
    Bind(select_, 1, key);
    const int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        // `read` runs before the scope resets the statement. Text pointers taken from the row end
        // with that reset, so it has to copy what it wants to keep.
        return read(select_);
    }
    if (rc != SQLITE_DONE) {
        Log::Error(OneLine("Preference store: cannot read \"" + std::string(key) +
                           "\": " + sqlite3_errmsg(db_)));
    }
    return false;
}

// Three answers: null means the file decides; a pointer to an empty Change means the key is
// deleted; otherwise it points to the new value. After DeleteAll, a key without a newer change
// counts as deleted, even while its row is still in the file.
const SqlitePreferenceStore::Change* SqlitePreferenceStore::PendingChange(
    std::string_view key) const {
    static const Change deleted;
    if (auto it = pending_.find(key); it != pending_.end()) {
        return &it->second;
    }
    return pendingDeleteAll_ ? &deleted : nullptr;
}

namespace {

// Steps a statement that returns no rows and resets it, keeping its result code.
int StepOnce(sqlite3_stmt* statement) {
    StatementScope scope(statement);
    return sqlite3_step(statement);
}

}  // namespace

SqlitePreferenceStore::FlushResult SqlitePreferenceStore::WriteChange(const std::string& key,
                                                                      const Change& change) {
    // An empty change is a deletion. Both statements take the key as parameter 1, so that binding
    // is shared.
    sqlite3_stmt* statement = change ? upsert_ : delete_;
    StatementScope scope(statement);
    Bind(statement, 1, key);
    if (change) {
        // The kind is stored beside the value and has to match what the getters compare with. The
        // last branch takes the remaining type, the string, whose bytes stay in the pending change
        // until the step is over.
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::int32_t>) {
                    Bind(statement, 2, kKindInt);
                    sqlite3_bind_int(statement, 3, value);
                } else if constexpr (std::is_same_v<T, float>) {
                    Bind(statement, 2, kKindFloat);
                    if (std::isnan(value)) {
                        sqlite3_bind_null(statement, 3);
                    } else {
                        sqlite3_bind_double(statement, 3, static_cast<double>(value));
                    }
                } else {
                    Bind(statement, 2, kKindString);
                    Bind(statement, 3, value);
                }
            },
            *change);
    }
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) {
        return FlushResult::Written;
    }
    return IsLockCode(rc) ? FlushResult::Locked : FlushResult::Failed;
}

SqlitePreferenceStore::FlushResult SqlitePreferenceStore::WriteKept(int waitMs,
                                                                    std::string& failure) {
    ++writeAttempts_;
    sqlite3_busy_timeout(db_, waitMs);

    FlushResult result = FlushResult::Written;
    const auto fail = [&](int rc, std::string what) {
        result = IsLockCode(rc) ? FlushResult::Locked : FlushResult::Failed;
        failure = std::move(what) + ": " + sqlite3_errmsg(db_);
    };

    int rc = StepOnce(begin_);
    if (rc != SQLITE_DONE) {
        fail(rc, pending_.empty() ? "cannot delete all keys"
                                  : "cannot write \"" + pending_.begin()->first + "\"");
    }
    if (result == FlushResult::Written && pendingDeleteAll_) {
        rc = StepOnce(deleteAll_);
        if (rc != SQLITE_DONE) {
            fail(rc, "cannot delete all keys");
        }
    }
    for (auto it = pending_.begin(); result == FlushResult::Written && it != pending_.end(); ++it) {
        if (WriteChange(it->first, it->second) != FlushResult::Written) {
            fail(sqlite3_extended_errcode(db_), "cannot write \"" + it->first + "\"");
        }
    }
    if (result == FlushResult::Written) {
        rc = StepOnce(commit_);
        if (rc != SQLITE_DONE) {
            fail(rc, "cannot write \"" +
                         (pending_.empty() ? std::string("all keys") : pending_.begin()->first) +
                         "\"");
        }
    }
    if (result != FlushResult::Written && !sqlite3_get_autocommit(db_)) {
        StepOnce(rollback_);
    }
    if (result == FlushResult::Written && committed_) {
        committed_();
    }
    sqlite3_busy_timeout(db_, options_.busyTimeoutMs);
    return result;
}

SqlitePreferenceStore::FlushResult SqlitePreferenceStore::FlushLocked(int waitMs) {
    if (pending_.empty() && !pendingDeleteAll_) {
        return FlushResult::Written;
    }
    // What failed, for the error line; empty while everything goes through.
    std::string failure;
    const FlushResult result = WriteKept(waitMs, failure);

    if (result == FlushResult::Locked) {
        if (!locked_) {
            locked_ = true;
            Log::Warning("Preference store " + Quoted(file_) +
                         " is locked by another process; changes are kept in memory and "
                         "written when the lock goes");
        }
        return result;
    }
    const std::size_t count = pending_.size() + (pendingDeleteAll_ ? 1 : 0);
    pending_.clear();
    pendingDeleteAll_ = false;
    if (result == FlushResult::Failed) {
        // A full disk or an I/O error: retrying would only fail again, so the change is lost,
        // as any write on such a file is.
        std::string line = "Preference store: " + failure;
        if (count > 1) {
            line += " (" + std::to_string(count - 1) + " other kept change(s) lost with it)";
        }
        Log::Error(OneLine(std::move(line)));
    }
    if (locked_) {
        locked_ = false;
        Log::Info("Preference store " + Quoted(file_) +
                  ": writes go through again; the changes kept in memory are written");
    }
    return result;
}

void SqlitePreferenceStore::TryFromCaller() {
    // Once the file is known to be locked, a caller does not wait at all: the worker retries.
    const int waitMs = locked_ ? 0 : options_.busyTimeoutMs;
    lastCallerWaitMs_ = waitMs;
    // Without background retries the changes wait for the next setter, Save, DeleteAll or the
    // destructor to try again.
    if (FlushLocked(waitMs) == FlushResult::Locked && options_.retryInBackground) {
        StartWorker();
        wake_.notify_one();
    }
}

// The thread is made on the first locked write that asks for retries and then stays until the
// destructor, so a store that never meets a lock has none.
void SqlitePreferenceStore::StartWorker() {
    if (!worker_.joinable()) {
        worker_ = std::thread([this] { WorkerLoop(); });
    }
}

void SqlitePreferenceStore::WorkerLoop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        // An open transaction's writes wait for its commit.
        const auto idle = [&] { return grouping_ || (pending_.empty() && !pendingDeleteAll_); };
        if (idle()) {
            wake_.wait(lock, [&] { return stopping_ || !idle(); });
            continue;
        }
        // The mutex is free while waiting, so the frame loop is held up only by a try itself.
        if (wake_.wait_for(lock, options_.retryInterval, [&] { return stopping_; })) {
            break;
        }
        FlushLocked(options_.busyTimeoutMs);
    }
}

void SqlitePreferenceStore::Put(std::string_view key, Change change) {
    const std::lock_guard lock(mutex_);
    if (auto it = pending_.find(key); it != pending_.end()) {
        it->second = std::move(change);
    } else {
        pending_.emplace(std::string(key), std::move(change));
    }
    if (!grouping_) {
        TryFromCaller();
    }
}

void SqlitePreferenceStore::Save() {
    const std::lock_guard lock(mutex_);
    // Inside a transaction the commit at its end is the save.
    if (!grouping_ && (!pending_.empty() || pendingDeleteAll_)) {
        TryFromCaller();
    }
}

bool SqlitePreferenceStore::MoveKey(std::string_view from, std::string_view to) {
    {
        const std::lock_guard lock(mutex_);
        // Kept changes or an open transaction say what the keys hold in memory, not on disk:
        // the typed move then carries them along with the rest.
        const bool onDiskOnly = !grouping_ && !locked_ && pending_.empty() && !pendingDeleteAll_;
        if (onDiskOnly && from != to) {
            return MoveRow(from, to);
        }
    }
    return PreferenceStore::MoveKey(from, to);
}

bool SqlitePreferenceStore::MoveRow(std::string_view from, std::string_view to) {
    ++writeAttempts_;
    lastCallerWaitMs_ = options_.busyTimeoutMs;
    sqlite3_busy_timeout(db_, options_.busyTimeoutMs);
    bool moved = StepOnce(begin_) == SQLITE_DONE;
    if (moved) {
        StatementScope removeTarget(delete_);
        Bind(delete_, 1, to);
        moved = sqlite3_step(delete_) == SQLITE_DONE;
    }
    if (moved) {
        StatementScope rename(rename_);
        Bind(rename_, 1, from);
        Bind(rename_, 2, to);
        moved = sqlite3_step(rename_) == SQLITE_DONE && sqlite3_changes(db_) == 1;
    }
    if (moved) {
        moved = StepOnce(commit_) == SQLITE_DONE;
    }
    if (!moved && !sqlite3_get_autocommit(db_)) {
        StepOnce(rollback_);
    }
    if (moved && committed_) {
        committed_();
    }
    return moved;
}

void SqlitePreferenceStore::OnCommitted(std::function<void()> hook) {
    const std::lock_guard lock(mutex_);
    committed_ = std::move(hook);
}

std::size_t SqlitePreferenceStore::PendingWrites() const {
    const std::lock_guard lock(mutex_);
    // A pending DeleteAll counts as one: followed by two new keys on a locked file it gives 3.
    return pending_.size() + (pendingDeleteAll_ ? 1 : 0);
}

int SqlitePreferenceStore::WriteAttempts() const {
    const std::lock_guard lock(mutex_);
    return writeAttempts_;
}

// The time the last write from a caller was allowed to wait, not the time it took; tries by the
// worker do not change it.
int SqlitePreferenceStore::LastCallerWaitMs() const {
    const std::lock_guard lock(mutex_);
    return lastCallerWaitMs_;
}

namespace {

std::string_view RowKind(sqlite3_stmt* row) {
    const unsigned char* text = sqlite3_column_text(row, 0);
    if (!text) {
        return {};
    }
    return {reinterpret_cast<const char*>(text),
            static_cast<std::size_t>(sqlite3_column_bytes(row, 0))};
}

}  // namespace

std::int32_t SqlitePreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const std::lock_guard lock(mutex_);
    if (const Change* change = PendingChange(key)) {
        const std::int32_t* value = *change ? std::get_if<std::int32_t>(&**change) : nullptr;
        return value ? *value : defaultValue;
    }
    std::int32_t result = defaultValue;
    Lookup(key, [&](sqlite3_stmt* row) {
        if (RowKind(row) != kKindInt || sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
            return false;
        }
        const sqlite3_int64 value = sqlite3_column_int64(row, 1);
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max()) {
            return false;
        }
        result = static_cast<std::int32_t>(value);
        return true;
    });
    return result;
}

void SqlitePreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    Put(key, Value(value));
}

float SqlitePreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const std::lock_guard lock(mutex_);
    if (const Change* change = PendingChange(key)) {
        const float* value = *change ? std::get_if<float>(&**change) : nullptr;
        return value ? *value : defaultValue;
    }
    float result = defaultValue;
    Lookup(key, [&](sqlite3_stmt* row) {
        if (RowKind(row) != kKindFloat) {
            return false;
        }
        switch (sqlite3_column_type(row, 1)) {
            case SQLITE_FLOAT:
            case SQLITE_INTEGER:
                result = static_cast<float>(sqlite3_column_double(row, 1));
                return true;
            case SQLITE_NULL:
                // SQLite has no NaN; it is stored as NULL.
                result = std::numeric_limits<float>::quiet_NaN();
                return true;
            default:
                return false;
        }
    });
    return result;
}

void SqlitePreferenceStore::SetFloat(std::string_view key, float value) {
    Put(key, Value(value));
}

std::string SqlitePreferenceStore::GetString(std::string_view key,
                                             std::string_view defaultValue) const {
    const std::lock_guard lock(mutex_);
    if (const Change* change = PendingChange(key)) {
        const std::string* value = *change ? std::get_if<std::string>(&**change) : nullptr;
        return value ? *value : std::string(defaultValue);
    }
    std::string result(defaultValue);
    Lookup(key, [&](sqlite3_stmt* row) {
        if (RowKind(row) != kKindString || sqlite3_column_type(row, 1) != SQLITE_TEXT) {
            return false;
        }
        const unsigned char* text = sqlite3_column_text(row, 1);
        result.assign(reinterpret_cast<const char*>(text),
                      static_cast<std::size_t>(sqlite3_column_bytes(row, 1)));
        return true;
    });
    return result;
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
    Put(key, Value(std::string(value)));
}

// Looks only for the key, not its kind, so it can be true where a getter for another type returns
// its default.
bool SqlitePreferenceStore::HasKey(std::string_view key) const {
    const std::lock_guard lock(mutex_);
    if (const Change* change = PendingChange(key)) {
        return change->has_value();
    }
    return Lookup(key, [](sqlite3_stmt*) { return true; });
}

// Goes through Put like any change: while the file is locked, the pending deletion hides the
// stored row from the getters.
void SqlitePreferenceStore::DeleteKey(std::string_view key) {
    Put(key, std::nullopt);
}

void SqlitePreferenceStore::DeleteAll() {
    const std::lock_guard lock(mutex_);
    pending_.clear();
    pendingDeleteAll_ = true;
    if (!grouping_) {
        TryFromCaller();
    }
}

void SqlitePreferenceStore::OpenGroup() {
    const std::lock_guard lock(mutex_);
    grouping_ = true;
    pendingBeforeGroup_ = pending_;
    pendingDeleteAllBeforeGroup_ = pendingDeleteAll_;
}

bool SqlitePreferenceStore::CommitGroup() {
    const std::lock_guard lock(mutex_);
    grouping_ = false;
    if (pending_.empty() && !pendingDeleteAll_) {
        pendingBeforeGroup_.clear();
        return true;
    }
    // A locked file gets the same short wait as a setter, even within a locked spell: the
    // player is waiting for the answer.
    lastCallerWaitMs_ = options_.busyTimeoutMs;
    std::string failure;
    if (WriteKept(options_.busyTimeoutMs, failure) == FlushResult::Written) {
        pending_.clear();
        pendingDeleteAll_ = false;
        pendingBeforeGroup_.clear();
        if (locked_) {
            locked_ = false;
            Log::Info("Preference store " + Quoted(file_) +
                      ": writes go through again; the changes kept in memory are written");
        }
        return true;
    }
    pending_ = std::exchange(pendingBeforeGroup_, {});
    pendingDeleteAll_ = pendingDeleteAllBeforeGroup_;
    Log::Error(OneLine("Preference store: a change of several values was not saved (" + failure +
                       "); none of it was kept"));
    if (!pending_.empty() || pendingDeleteAll_) {
        wake_.notify_one();
    }
    return false;
}

void SqlitePreferenceStore::RollbackGroup() {
    const std::lock_guard lock(mutex_);
    grouping_ = false;
    pending_ = std::exchange(pendingBeforeGroup_, {});
    pendingDeleteAll_ = pendingDeleteAllBeforeGroup_;
}

}  // namespace Platform

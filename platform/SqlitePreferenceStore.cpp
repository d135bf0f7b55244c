#include "platform/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <array>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>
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

constexpr int kBusyTimeoutMs = 2000;
constexpr int kSchemaVersion = 1;

// Files SQLite keeps next to the database; they belong to it and move with it.
constexpr std::array<std::string_view, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

enum class Verdict { Ok, Damaged, Failed };

struct Attempt {
    Verdict verdict = Verdict::Failed;
    std::string reason;
    sqlite3* db = nullptr;
};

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
    while (rc == SQLITE_ROW) {
        rc = sqlite3_step(statement);
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

Attempt Fail(Verdict verdict, std::string reason, sqlite3* db) {
    sqlite3_close(db);
    return {verdict, std::move(reason), nullptr};
}

Attempt FailWithCode(int rc, sqlite3* db) {
    std::string reason = sqlite3_errmsg(db);
    return Fail(IsDamageCode(rc) ? Verdict::Damaged : Verdict::Failed, std::move(reason), db);
}

// Opens `file` and makes sure it is a readable store, creating the table when missing.
// The checks only read, so a damaged file keeps its bytes.
Attempt TryOpen(const fs::path& file) {
    // SQLite would silently delete a log left beside an empty database file.
    std::error_code ec;
    const fs::path wal = file.string() + "-wal";
    if (fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0 &&
        fs::is_regular_file(wal, ec) && fs::file_size(wal, ec) > 0) {
        return {Verdict::Damaged, "empty database with a leftover write-ahead log", nullptr};
    }

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc != SQLITE_OK) {
        return FailWithCode(rc, db);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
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

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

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

}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const fs::path& file,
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

    Attempt attempt = TryOpen(file);
    std::string damageNote;
    if (attempt.verdict == Verdict::Damaged) {
        // Only a plain file is ever moved; anything else is left alone.
        if (!fs::is_regular_file(file, ec)) {
            why = Quoted(file) + " is not a usable database (" + attempt.reason + ")";
            return nullptr;
        }
        const fs::path aside = FreeDamagedName(file);
        std::string moveError;
        if (!MoveAside(file, aside, &moveError)) {
            why = "preference store " + Quoted(file) + " is damaged (" + attempt.reason + "); " +
                  moveError;
            return nullptr;
        }
        damageNote = "Preference store " + Quoted(file) + " is damaged (" + attempt.reason +
                     "); moved it to " + Quoted(aside) + " and started a fresh one";
        attempt = TryOpen(file);
        if (attempt.verdict != Verdict::Ok) {
            why = damageNote + ", but the fresh one cannot be made: " + attempt.reason;
            return nullptr;
        }
    }
    if (attempt.verdict != Verdict::Ok) {
        why = "cannot open " + Quoted(file) + ": " + attempt.reason;
        return nullptr;
    }

    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(file, attempt.db));
    if (!store->PrepareStatements(&why)) {
        why = "cannot prepare " + Quoted(file) + ": " + why;
        return nullptr;
    }
    if (!damageNote.empty()) {
        Log::Error(damageNote);
    }
    return store;
}

std::unique_ptr<PreferenceStore> SqlitePreferenceStore::OpenOrFallback(const fs::path& file) {
    std::string error;
    if (std::unique_ptr<SqlitePreferenceStore> store = Open(file, &error)) {
        return store;
    }
    Log::Error("Preference store unavailable (" + error +
               "); settings are kept in memory for this run only");
    return std::make_unique<MemoryPreferenceStore>();
}

SqlitePreferenceStore::SqlitePreferenceStore(fs::path file, sqlite3* db)
    : file_(std::move(file)), db_(db) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    for (sqlite3_stmt* statement : {select_, upsert_, delete_, deleteAll_}) {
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

template <class Read>
bool SqlitePreferenceStore::Lookup(std::string_view key, Read&& read) const {
    StatementScope scope(select_);
    Bind(select_, 1, key);
    const int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        return read(select_);
    }
    if (rc != SQLITE_DONE) {
        Log::Error("Preference store: cannot read \"" + std::string(key) +
                   "\": " + sqlite3_errmsg(db_));
    }
    return false;
}

template <class BindValue>
void SqlitePreferenceStore::Write(sqlite3_stmt* statement, std::string_view key,
                                  BindValue&& bindValue) {
    StatementScope scope(statement);
    Bind(statement, 1, key);
    bindValue(statement);
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) {
        Log::Error("Preference store: cannot write \"" + std::string(key) +
                   "\": " + sqlite3_errmsg(db_));
    }
}

namespace {

std::string_view KindOf(sqlite3_stmt* row) {
    const unsigned char* text = sqlite3_column_text(row, 0);
    if (!text) {
        return {};
    }
    return {reinterpret_cast<const char*>(text),
            static_cast<std::size_t>(sqlite3_column_bytes(row, 0))};
}

}  // namespace

std::int32_t SqlitePreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    std::int32_t result = defaultValue;
    Lookup(key, [&](sqlite3_stmt* row) {
        if (KindOf(row) != kKindInt || sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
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
    Write(upsert_, key, [&](sqlite3_stmt* statement) {
        Bind(statement, 2, kKindInt);
        sqlite3_bind_int(statement, 3, value);
    });
}

float SqlitePreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    float result = defaultValue;
    Lookup(key, [&](sqlite3_stmt* row) {
        if (KindOf(row) != kKindFloat) {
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
    Write(upsert_, key, [&](sqlite3_stmt* statement) {
        Bind(statement, 2, kKindFloat);
        if (std::isnan(value)) {
            sqlite3_bind_null(statement, 3);
        } else {
            sqlite3_bind_double(statement, 3, static_cast<double>(value));
        }
    });
}

std::string SqlitePreferenceStore::GetString(std::string_view key,
                                             std::string_view defaultValue) const {
    std::string result(defaultValue);
    Lookup(key, [&](sqlite3_stmt* row) {
        if (KindOf(row) != kKindString || sqlite3_column_type(row, 1) != SQLITE_TEXT) {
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
    Write(upsert_, key, [&](sqlite3_stmt* statement) {
        Bind(statement, 2, kKindString);
        Bind(statement, 3, value);
    });
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const {
    return Lookup(key, [](sqlite3_stmt*) { return true; });
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
    Write(delete_, key, [](sqlite3_stmt*) {});
}

void SqlitePreferenceStore::DeleteAll() {
    StatementScope scope(deleteAll_);
    if (sqlite3_step(deleteAll_) != SQLITE_DONE) {
        Log::Error(std::string("Preference store: cannot delete all keys: ") + sqlite3_errmsg(db_));
    }
}

}  // namespace Platform

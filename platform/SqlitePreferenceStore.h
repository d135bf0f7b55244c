#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Platform {

// The preference store kept in one SQLite file: a table of (key, kind, value) rows.
//
// Every setter is durable when it returns: each write is its own transaction in WAL mode with
// synchronous=FULL, so a process killed right after a setter (or a power cut after it) keeps
// the value. Save has nothing left to do. All statements are prepared once, with the key and
// value bound as parameters.
//
// A file that exists but is not a readable store (garbage, truncated, corrupt pages, a table
// of another layout) is moved aside to "<file>.damaged-YYYYMMDD-HHMMSS" ("-N" appended when
// that name is taken), together with its "-wal"/"-shm"/"-journal" companions, with one error
// line naming both paths; a fresh store is then made at the original path. The damaged file
// is never deleted. Failures after opening (a full disk, an I/O error) are logged, and the
// read yields the default or the write is lost; they never throw.
class SqlitePreferenceStore : public PreferenceStore {
public:
    // The file name used inside the game's data folder.
    static constexpr std::string_view kFileName = "preferences.sqlite3";

    // Opens the store at `file`, creating the file and its parent folders when missing.
    // Null when no usable store can be made there (the folder cannot be created or written,
    // the file is read-only, locked by another process, or a damaged file cannot be moved
    // aside); nothing is logged then and `error` (when given) says why.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& file,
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

    // Every setter is already durable; nothing is pending.
    void Save() override {}

    const std::filesystem::path& File() const { return file_; }

private:
    SqlitePreferenceStore(std::filesystem::path file, sqlite3* db);
    bool PrepareStatements(std::string* error);

    // Runs the lookup of `key`; calls `read(statement)` when a row exists and returns
    // its result, or false when there is no row or the read fails.
    template <class Read>
    bool Lookup(std::string_view key, Read&& read) const;
    // Runs a write statement whose first parameter is `key`; `bindValue` binds the rest.
    template <class BindValue>
    void Write(sqlite3_stmt* statement, std::string_view key, BindValue&& bindValue);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace Platform

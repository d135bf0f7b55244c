/*
 * Checks key-value preference stores at two levels: the behaviour the in-memory and SQLite
 * backends share, and how the SQLite one copes with trouble in its file. The shared cases run once
 * per backend through a parameterised fixture whose Reopen() drops the SQLite store and opens the
 * file again, so later reads come from disk. The SQLite-only fixtures build on one that owns a
 * scratch folder; they put damaged, empty or locked files in place before opening, or take a write
 * lock while a store is open. Log output is part of the tested behaviour, so a CaptureLog has to
 * exist before the call whose messages are counted.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "StoreFileProbe.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "platform/SqlitePreferenceStore.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;
using Platform::CaptureLog;
using Platform::LogLevel;
using Platform::MemoryPreferenceStore;
using Platform::PreferenceStore;
using Platform::SqlitePreferenceStore;
using ZoneControl::Testing::OnDisk;
using ZoneControl::Testing::WriteLockHolder;

namespace {

// Binary mode and stream-buffer iterators keep each byte, NULs and whitespace included, so two
// files can be compared with a plain ==. A file that cannot be opened gives an empty string, not
// an error.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The stream closes on return, so the bytes are in the file before a
// following Open() looks at it.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<fs::path> DamagedFiles(const fs::path& dir) {
    // Accepts names such as preferences.sqlite3.damaged-12345678-123456 and the same with a
    // further "-2". regex_match has to cover the whole name, so the "-wal" companion of a file
    // moved aside is not counted as a damaged file itself.
    static const std::regex pattern(R"(preferences\.sqlite3\.damaged-\d{8}-\d{6}(-\d+)?)");
    std::vector<fs::path> found;
    // Looks only at the folder itself, not below it, and in no defined order; a caller expecting
    // several files has to sort before comparing.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        if (std::regex_match(entry.path().filename().string(), pattern)) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// Runs SQL on a raw connection, for files the store must cope with.
void RawSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    // SQLite allocates the message, so it is copied before being freed. The connection is closed
    // before the result is asserted, because a failing ASSERT_EQ returns at once and would leave
    // the file open.
    const std::string text = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << text;
}

// ---------------------------------------------------------------------------------------------
// The contract every backend keeps. For SQLite, Reopen() closes and opens the file again, so
// each case also shows the value survived on disk.

enum class Backend { Memory, Sqlite };

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. No code here
// calls it by name, hence maybe_unused.
[[maybe_unused]] void PrintTo(Backend backend, std::ostream* os) {
    *os << (backend == Backend::Memory ? "Memory" : "Sqlite");
}

class PreferenceStoreContract : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override { Reopen(); }

    // For SQLite this is a full close and open. The memory store is made once and then kept,
    // because its values live only in the object and a new one would start empty.
    void Reopen() {
        if (GetParam() == Backend::Memory) {
            if (!store_) {
                store_ = std::make_unique<MemoryPreferenceStore>();
            }
            return;
        }
        // The old store has to go first. Assigning straight from Open() would run Open() while the
        // previous connection was still alive, and the test would no longer show what a fresh
        // start finds.
        store_.reset();
        std::string error;
        store_ = SqlitePreferenceStore::Open(file(), &error);
        ASSERT_TRUE(store_) << error;
    }

    fs::path file() const { return dir_.path() / "preferences.sqlite3"; }
    // For SQLite the reference dies with the next Reopen(), so the cases call store() afresh each
    // time and do not hold on to it.
    PreferenceStore& store() { return *store_; }

    // Declared before store_, so it is destroyed after it: the store closes its file while the
    // folder object still exists.
    ZoneControl::Testing::ScratchFolder dir_{"prefs"};
    std::unique_ptr<PreferenceStore> store_;
};

TEST_P(PreferenceStoreContract, MissingKeysGiveTheDefaultAndStayMissing) {
    EXPECT_EQ(store().GetInt("absent", 42), 42);
    EXPECT_EQ(store().GetFloat("absent", 0.25f), 0.25f);
    EXPECT_EQ(store().GetString("absent", "fallback"), "fallback");
    // The three reads above passed defaults. Checking after a reopen shows that asking with a
    // default did not write that default under the key.
    Reopen();
    EXPECT_FALSE(store().HasKey("absent"));
}

TEST_P(PreferenceStoreContract, ValuesRoundTripExactly) {
    // The length is given because a string built from the bare literal would end at the NUL and
    // hold only "a".
    const std::string withNul("a\0b", 3);
    store().SetInt("min", std::numeric_limits<std::int32_t>::min());
    store().SetInt("max", std::numeric_limits<std::int32_t>::max());
    // 0.1f has no exact binary form and denorm_min is the smallest positive float, so both would
    // change if the store went through text with too few digits. The reads below compare exactly,
    // without a tolerance.
    store().SetFloat("tenth", 0.1f);
    store().SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    store().SetFloat("inf", -std::numeric_limits<float>::infinity());
    // SQLite turns a NaN bound as a double into NULL, so a backend that only bound the number
    // would lose this one.
    store().SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store().SetString("empty", "");
    store().SetString("nul", withNul);
    store().SetString("text", "Привет, \"мир\" 'x'\n");
    store().SetString("", "empty key");
    store().Save();
    Reopen();

    EXPECT_EQ(store().GetInt("min", 0), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store().GetInt("max", 0), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store().GetFloat("tenth", 0), 0.1f);
    EXPECT_EQ(store().GetFloat("tiny", 0), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store().GetFloat("inf", 0), -std::numeric_limits<float>::infinity());
    // NaN is unequal to itself, so EXPECT_EQ could not pass here.
    EXPECT_TRUE(std::isnan(store().GetFloat("nan", 0)));
    // The default differs from the stored value, which tells a stored empty string apart from a
    // missing key.
    EXPECT_EQ(store().GetString("empty", "default"), "");
    EXPECT_EQ(store().GetString("nul", ""), withNul);
    EXPECT_EQ(store().GetString("text", ""), "Привет, \"мир\" 'x'\n");
    EXPECT_EQ(store().GetString("", ""), "empty key");
}

// A setter replaces the kind along with the value, and a getter of another kind does not convert.
// The string "5" therefore reads as the default 7 through GetInt, not as 5, and no value of the
// earlier kind remains behind the new one.
TEST_P(PreferenceStoreContract, AKeyHoldsOneKindAndOtherKindsReadAsTheDefault) {
    store().SetInt("k", 5);
    Reopen();
    EXPECT_TRUE(store().HasKey("k"));
    EXPECT_EQ(store().GetFloat("k", 1.5f), 1.5f);
    EXPECT_EQ(store().GetString("k", "d"), "d");

    store().SetString("k", "5");
    Reopen();
    EXPECT_EQ(store().GetInt("k", 7), 7);
    EXPECT_EQ(store().GetString("k", "d"), "5");

    store().SetFloat("k", 2.0f);
    Reopen();
    EXPECT_EQ(store().GetInt("k", 7), 7);
    EXPECT_EQ(store().GetFloat("k", 0), 2.0f);
}

TEST_P(PreferenceStoreContract, KeysAreComparedExactly) {
    // Keys that look like SQL, wildcards or differ only in case must all stay separate.
    const std::vector<std::string> keys = {
        "money", "Money", "mon%", "mon_y", "x' OR '1'='1", "'); DROP TABLE preferences; --",
        "a\"b",  "?1",    "a b",  "a",
    };
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Each key gets its own number: "money" 100, "Money" 101, "mon%" 102 and so on. If two
        // keys shared a row, the later write would win and the earlier key would read back the
        // wrong number; a lost key reads as -1.
        store().SetInt(keys[i], static_cast<int>(i) + 100);
    }
    store().SetString("value", "'); DELETE FROM preferences; --");
    Reopen();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store().GetInt(keys[i], -1), static_cast<int>(i) + 100) << keys[i];
    }
    EXPECT_EQ(store().GetString("value", ""), "'); DELETE FROM preferences; --");
    // None of these was set. "MONEY" would be found by a comparison that ignores case, "mon" by a
    // prefix match, and "monXy" if the underscore in "mon_y" stood for any character, as it does
    // in LIKE.
    EXPECT_FALSE(store().HasKey("MONEY"));
    EXPECT_FALSE(store().HasKey("mon"));
    EXPECT_EQ(store().GetInt("monXy", -1), -1);
}

TEST_P(PreferenceStoreContract, DeleteKeyAndDeleteAll) {
    store().SetInt("a", 1);
    store().SetString("b", "two");
    store().SetFloat("c", 3.0f);
    store().DeleteKey("a");
    // Deleting a key that does not exist must be harmless and leave the other keys alone.
    store().DeleteKey("never there");
    Reopen();
    EXPECT_FALSE(store().HasKey("a"));
    EXPECT_EQ(store().GetString("b", ""), "two");

    store().DeleteAll();
    Reopen();
    EXPECT_FALSE(store().HasKey("b"));
    EXPECT_FALSE(store().HasKey("c"));
    // Writing again after DeleteAll() shows that it empties the store without making it unusable.
    store().SetInt("a", 9);
    Reopen();
    EXPECT_EQ(store().GetInt("a", 0), 9);
}

// A move carries the value over as its own kind, replaces the target, and leaves nothing
// behind; a missing key moves nothing.
TEST_P(PreferenceStoreContract, MoveKeyCarriesEachKindOverWhole) {
    store().SetString("text", "saved");
    store().SetInt("whole", 7);
    store().SetFloat("number", 2.5f);
    // Gives the first move a target that is already taken; the string moved there has to replace
    // "older".
    store().SetString("aside", "older");
    EXPECT_TRUE(store().MoveKey("text", "aside"));
    EXPECT_TRUE(store().MoveKey("whole", "whole aside"));
    EXPECT_TRUE(store().MoveKey("number", "number aside"));
    // Names the same target as the first move. "aside" still reading "saved" after the reopen
    // shows that a move without a source returns false and does not clear its target.
    EXPECT_FALSE(store().MoveKey("never there", "aside"));
    Reopen();
    EXPECT_EQ(store().GetString("aside", ""), "saved");
    EXPECT_EQ(store().GetInt("whole aside", 0), 7);
    EXPECT_EQ(store().GetFloat("number aside", 0.0f), 2.5f);
    for (const char* gone : {"text", "whole", "number"}) {
        EXPECT_FALSE(store().HasKey(gone)) << gone;
    }
}

// Runs each contract case once per backend, with the returned name as the test's suffix.
// GoogleTest needs these suffixes to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Backends, PreferenceStoreContract,
                         ::testing::Values(Backend::Memory, Backend::Sqlite),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                             return info.param == Backend::Memory ? "Memory" : "Sqlite";
                         });

// ---------------------------------------------------------------------------------------------

TEST(PreferenceStoreCurrent, DefaultsToMemoryAndCanBeReplaced) {
    // Current() is shared by the whole process. Passing null puts a memory store behind it, so the
    // case does not depend on what an earlier test installed.
    PreferenceStore::SetCurrent(nullptr);
    PreferenceStore::Current().SetInt("k", 1);
    EXPECT_NE(dynamic_cast<MemoryPreferenceStore*>(&PreferenceStore::Current()), nullptr);
    EXPECT_EQ(PreferenceStore::Current().GetInt("k", 0), 1);

    auto replacement = std::make_unique<MemoryPreferenceStore>();
    // Taken before the move, since the unique_ptr is empty afterwards. The address then proves
    // that Current() returns this very object and not a copy of it.
    PreferenceStore* raw = replacement.get();
    PreferenceStore::SetCurrent(std::move(replacement));
    EXPECT_EQ(&PreferenceStore::Current(), raw);
    EXPECT_FALSE(PreferenceStore::Current().HasKey("k"));

    // The first default store held "k" = 1. The key being absent now shows that null brings a
    // fresh default store, not the earlier one; it also leaves the process without this test's
    // replacement.
    PreferenceStore::SetCurrent(nullptr);
    EXPECT_FALSE(PreferenceStore::Current().HasKey("k"));
}

TEST(MemoryPreferenceStore, TracksSavesAndUnsavedChanges) {
    MemoryPreferenceStore store;
    EXPECT_FALSE(store.HasUnsavedChanges());
    store.SetInt("a", 1);
    EXPECT_TRUE(store.HasUnsavedChanges());
    store.Save();
    EXPECT_FALSE(store.HasUnsavedChanges());
    // Removing a key that is not there alters nothing, so it must not mark the store as changed.
    // Removing "a" two lines further on does.
    store.DeleteKey("missing");
    EXPECT_FALSE(store.HasUnsavedChanges());
    store.DeleteKey("a");
    EXPECT_TRUE(store.HasUnsavedChanges());
    // Only the one explicit Save() counts; setting and deleting do not save by themselves in the
    // memory store.
    EXPECT_EQ(store.SaveCount(), 1);
}

// ---------------------------------------------------------------------------------------------
// Opening the SQLite file: fresh, damaged, unusable.

class SqliteOpen : public ::testing::Test {
protected:
    fs::path file() const { return dir_.path() / "preferences.sqlite3"; }

    // A real store file with enough rows to span several pages.
    void WriteHealthyStore() {
        // The store is local, so it is closed by the time this returns, and the caller can read
        // and overwrite the file's bytes with no connection open on it.
        auto store = SqlitePreferenceStore::Open(file());
        ASSERT_TRUE(store);
        for (int i = 0; i < 200; ++i) {
            // 200 values of 100 bytes come to 20,000 bytes, more than four pages of 4096, so the
            // damage cases have pages beyond the first to break.
            store->SetString("key" + std::to_string(i), std::string(100, 'v'));
        }
        store->SetInt("money", 77);
    }

    ZoneControl::Testing::ScratchFolder dir_{"prefs"};
};

TEST_F(SqliteOpen, CreatesMissingFoldersAndKeepsAHealthyFileInPlace) {
    const fs::path nested = dir_.path() / "a" / "b" / "preferences.sqlite3";
    {
        CaptureLog capture;
        auto store = SqlitePreferenceStore::Open(nested);
        ASSERT_TRUE(store);
        store->SetInt("money", 5);
        // Making the folders and a new file is the normal first start, so it is silent, just like
        // the second open below.
        EXPECT_TRUE(capture.lines.empty());
    }
    CaptureLog capture;
    auto store = SqlitePreferenceStore::Open(nested);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("money", 0), 5);
    EXPECT_TRUE(capture.lines.empty());
    EXPECT_TRUE(DamagedFiles(nested.parent_path()).empty());
}

// One way to break a store file. The name becomes the test's suffix, so it has to be unique and
// made of letters, digits or underscores.
struct DamageCase {
    const char* name;
    // Turns the bytes of a healthy store file into a damaged file's bytes.
    std::function<std::string(const std::string&)> damage;
};

// Makes a failure show the case's name; without it GoogleTest would print the struct as raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes WithParamInterface and not TestWithParam because SqliteOpen already derives from
// ::testing::Test, and TestWithParam would bring in a second Test base.
class SqliteDamage : public SqliteOpen, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SqliteDamage, MovesTheFileAsideAndStartsFresh) {
    WriteHealthyStore();
    // Kept for the comparison further down: the file moved aside must hold exactly these bytes, so
    // whatever can still be recovered from it is not altered.
    const std::string damaged = GetParam().damage(ReadBytes(file()));
    WriteBytes(file(), damaged);

    {
        CaptureLog capture;
        auto store = SqlitePreferenceStore::Open(file());
        ASSERT_TRUE(store);
        // The healthy store held 77 here, so the default shows that nothing was read out of the
        // damaged file.
        EXPECT_EQ(store->GetInt("money", -1), -1);
        EXPECT_FALSE(store->HasKey("key0"));

        ASSERT_EQ(capture.lines.size(), 1u) << ::testing::PrintToString(capture.Texts());
        EXPECT_EQ(capture.lines[0].level, LogLevel::Error);
        const std::vector<fs::path> aside = DamagedFiles(dir_.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), damaged);
        const std::string& line = capture.lines[0].text;
        // SQLite's report on a damaged file can contain line breaks; the message has to be
        // flattened so that one event stays one log line.
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        // The path moved aside begins with the store's own path, so searching for file() alone
        // would match that one too. The closing quote makes sure the original path is named by
        // itself.
        EXPECT_NE(line.find(file().string() + "\""), std::string::npos) << line;
        EXPECT_NE(line.find(aside[0].string()), std::string::npos) << line;

        // Written to the new file and read back after another open. That second open must find a
        // healthy store: no log line, and still just one damaged file in the folder.
        store->SetInt("money", 12);
    }
    CaptureLog capture;
    auto store = SqlitePreferenceStore::Open(file());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("money", -1), 12);
    EXPECT_TRUE(capture.lines.empty());
    EXPECT_EQ(DamagedFiles(dir_.path()).size(), 1u);
}

// The cases go from text that was never a database, through files cut short behind a valid header,
// to files of full length with broken pages. A check of the header alone would let several of them
// pass.
INSTANTIATE_TEST_SUITE_P(
    Files, SqliteDamage,
    ::testing::Values(
        DamageCase{"Garbage",
                   [](const std::string&) {
                       std::string text;
                       // 300 repeats of 24 characters make 7200 bytes, so the file is longer than
                       // one 4096-byte page and is not refused merely for being short.
                       for (int i = 0; i < 300; ++i) {
                           text += "this is not a database; ";
                       }
                       return text;
                   }},
        DamageCase{"TruncatedToHalf",
                   [](const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }},
        DamageCase{"HeaderOnly", [](const std::string& bytes) { return bytes.substr(0, 100); }},
        // SQLite's integrity report on a broken b-tree page spans two lines.
        DamageCase{"OneTablePageOverwritten",
                   [](const std::string& bytes) {
                       std::string broken = bytes;
                       // Covers bytes 8192 to 12287, the third page of 4096, and changes each
                       // seventh byte there. The first two pages stay intact, so the header and
                       // the schema still read well and the damage shows only when the later page
                       // is examined. The size check stops the loop on a shorter file.
                       for (std::size_t i = 2 * 4096; i < 3 * 4096 && i < broken.size(); i += 7) {
                           broken[i] = static_cast<char>(0xA5);
                       }
                       return broken;
                   }},
        DamageCase{"PagesOverwritten",
                   [](const std::string& bytes) {
                       std::string broken = bytes;
                       // Starts behind the 100-byte SQLite header, so the file still presents
                       // itself as a database while the rest of the first page, which holds the
                       // schema, and all later pages are broken.
                       for (std::size_t i = 100; i < broken.size(); i += 7) {
                           broken[i] = static_cast<char>(0xA5);
                       }
                       return broken;
                   }}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

TEST_F(SqliteOpen, ATableOfAnotherLayoutCountsAsDamaged) {
    // This is a sound SQLite database with a table of the expected name but other columns, so an
    // integrity check would pass. Only a look at the columns tells that the store cannot use it.
    RawSql(file(),
           "CREATE TABLE preferences (name TEXT, data BLOB); INSERT INTO preferences "
           "VALUES ('money', 'x');");
    // Read before Open(), because afterwards the path holds the new store.
    const std::string original = ReadBytes(file());
    CaptureLog capture;
    auto store = SqlitePreferenceStore::Open(file());
    ASSERT_TRUE(store);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    const std::vector<fs::path> aside = DamagedFiles(dir_.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), original);
    store->SetInt("money", 3);
    EXPECT_EQ(store->GetInt("money", 0), 3);
}

// The two opens follow each other closely, and both damaged files must survive under different
// names. The optional last digits in the DamagedFiles() pattern allow for a name that is already
// taken.
TEST_F(SqliteOpen, RepeatedDamageKeepsEveryDamagedFileAndItsCompanions) {
    const std::string first(4096, 'x');
    const std::string second(4096, 'y');
    const std::string staleWal(2048, 'w');
    WriteBytes(file(), first);
    // SQLite looks for a write-ahead log under the database's name plus "-wal". If this one stayed
    // where it is, it would lie beside the fresh database, which it does not belong to.
    WriteBytes(file().string() + "-wal", staleWal);
    {
        CaptureLog capture;
        ASSERT_TRUE(SqlitePreferenceStore::Open(file()));
    }
    // Overwrites the healthy store that the first open left at this path.
    WriteBytes(file(), second);
    {
        CaptureLog capture;
        auto store = SqlitePreferenceStore::Open(file());
        ASSERT_TRUE(store);
        EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    }

    std::vector<std::string> contents;
    for (const fs::path& aside : DamagedFiles(dir_.path())) {
        contents.push_back(ReadBytes(aside));
        // Only the first damaged file had a log beside it, and that log must now carry the
        // matching moved name. The files come in no fixed order, so the content tells which is
        // which.
        if (contents.back() == first) {
            EXPECT_EQ(ReadBytes(aside.string() + "-wal"), staleWal);
        }
    }
    // Sorting removes the dependence on directory order; the run of 'x' then comes before the run
    // of 'y', as in the expected list.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{first, second}));
}

TEST_F(SqliteOpen, AnEmptyFileBesideALeftoverLogKeepsTheLog) {
    const std::string log(3000, 'w');
    // An empty database alone holds nothing worth keeping, and the next case expects no move for
    // it. Here the log beside it may still hold changes, so the pair counts as damage, is reported
    // as an Error and is moved aside together.
    WriteBytes(file(), "");
    WriteBytes(file().string() + "-wal", log);
    CaptureLog capture;
    auto store = SqlitePreferenceStore::Open(file());
    ASSERT_TRUE(store);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    const std::vector<fs::path> aside = DamagedFiles(dir_.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), log);
}

TEST_F(SqliteOpen, AnEmptyFileBecomesAFreshStoreWithOneWarning) {
    WriteBytes(file(), "");
    {
        CaptureLog capture;
        auto store = SqlitePreferenceStore::Open(file());
        ASSERT_TRUE(store);
        ASSERT_EQ(capture.lines.size(), 1u) << ::testing::PrintToString(capture.Texts());
        EXPECT_EQ(capture.lines[0].level, LogLevel::Warning);
        EXPECT_NE(capture.lines[0].text.find(file().string()), std::string::npos);
        // Nothing was in it, so nothing is moved aside.
        EXPECT_TRUE(DamagedFiles(dir_.path()).empty());
        store->SetInt("money", 6);
    }
    CaptureLog capture;
    auto store = SqlitePreferenceStore::Open(file());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("money", 0), 6);
    EXPECT_TRUE(capture.lines.empty());
}

TEST_F(SqliteOpen, AnUncreatableFileFallsBackToMemoryWithOneError) {
    // A plain file where the folder should be: nothing can be created below it.
    WriteBytes(dir_.path() / "blocker", "not a folder");
    const fs::path blocked = dir_.path() / "blocker" / "preferences.sqlite3";

    std::string error;
    EXPECT_FALSE(SqlitePreferenceStore::Open(blocked, &error));
    // The message has to name the path that stands in the way, so that a reader of the log can
    // find the cause.
    EXPECT_NE(error.find((dir_.path() / "blocker").string()), std::string::npos) << error;

    // Begins after the direct Open() above, so only what OpenOrFallback() reports is counted. One
    // line in total and one Error together mean that the Error is the only line.
    CaptureLog capture;
    std::unique_ptr<PreferenceStore> store = SqlitePreferenceStore::OpenOrFallback(blocked);
    ASSERT_TRUE(store);
    EXPECT_NE(dynamic_cast<MemoryPreferenceStore*>(store.get()), nullptr);
    EXPECT_EQ(capture.lines.size(), 1u);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    store->SetInt("money", 4);
    EXPECT_EQ(store->GetInt("money", 0), 4);
    EXPECT_EQ(ReadBytes(dir_.path() / "blocker"), "not a folder");
}

TEST_F(SqliteOpen, AFolderInTheFilesPlaceIsLeftAlone) {
    // The subfolder serves as a marker: it would no longer be at this path if Open() had renamed
    // or cleared the folder.
    fs::create_directories(file() / "inside");
    std::string error;
    EXPECT_FALSE(SqlitePreferenceStore::Open(file(), &error));
    EXPECT_TRUE(fs::is_directory(file() / "inside"));
    EXPECT_TRUE(DamagedFiles(dir_.path()).empty());
}

TEST_F(SqliteOpen, AFileLockedByAnotherProcessIsNotTakenForDamage) {
    // The same key, kind and value columns that the store accepts, so the lock is the only thing
    // that can make the first Open() fail.
    RawSql(file(),
           "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, "
           "value); INSERT INTO preferences VALUES ('money', 'int', 8);");
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file().string().c_str(), &holder), SQLITE_OK);
    // An exclusive transaction on this rollback-journal file keeps other connections from reading
    // as well as writing. Open() cannot inspect the content, and must report that instead of
    // treating the failed read as damage.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    std::string error;
    EXPECT_FALSE(SqlitePreferenceStore::Open(file(), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(DamagedFiles(dir_.path()).empty());

    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    // With the lock gone the same file opens and still holds its row, so the failed attempt
    // changed nothing.
    auto store = SqlitePreferenceStore::Open(file());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("money", 0), 8);
}

TEST_F(SqliteOpen, RowsEditedByHandToTheWrongTypeReadAsTheDefault) {
    RawSql(file(),
           "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, "
           "value); INSERT INTO preferences VALUES ('big', 'int', 5000000000), "
           "('text', 'int', 'abc'), ('blob', 'string', x'00ff'), ('odd', 'colour', 1);");
    CaptureLog capture;
    auto store = SqlitePreferenceStore::Open(file());
    ASSERT_TRUE(store);
    // 5000000000 lies above the 32-bit maximum of 2147483647. Cutting it down to 32 bits would
    // give 705032704, so the stored value has to be checked for range before it is returned.
    EXPECT_EQ(store->GetInt("big", -1), -1);
    EXPECT_EQ(store->GetInt("text", -1), -1);
    EXPECT_EQ(store->GetString("blob", "d"), "d");
    EXPECT_EQ(store->GetInt("odd", -1), -1);
    // HasKey() asks only whether a row exists, so a key can be present although no getter can read
    // its kind.
    EXPECT_TRUE(store->HasKey("odd"));
    EXPECT_TRUE(capture.lines.empty());
}

// ---------------------------------------------------------------------------------------------
// Writes while another connection holds the file's write lock.

class SqliteLocked : public SqliteOpen {
protected:
    // Without the background worker only the test's own calls write, which makes attempt counts
    // exact. The short retry interval keeps the worker cases quick, and the zero close timeout
    // keeps a locked file from holding up the end of a test.
    std::unique_ptr<SqlitePreferenceStore> OpenStore(bool background) {
        SqlitePreferenceStore::WriteOptions options;
        options.retryInBackground = background;
        options.retryInterval = std::chrono::milliseconds(2);
        options.closeTimeoutMs = 0;
        return SqlitePreferenceStore::Open(file(), options);
    }
};

TEST_F(SqliteLocked, ChangesWaitInMemoryUntilTheLockGoes) {
    auto store = OpenStore(false);
    ASSERT_TRUE(store);
    store->SetInt("money", 1);
    store->SetString("gone", "x");
    // Unlocked: on disk before the setter returns, nothing kept back.
    EXPECT_EQ(OnDisk(file(), "money"), "1");
    EXPECT_EQ(store->PendingWrites(), 0u);

    CaptureLog capture;
    WriteLockHolder holder(file());
    const int attemptsBefore = store->WriteAttempts();
    store->SetInt("money", 2);
    // The first refused write waited no longer than a frame can afford.
    EXPECT_LE(store->LastCallerWaitMs(), SqlitePreferenceStore::WriteOptions{}.busyTimeoutMs);
    store->SetString("name", "Ann");
    store->SetFloat("volume", 0.25f);
    store->DeleteKey("gone");
    store->SetInt("money", 3);
    store->Save();
    // Known to be locked: later calls try once without waiting, and never retry in a loop.
    EXPECT_EQ(store->LastCallerWaitMs(), 0);
    // Four setters, one delete and the Save() make six calls, and each of them tries exactly once.
    EXPECT_EQ(store->WriteAttempts() - attemptsBefore, 6);

    EXPECT_EQ(store->GetInt("money", 0), 3);
    EXPECT_EQ(store->GetString("name", ""), "Ann");
    EXPECT_EQ(store->GetFloat("volume", 0.0f), 0.25f);
    EXPECT_FALSE(store->HasKey("gone"));
    // "money" is an int that so far waits only in memory; asking for it as a string still gives
    // the default, so the rule on kinds holds for waiting changes too.
    EXPECT_EQ(store->GetString("money", "kind"), "kind");
    // Changes are kept per key: "money", "name", "volume" and the removal of "gone". The second
    // write to "money" replaces the first and adds no fifth entry.
    EXPECT_EQ(store->PendingWrites(), 4u);
    EXPECT_EQ(OnDisk(file(), "money"), "1");
    EXPECT_EQ(OnDisk(file(), "gone"), "x");
    // Six refused writes give a single Warning, because the spell is reported and not each
    // attempt. The matching Info comes once the kept changes are on disk.
    ASSERT_EQ(capture.lines.size(), 1u) << ::testing::PrintToString(capture.Texts());
    EXPECT_EQ(capture.lines[0].level, LogLevel::Warning);

    holder.Release();
    store->Save();
    EXPECT_EQ(store->PendingWrites(), 0u);
    EXPECT_EQ(OnDisk(file(), "money"), "3");
    EXPECT_EQ(OnDisk(file(), "name"), "Ann");
    EXPECT_EQ(OnDisk(file(), "gone"), "<missing>");
    ASSERT_EQ(capture.lines.size(), 2u) << ::testing::PrintToString(capture.Texts());
    EXPECT_EQ(capture.lines[1].level, LogLevel::Info);

    // A second locked spell is reported again, once.
    WriteLockHolder again(file());
    store->SetInt("money", 4);
    store->SetInt("money", 5);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
    again.Release();
    store->Save();
    EXPECT_EQ(OnDisk(file(), "money"), "5");
    EXPECT_EQ(capture.Count(LogLevel::Info), 2u);
}

TEST_F(SqliteLocked, TheWorkerWritesKeptChangesOnceTheLockGoes) {
    auto store = OpenStore(true);
    ASSERT_TRUE(store);
    CaptureLog capture;
    {
        WriteLockHolder holder(file());
        store->SetInt("money", 9);
        // This is no race with the worker: it may be retrying already, but it cannot succeed while
        // the holder lives.
        EXPECT_EQ(store->PendingWrites(), 1u);
    }
    // No further call into the store: only the worker can write it now. The wait is bounded
    // so a broken worker fails the test instead of hanging it.
    for (int i = 0; i < 20000 && store->PendingWrites() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(store->PendingWrites(), 0u);
    EXPECT_EQ(OnDisk(file(), "money"), "9");
    // However often the worker was refused in between, the locked spell counts as one Warning and
    // its end as one Info.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(capture.Count(LogLevel::Info), 1u);
}

TEST_F(SqliteLocked, ClosingWritesKeptChangesWhenTheLockHasGone) {
    // Placed outside the block so that it outlives the store and also catches what closing logs.
    CaptureLog capture;
    {
        auto store = OpenStore(false);
        ASSERT_TRUE(store);
        store->SetInt("keep", 1);
        WriteLockHolder holder(file());
        // This too is kept in memory: "keep" reads as gone although its row is still on disk. The
        // order has to survive as well, since clearing after the write of "money" would remove it.
        store->DeleteAll();
        store->SetInt("money", 7);
        EXPECT_FALSE(store->HasKey("keep"));
        // Nothing calls the store after this, so the destructor is what writes the kept changes.
        holder.Release();
    }
    EXPECT_EQ(OnDisk(file(), "money"), "7");
    EXPECT_EQ(OnDisk(file(), "keep"), "<missing>");
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

TEST_F(SqliteLocked, ClosingOnAStillLockedFileSaysWhatIsLost) {
    {
        auto seed = OpenStore(false);
        ASSERT_TRUE(seed);
        seed->SetInt("money", 1);
    }
    WriteLockHolder holder(file());
    CaptureLog capture;
    {
        // Open() succeeds here because the holder bars writers but not readers, unlike the
        // exclusive lock in the earlier case.
        auto store = OpenStore(true);
        ASSERT_TRUE(store);
        store->SetInt("money", 2);
        store->SetInt("gems", 2);
    }
    ASSERT_EQ(capture.Count(LogLevel::Error), 1u) << ::testing::PrintToString(capture.Texts());
    // The count is of keys that did not reach the file: "money" and "gems".
    EXPECT_NE(capture.Texts(LogLevel::Error)[0].find("2 change(s)"), std::string::npos);
    holder.Release();
    EXPECT_EQ(OnDisk(file(), "money"), "1");
}

// The hook sees each write once it is on disk, and nothing that did not reach the file.
TEST_F(SqliteLocked, TheCommitHookRunsOnceForEachWriteThatReachesTheFile) {
    auto store = OpenStore(false);
    ASSERT_TRUE(store);
    std::vector<std::string> seen;  // "money" as another reader sees it, at each commit
    // Reads the file through a connection of its own, so a hook called before the commit was
    // complete would record the old value.
    store->OnCommitted([&] { seen.push_back(OnDisk(file(), "money")); });

    // Each entry pairs a write with what "money" should read on disk right after it. Writes to
    // other keys leave it at "1", and it stays missing once deleted.
    const std::vector<std::pair<const char*, std::function<void()>>> writes = {
        {"1", [&] { store->SetInt("money", 1); }},
        {"1", [&] { store->SetFloat("volume", 0.5f); }},
        {"1", [&] { store->SetString("name", "Ann"); }},
        {"<missing>", [&] { store->DeleteKey("money"); }},
        {"<missing>", [&] { store->DeleteAll(); }},
    };
    for (const auto& [expected, write] : writes) {
        write();
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back(), expected);
    }
    EXPECT_EQ(seen.size(), writes.size());
    store->GetInt("money", 0);
    store->HasKey("name");
    store->Save();
    EXPECT_EQ(seen.size(), writes.size()) << "reads and an idle Save commit nothing";

    CaptureLog capture;
    WriteLockHolder holder(file());
    store->SetInt("money", 2);
    store->SetInt("money", 3);
    EXPECT_EQ(seen.size(), writes.size()) << "a change kept in memory is not on disk";
    holder.Release();
    store->Save();
    // The two refused writes share one key and so become one waiting change. Save() commits it
    // once, and the value 2 never appears on disk.
    ASSERT_EQ(seen.size(), writes.size() + 1);
    EXPECT_EQ(seen.back(), "3");
}

}  // namespace

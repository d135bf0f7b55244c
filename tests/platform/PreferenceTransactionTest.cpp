/*
 * Checks that preference writes grouped in a transaction land together or not at all, on the
 * in-memory and the SQLite backend alike. One helper sets a starting state, another changes four
 * keys at once, and two predicates recognise the permitted outcomes, so a half-written mix
 * satisfies neither. The SQLite stores run on a file system that can fail writes or end the
 * process at a chosen sync. Those switches are static calls, not settings of one store, so they
 * stay in force until turned off.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "StoreFileProbe.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "platform/SqliteFaultFileSystem.h"
#include "platform/SqlitePreferenceStore.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;
using Platform::CaptureLog;
using Platform::LogLevel;
using Platform::MemoryPreferenceStore;
using Platform::PreferenceStore;
using Platform::SqliteFaultFileSystem;
using Platform::SqlitePreferenceStore;
using ZoneControl::Testing::OnDisk;
using ZoneControl::Testing::WriteLockHolder;

namespace {

int CountLines(const CaptureLog& log, LogLevel level) {
    int count = 0;
    for (const auto& line : log.lines) {
        count += line.level == level ? 1 : 0;
    }
    return count;
}

// A purchase as the game makes it: the price, the item, and putting it on.
void Purchase(PreferenceStore& store) {
    // Prepare() leaves 100, so this stores 70, the amount Bought() expects.
    store.SetInt("money", store.GetInt("money", 0) - 30);
    store.SetInt("Theme2", 1);
    store.SetInt("themeID", 2);
    store.DeleteKey("offer");
}

// The store before the purchase: 100 coins and an offer.
void Prepare(PreferenceStore& store) {
    // Sets only these two keys. On a store that has already seen a purchase, DeleteAll() has to
    // come first, or "Theme2" and "themeID" would remain and AsBefore() would fail.
    store.SetInt("money", 100);
    store.SetString("offer", "open");
}

// Requires all four effects, the deletion included. One missing write makes it false, and
// AsBefore() is then false too because of the others.
bool Bought(const PreferenceStore& store) {
    return store.GetInt("money", -1) == 70 && store.GetInt("Theme2", 0) == 1 &&
           store.GetInt("themeID", 0) == 2 && !store.HasKey("offer");
}

bool AsBefore(const PreferenceStore& store) {
    return store.GetInt("money", -1) == 100 && !store.HasKey("Theme2") &&
           !store.HasKey("themeID") && store.GetString("offer", "") == "open";
}

// ---------------------------------------------------------------------------------------------
// What every backend's transactions do; for SQLite the file is opened again afterwards, so the
// outcome is shown on disk.

enum class Backend { Memory, Sqlite };

[[maybe_unused]] void PrintTo(Backend backend, std::ostream* os) {
    *os << (backend == Backend::Memory ? "Memory" : "Sqlite");
}

class PreferenceTransaction : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        Reopen();
        Prepare(store());
    }

    void Reopen() {
        if (GetParam() == Backend::Memory) {
            if (!store_) {
                store_ = std::make_unique<MemoryPreferenceStore>();
            }
            return;
        }
        store_.reset();
        SqlitePreferenceStore::WriteOptions options;
        // Without this name the store would use SQLite's ordinary file system, and FailCommits()
        // would have no effect on it.
        options.fileSystem = SqliteFaultFileSystem::Name();
        std::string error;
        store_ = SqlitePreferenceStore::Open(file(), options, &error);
        ASSERT_TRUE(store_) << error;
    }

    // Makes the next commits fail as on a full disk.
    void FailCommits(bool fail) {
        // The store's real type decides how a failure is produced: the memory store has a switch
        // of its own, while for SQLite the writes underneath are made to fail.
        if (auto* memory = dynamic_cast<MemoryPreferenceStore*>(store_.get())) {
            memory->FailCommits(fail);
        } else {
            SqliteFaultFileSystem::FailWrites(fail);
        }
    }

    fs::path file() const { return dir_.path() / "preferences.sqlite3"; }
    PreferenceStore& store() { return *store_; }

    ZoneControl::Testing::ScratchFolder dir_{"transaction"};
    std::unique_ptr<PreferenceStore> store_;
};

TEST_P(PreferenceTransaction, ACommittedChangeIsKeptWholeAndReadsItsOwnWrites) {
    PreferenceStore::Transaction transaction(store());
    Purchase(store());
    EXPECT_TRUE(Bought(store()));
    if (GetParam() == Backend::Sqlite) {
        // Read through another connection while the transaction is open: the store already sees
        // its own writes, but the file must still show the old 100.
        EXPECT_EQ(OnDisk(file(), "money"), "100") << "written before the commit";
    }
    EXPECT_TRUE(transaction.Commit());
    Reopen();
    EXPECT_TRUE(Bought(store()));
}

TEST_P(PreferenceTransaction, AChangeEndedWithoutCommitLeavesTheStoreAsItWas) {
    // Written before the transaction begins, so undoing the transaction must not take it away.
    store().SetInt("kept", 1);
    {
        PreferenceStore::Transaction transaction(store());
        Purchase(store());
        store().DeleteAll();
        // Save() inside a transaction must not commit it. The block then ends without Commit(),
        // which undoes the purchase and the DeleteAll() alike.
        store().Save();
    }
    EXPECT_TRUE(AsBefore(store()));
    EXPECT_EQ(store().GetInt("kept", 0), 1);
    Reopen();
    EXPECT_TRUE(AsBefore(store()));
}

TEST_P(PreferenceTransaction, AFailedCommitChangesNothingSaysSoOnceAndALaterOneWorks) {
    FailCommits(true);
    {
        CaptureLog log;
        EXPECT_FALSE(store().Transact([&] { Purchase(store()); }));
        EXPECT_TRUE(AsBefore(store()));
        // The memory backend reports the failure only through the return value; SQLite also logs
        // it, once for the whole change and not once per write.
        EXPECT_EQ(CountLines(log, LogLevel::Error), GetParam() == Backend::Sqlite ? 1 : 0);
    }
    // Lifted before the reopen, so the later transaction runs against a file that can be written
    // again.
    FailCommits(false);
    Reopen();
    EXPECT_TRUE(AsBefore(store()));
    EXPECT_TRUE(store().Transact([&] { Purchase(store()); }));
    Reopen();
    EXPECT_TRUE(Bought(store()));
}

TEST_P(PreferenceTransaction, NestedTransactionsJoinTheOutermost) {
    std::vector<bool> outcomes;
    {
        PreferenceStore::Transaction outer(store());
        store().SetInt("money", 70);
        // True here means only that the inner part joined without giving up. Nothing is on disk
        // yet, and the callback registered inside waits for the outer commit.
        EXPECT_TRUE(store().Transact([&] {
            store().SetInt("Theme2", 1);
            store().WhenTransactionEnds([&](bool kept) { outcomes.push_back(kept); });
        }));
        EXPECT_TRUE(outcomes.empty()) << "told before the outer commit";
        if (GetParam() == Backend::Sqlite) {
            EXPECT_EQ(OnDisk(file(), "Theme2"), "<missing>");
        }
        EXPECT_TRUE(outer.Commit());
    }
    EXPECT_EQ(outcomes, std::vector<bool>{true});

    // A joined part that gives up takes the whole with it.
    {
        PreferenceStore::Transaction outer(store());
        store().SetInt("money", 5);
        store().WhenTransactionEnds([&](bool kept) { outcomes.push_back(kept); });
        { PreferenceStore::Transaction inner(store()); }
        // The inner transaction ended without Commit(), so the outer one can no longer succeed.
        // The 5 is dropped, the callback gets false, and "money" stays at the 70 committed
        // earlier.
        EXPECT_FALSE(outer.Commit());
    }
    EXPECT_EQ(outcomes, (std::vector<bool>{true, false}));
    Reopen();
    EXPECT_EQ(store().GetInt("money", 0), 70);
    EXPECT_EQ(store().GetInt("Theme2", 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, PreferenceTransaction,
                         ::testing::Values(Backend::Memory, Backend::Sqlite));

// ---------------------------------------------------------------------------------------------
// SQLite only: durability, the lock, the commit hook and kills.

class SqliteTransaction : public ::testing::Test {
protected:
    // Runs even after a failed assertion, so an injected fault does not carry over into the next
    // test.
    void TearDown() override {
        SqliteFaultFileSystem::FailWrites(false);
        SqliteFaultFileSystem::ExitAtSync(0);
    }

    std::unique_ptr<SqlitePreferenceStore> Open() {
        SqlitePreferenceStore::WriteOptions options;
        options.fileSystem = SqliteFaultFileSystem::Name();
        options.retryInBackground = false;
        options.closeTimeoutMs = 0;
        return SqlitePreferenceStore::Open(file(), options);
    }

    fs::path file() const { return dir_.path() / "preferences.sqlite3"; }

    ZoneControl::Testing::ScratchFolder dir_{"transaction"};
};

// NOTE: a grouped change is never kept in memory for later, where a kill or a second write
// could find it half written: on a file locked past the short wait it fails whole.
TEST_F(SqliteTransaction, AFileLockedPastTheWaitFailsTheWholeChange) {
    auto store = Open();
    Prepare(*store);
    WriteLockHolder holder(file());
    {
        CaptureLog log;
        EXPECT_FALSE(store->Transact([&] { Purchase(*store); }));
        EXPECT_EQ(CountLines(log, LogLevel::Error), 1);
    }
    EXPECT_TRUE(AsBefore(*store));
    // Single setters on a locked file are kept for later; a grouped change is not. The Save()
    // after the release would write anything left over, and the file still shows the old state.
    EXPECT_EQ(store->PendingWrites(), 0u);
    holder.Release();
    store->Save();
    store.reset();
    EXPECT_EQ(OnDisk(file(), "Theme2"), "<missing>");
    EXPECT_EQ(OnDisk(file(), "money"), "100");
}

TEST_F(SqliteTransaction, TheCommitHookRunsOncePerCommittedChangeAndSettersStayDurableAlone) {
    auto store = Open();
    int commits = 0;
    store->OnCommitted([&] { ++commits; });
    // Six writes in one transaction give one call of the hook, while the lone setter below is a
    // commit of its own.
    EXPECT_TRUE(store->Transact([&] {
        Prepare(*store);
        Purchase(*store);
    }));
    EXPECT_EQ(commits, 1);
    store->SetInt("alone", 3);
    EXPECT_EQ(commits, 2);
    EXPECT_EQ(OnDisk(file(), "alone"), "3");
    SqliteFaultFileSystem::FailWrites(true);
    {
        CaptureLog log;
        EXPECT_FALSE(store->Transact([&] { store->SetInt("money", 1); }));
    }
    EXPECT_EQ(commits, 2);
}

// A process killed at any sync of a change finds, when started again, all of it or none.
TEST_F(SqliteTransaction, AKillAtAnySyncKeepsTheChangeWholeOrNotAtAll) {
    // The temporary store closes at the end of this statement. SQLite connections must not be
    // carried across a fork, so the parent has none open when the child starts.
    Prepare(*Open());
    bool finished = false;
    // Each round kills the child one sync later, until a child gets through the whole change. If
    // the change took three syncs, rounds 1 to 3 would be killed and round 4 would exit with 0.
    for (int sync = 1; !finished && sync < 20; ++sync) {
        // The child leaves through _exit(), which skips destructors and exit handlers, so it does
        // not tear down the scratch folder or the test run that belong to the parent.
        const pid_t child = ::fork();
        if (child == 0) {
            {
                Platform::CaptureLog quiet;
                auto store = Open();
                // Armed only once the store is open, so that the kill strikes during the change
                // and not during the opening.
                SqliteFaultFileSystem::ExitAtSync(sync);
                store->Transact([&] { Purchase(*store); });
            }
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        finished = WEXITSTATUS(status) == 0;
        // An exit status other than these two means the child stopped for some other reason, and
        // the round would prove nothing about the kill.
        ASSERT_TRUE(finished || WEXITSTATUS(status) == SqliteFaultFileSystem::kKilledAtSync);
        auto store = Open();
        EXPECT_TRUE(Bought(*store) || AsBefore(*store)) << "killed at sync " << sync;
        // A killed round may have ended with the purchase in place, so the store is emptied before
        // the starting state is written again.
        store->DeleteAll();
        Prepare(*store);
    }
    // Fails if the loop ran out after 19 rounds with each child killed, since later syncs would
    // then be untested.
    EXPECT_TRUE(finished);
}

}  // namespace

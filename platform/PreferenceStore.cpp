#include "platform/PreferenceStore.h"

#include <utility>

#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"

namespace Platform {
namespace {

std::unique_ptr<PreferenceStore>& CurrentSlot() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

}  // namespace

PreferenceStore& PreferenceStore::Current() {
    std::unique_ptr<PreferenceStore>& slot = CurrentSlot();
    if (!slot) {
        slot = std::make_unique<MemoryPreferenceStore>();
    }
    return *slot;
}

PreferenceStore::Transaction::Transaction(PreferenceStore& store) : store_(store) {
    store_.BeginTransaction();
}

PreferenceStore::Transaction::~Transaction() {
    if (!ended_) {
        store_.EndTransaction(false);
    }
}

bool PreferenceStore::Transaction::Commit() {
    if (ended_) {
        return false;
    }
    ended_ = true;
    return store_.EndTransaction(true);
}

bool PreferenceStore::MoveKey(std::string_view from, std::string_view to) {
    // A store that keeps typed values can move them through its getters: each kind is told
    // apart by asking with two different defaults.
    Transaction move(*this);
    if (GetString(from, "a") != "a" || GetString(from, "b") != "b") {
        SetString(to, GetString(from, ""));
    } else if (GetInt(from, 0) != 0 || GetInt(from, 1) != 1) {
        SetInt(to, GetInt(from, 0));
    } else if (!(GetFloat(from, 0.0f) == 0.0f) || GetFloat(from, 1.0f) != 1.0f) {
        SetFloat(to, GetFloat(from, 0.0f));  // a stored NaN equals neither default
    } else {
        return false;
    }
    DeleteKey(from);
    return move.Commit();
}

bool PreferenceStore::Transact(const std::function<void()>& change) {
    Transaction transaction(*this);
    change();
    return transaction.Commit();
}

void PreferenceStore::BeginTransaction() {
    if (depth_++ == 0) {
        doomed_ = false;
        OpenGroup();
    }
}

bool PreferenceStore::EndTransaction(bool commit) {
    if (depth_ == 0) {
        Log::Error("PreferenceStore: a transaction was ended that was never begun");
        return false;
    }
    doomed_ = doomed_ || !commit;
    if (--depth_ > 0) {
        return !doomed_;
    }
    bool committed = false;
    if (doomed_) {
        RollbackGroup();
    } else {
        committed = CommitGroup();
    }
    // Taken first: a follower may open a transaction of its own.
    std::vector<std::function<void(bool)>> followers = std::exchange(whenEnds_, {});
    for (const std::function<void(bool)>& follower : followers) {
        follower(committed);
    }
    return committed;
}

void PreferenceStore::WhenTransactionEnds(std::function<void(bool committed)> done) {
    if (!done) {
        return;
    }
    if (depth_ == 0) {
        done(true);
        return;
    }
    whenEnds_.push_back(std::move(done));
}

void PreferenceStore::SetCurrent(std::unique_ptr<PreferenceStore> store) {
    CurrentSlot() = std::move(store);
}

}  // namespace Platform

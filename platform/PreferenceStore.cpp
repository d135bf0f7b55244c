/*
 * Implements the parts of the store that do not depend on a backend: nested transactions, finding
 * a value's kind through the getters, moving a key, and the one current store. BeginTransaction
 * and EndTransaction count nesting in depth_, and the backend's OpenGroup, CommitGroup and
 * RollbackGroup run only at the outermost pair. Transact and MoveKey work through the Transaction
 * scope, so they join a transaction that is already open.
 */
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
    // Set before the store is called, so the destructor does not end the same transaction twice
    // and a second Commit gives false.
    ended_ = true;
    return store_.EndTransaction(true);
}

PreferenceStore::Kind PreferenceStore::KindOf(std::string_view key) const {
    if (!HasKey(key)) {
        return Kind::Missing;
    }
    // One probe would miss a value equal to its default. A stored "a" passes the first test, but
    // asked with "b" it still gives "a", so it is a string.
    if (GetString(key, "a") != "a" || GetString(key, "b") != "b") {
        return Kind::String;
    }
    if (GetInt(key, 0) != 0 || GetInt(key, 1) != 1) {
        return Kind::Int;
    }
    // A stored NaN equals neither default.
    if (!(GetFloat(key, 0.0f) == 0.0f) || GetFloat(key, 1.0f) != 1.0f) {
        return Kind::Float;
    }
    return Kind::Unreadable;
}

bool PreferenceStore::MoveKey(std::string_view from, std::string_view to) {
    // A store that keeps typed values moves them through its getters.
    Transaction move(*this);
    switch (KindOf(from)) {
        case Kind::String:
            SetString(to, GetString(from, ""));
            break;
        case Kind::Int:
            SetInt(to, GetInt(from, 0));
            break;
        case Kind::Float:
            SetFloat(to, GetFloat(from, 0.0f));
            break;
        case Kind::Missing:
        case Kind::Unreadable:
            // Leaving without Commit makes the destructor roll back, which dooms an outer
            // transaction if this one had joined it.
            return false;
    }
    DeleteKey(from);
    return move.Commit();
}

bool PreferenceStore::Transact(const std::function<void()>& change) {
    Transaction transaction(*this);
    // If the change throws, unwinding destroys the scope and the writes are rolled back.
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
    // Once set, the flag holds until the next outermost begin: an inner rollback followed by an
    // outer commit still ends in RollbackGroup.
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

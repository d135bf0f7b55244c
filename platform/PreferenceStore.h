#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The persistent key-value store of everything that outlives a run of the game.
//
// Each key holds one value of one kind: a 32-bit integer, a 32-bit float or a string. Keys are
// case-sensitive and form one flat space. Setting a value of another kind replaces the old
// value and its kind.
//
// NOTE: a getter returns the caller's default when the key is missing *or* holds a value of
// another kind (GetInt of a key holding a string gives the default); there is no conversion
// between kinds. HasKey is true whatever the kind. Getters never create keys.
//
// Save makes every earlier change durable. A backend may already be durable after each
// setter; Save is then cheap, but callers still call it.
// NOTE: a backend never makes its caller wait long for a file another process holds locked:
// it keeps the change in memory (reads see it at once) and writes it when the lock goes.
//
// A change made of several values (a payment and what it buys) is made in a transaction, so
// that it is kept whole or not at all: writes made while one is open join it, reads see them,
// and nothing of them reaches the file until the outermost transaction ends. A transaction
// opened while another is open joins it; only the outermost end commits, and a joined one that
// ends without committing dooms the whole. A failed commit leaves the store as it was before
// the transaction began.
class PreferenceStore {
public:
    // Opens a transaction on a store (by default the current one) for the scope's lifetime;
    // it rolls back when the scope ends without Commit.
    class Transaction {
    public:
        explicit Transaction(PreferenceStore& store = Current());
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        // Ends the scope's part of the transaction. True when the writes are kept: committed
        // durably, or (for a joined transaction) still on their way to the outer commit.
        bool Commit();

    private:
        PreferenceStore& store_;
        bool ended_ = false;
    };

    virtual ~PreferenceStore() = default;

    // Runs `change` inside a transaction and commits it; true when it was kept.
    bool Transact(const std::function<void()>& change);

    virtual void BeginTransaction();
    // Ends the innermost open transaction, committing (`commit`) or rolling back. The
    // outermost end commits everything or nothing and gives whether it was kept; a joined one
    // gives whether the whole is still on its way to be kept.
    virtual bool EndTransaction(bool commit);
    virtual bool InTransaction() const { return depth_ > 0; }
    // Calls `done` with the outcome when the outermost open transaction ends, or at once
    // (with true) when none is open. For parts that must follow a commit they joined.
    virtual void WhenTransactionEnds(std::function<void(bool committed)> done);

    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;

    virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;

    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    // What a key holds, told apart through the getters: each gives its default for a value of
    // another kind, so a value is of a kind when two defaults do not both come back. Unreadable
    // is a row no getter reads back (raw bytes written by hand, for instance).
    enum class Kind { Missing, Int, Float, String, Unreadable };
    Kind KindOf(std::string_view key) const;

    // Moves the value of `from` to `to` as it is stored, whatever its kind, replacing what `to`
    // held; `from` is gone afterwards. False (and nothing changed) when `from` holds nothing or
    // a value this store cannot carry over. Durable when it returns, as a setter is.
    virtual bool MoveKey(std::string_view from, std::string_view to);
    virtual void DeleteAll() = 0;

    virtual void Save() = 0;

    // The store the game reads and writes. Until SetCurrent is called (or after it is called
    // with null) this is an in-memory store that lasts as long as the program.
    // NOTE: SetCurrent destroys the previous store; references obtained from Current() before
    // the call dangle afterwards.
    static PreferenceStore& Current();
    static void SetCurrent(std::unique_ptr<PreferenceStore> store);

protected:
    // The backend's side of the outermost transaction: keep every write from here on apart,
    // then write them all in one durable commit (false when it failed and nothing was kept),
    // or drop them. Every setter, DeleteKey, DeleteAll and Save in between joins the group.
    virtual void OpenGroup() = 0;
    virtual bool CommitGroup() = 0;
    virtual void RollbackGroup() = 0;

private:
    int depth_ = 0;
    bool doomed_ = false;
    std::vector<std::function<void(bool)>> whenEnds_;
};

}  // namespace Platform

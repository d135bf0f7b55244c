#pragma once

#include <functional>
#include <utility>

#include "platform/PreferenceStore.h"

namespace ZoneControl::Scenes {

// Makes a store owned elsewhere the current one: every call goes to `target`, which must
// outlive this object. The game's stored data is reached only through
// PreferenceStore::Current(), so this is how a scene is given the store it runs on.
class BorrowedPreferenceStore : public Platform::PreferenceStore {
public:
    explicit BorrowedPreferenceStore(Platform::PreferenceStore& target) : target_(target) {}

    Platform::PreferenceStore& target() const { return target_; }

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override {
        return target_.GetInt(key, defaultValue);
    }
    void SetInt(std::string_view key, std::int32_t value) override { target_.SetInt(key, value); }
    float GetFloat(std::string_view key, float defaultValue) const override {
        return target_.GetFloat(key, defaultValue);
    }
    void SetFloat(std::string_view key, float value) override { target_.SetFloat(key, value); }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override {
        return target_.GetString(key, defaultValue);
    }
    void SetString(std::string_view key, std::string_view value) override {
        target_.SetString(key, value);
    }
    bool HasKey(std::string_view key) const override { return target_.HasKey(key); }
    void DeleteKey(std::string_view key) override { target_.DeleteKey(key); }
    void DeleteAll() override { target_.DeleteAll(); }
    bool MoveKey(std::string_view from, std::string_view to) override {
        return target_.MoveKey(from, to);
    }
    void Save() override { target_.Save(); }

    // A transaction is the target's: the writes it groups go there.
    void BeginTransaction() override { target_.BeginTransaction(); }
    bool EndTransaction(bool commit) override { return target_.EndTransaction(commit); }
    bool InTransaction() const override { return target_.InTransaction(); }
    void WhenTransactionEnds(std::function<void(bool committed)> done) override {
        target_.WhenTransactionEnds(std::move(done));
    }

    // Makes `store` current unless it is current already (itself, or borrowed).
    // NOTE: this replaces (and destroys) the store that was current before.
    static void MakeCurrent(Platform::PreferenceStore& store);

protected:
    // Never reached: every transaction call above goes to the target.
    void OpenGroup() override {}
    bool CommitGroup() override { return false; }
    void RollbackGroup() override {}

private:
    Platform::PreferenceStore& target_;
};

}  // namespace ZoneControl::Scenes

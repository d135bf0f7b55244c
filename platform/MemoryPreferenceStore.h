#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/PreferenceStore.h"

namespace Platform {

// A preference store that lives in memory only: for tests, and for a run whose store file
// cannot be created. Save persists nothing; it is counted so tests can check that callers
// save after writing. A transaction keeps a copy of the values to go back to; tests can make
// its commit fail, as a full disk would.
class MemoryPreferenceStore : public PreferenceStore {
public:
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;
    void SetInt(std::string_view key, std::int32_t value) override;

    float GetFloat(std::string_view key, float defaultValue) const override;
    void SetFloat(std::string_view key, float value) override;

    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    void Save() override;

    // How many times Save was called.
    int SaveCount() const { return saveCount_; }
    // True when a change was made after the last Save (or ever, if Save was never called).
    bool HasUnsavedChanges() const { return unsavedChanges_; }
    std::size_t KeyCount() const { return values_.size(); }

    // While set, every transaction's commit fails and rolls back.
    void FailCommits(bool fail) { failCommits_ = fail; }
    // How many transactions committed.
    int CommitCount() const { return commitCount_; }

protected:
    void OpenGroup() override;
    bool CommitGroup() override;
    void RollbackGroup() override;

private:
    using Value = std::variant<std::int32_t, float, std::string>;

    template <class T>
    const T* Find(std::string_view key) const;
    void Put(std::string_view key, Value value);

    std::map<std::string, Value, std::less<>> values_;
    int saveCount_ = 0;
    bool unsavedChanges_ = false;
    // The values as they were when the open transaction began.
    std::map<std::string, Value, std::less<>> before_;
    bool unsavedBefore_ = false;
    bool failCommits_ = false;
    int commitCount_ = 0;
};

}  // namespace Platform

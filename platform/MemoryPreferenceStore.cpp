/*
 * Keeps typed preference values in a map, with reads going through Find and writes through Put.
 * Changes raise an unsaved flag that Save lowers. A group works by snapshot: OpenGroup copies the
 * map and the flag, and RollbackGroup puts both back.
 */
#include "platform/MemoryPreferenceStore.h"

namespace Platform {

// Gives null both for a missing key and for a value of another type, so GetInt on a key stored as
// a float returns the default.
template <class T>
const T* MemoryPreferenceStore::Find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

// Replaces the old value whatever its type, and raises the flag even if the value is the same.
void MemoryPreferenceStore::Put(std::string_view key, Value value) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    unsavedChanges_ = true;
}

std::int32_t MemoryPreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const std::int32_t* value = Find<std::int32_t>(key);
    return value ? *value : defaultValue;
}

void MemoryPreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    Put(key, value);
}

float MemoryPreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

void MemoryPreferenceStore::SetFloat(std::string_view key, float value) {
    Put(key, value);
}

std::string MemoryPreferenceStore::GetString(std::string_view key,
                                             std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

bool MemoryPreferenceStore::HasKey(std::string_view key) const {
    return values_.contains(key);
}

// Deleting an absent key is no change, so the flag stays as it was.
void MemoryPreferenceStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        values_.erase(it);
        unsavedChanges_ = true;
    }
}

void MemoryPreferenceStore::DeleteAll() {
    values_.clear();
    unsavedChanges_ = true;
}

void MemoryPreferenceStore::Save() {
    ++saveCount_;
    unsavedChanges_ = false;
}

void MemoryPreferenceStore::OpenGroup() {
    before_ = values_;
    unsavedBefore_ = unsavedChanges_;
}

bool MemoryPreferenceStore::CommitGroup() {
    // A forced failure restores the snapshot before returning false, and the commit is not
    // counted.
    if (failCommits_) {
        RollbackGroup();
        return false;
    }
    before_.clear();
    ++commitCount_;
    return true;
}

void MemoryPreferenceStore::RollbackGroup() {
    values_ = std::move(before_);
    // A moved-from map has unspecified contents, so it is emptied explicitly.
    before_.clear();
    unsavedChanges_ = unsavedBefore_;
}

}  // namespace Platform

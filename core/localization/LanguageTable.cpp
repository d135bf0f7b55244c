/*
 * Keeps the texts in a vector for order and a hash index from key to position for lookup; Add must
 * extend both together.
 */
#include "core/localization/LanguageTable.h"

namespace Orvel::Core::LocalizationSystem {

bool LanguageTable::Add(std::string key, std::string text) {
    if (index_.find(std::string_view(key)) != index_.end()) {
        return false;
    }
    // The size before the push is the new entry's position: 0 for the first pair. The key is
    // copied here because the next line moves it.
    index_.emplace(key, entries_.size());
    entries_.push_back({std::move(key), std::move(text)});
    return true;
}

const std::string* LanguageTable::Find(std::string_view key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : &entries_[found->second].text;
}

std::vector<std::string> LanguageTable::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const Entry& entry : entries_) {
        keys.push_back(entry.key);
    }
    return keys;
}

}  // namespace Orvel::Core::LocalizationSystem

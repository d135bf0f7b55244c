#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Orvel::Core::LocalizationSystem {

// One language's texts: key to text, keys compared exactly, kept in the order they were added.
class LanguageTable {
public:
    struct Entry {
        std::string key;
        std::string text;

        bool operator==(const Entry&) const = default;
    };

    // Adds the pair unless the key is present already; false (and nothing changed) if it is.
    bool Add(std::string key, std::string text);

    // The text of `key`, or null. The pointer stays valid until the next Add.
    const std::string* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<std::string> Keys() const;
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    bool operator==(const LanguageTable& other) const { return entries_ == other.entries_; }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };

    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_;
};

}  // namespace Orvel::Core::LocalizationSystem

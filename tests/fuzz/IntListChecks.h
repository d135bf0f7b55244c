#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/PlayerData.h"
#include "fuzz/FuzzSupport.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"

namespace ZoneControl::Fuzz {

// The first byte picks the separator, the rest is the stored text. Whatever the text, reading
// it gives a list, with at most one warning; a list read back from its own encoding, or
// written with SetListInt, reads back equal.
inline std::string IntListFault(std::string_view input) {
    using Orvel::Core::PlayerData;
    if (input.empty()) {
        return {};
    }
    const char separator = input.front();
    const std::string_view stored = input.substr(1);
    if (separator >= '0' && separator <= '9') {
        return {};  // a digit separator cannot encode a list
    }
    Platform::PreferenceStore::SetCurrent(std::make_unique<Platform::MemoryPreferenceStore>());
    struct Reset {
        ~Reset() { Platform::PreferenceStore::SetCurrent(nullptr); }
    } reset;
    Platform::CaptureLog log;

    Platform::PreferenceStore::Current().SetString("list", stored);
    const std::vector<int> read = PlayerData::GetListInt("list", "7", separator);
    if (CountLines(log, Platform::LogLevel::Warning) > 1) {
        return "more than one line for one damaged list";
    }
    if (log.lines.empty() && !read.empty()) {
        // Accepted as it is: its own encoding must give the same list. (The empty list's
        // encoding is the empty string, which stores as no list; SetListInt covers it below.)
        const std::string encoded = PlayerData::GetStringByListInt(read, separator);
        Platform::PreferenceStore::Current().SetString("again", encoded);
        if (PlayerData::GetListInt("again", "7", separator) != read) {
            return "the encoding of an accepted list reads back different: " + encoded;
        }
    } else if (!log.lines.empty() && read != std::vector<int>{7}) {
        return "a damaged list did not give the default";
    }

    // The list as written by SetListInt comes back equal, and so does the list one shorter,
    // which reaches the empty list.
    std::vector<int> shorter = read;
    if (!shorter.empty()) {
        shorter.pop_back();
    }
    for (const std::vector<int>& list : {read, shorter}) {
        PlayerData::SetListInt("written", list, separator);
        if (PlayerData::GetListInt("written", "7", separator) != list) {
            return "a list written by SetListInt reads back different: \"" +
                   PlayerData::GetStringByListInt(list, separator) + "\"";
        }
    }
    return {};
}

}  // namespace ZoneControl::Fuzz

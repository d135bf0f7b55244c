#pragma once

#include <algorithm>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "scenes/RecordsBook.h"

namespace ZoneControl::Fuzz {

// Whatever the stored text, the records read with at most one complaint and no count below
// zero, totals included; a match counted into them is stored as a list that reads back
// without a complaint to the same records with that one match added.
inline std::string RecordsFault(std::string_view text) {
    using Scenes::RecordsBook;
    Platform::PreferenceStore::SetCurrent(std::make_unique<Platform::MemoryPreferenceStore>());
    struct Reset {
        ~Reset() { Platform::PreferenceStore::SetCurrent(nullptr); }
    } reset;
    Platform::PreferenceStore::Current().SetString(RecordsBook::kStoreKey, text);

    Platform::CaptureLog log;
    const RecordsBook first = RecordsBook::Load();
    if (CountLines(log, Platform::LogLevel::Warning) > 1) {
        return "more than one line for one records text";
    }
    for (int size : RecordsBook::kBoardSizes) {
        for (int players : RecordsBook::kPlayerCounts) {
            if (first.Played(size, players) < 0 || first.Won(size, players) < 0) {
                return "a count below zero";
            }
        }
    }
    if (first.TotalPlayed() < 0 || first.TotalWon() < 0 || first.LongestMatch() < 0) {
        return "a total below zero";
    }

    // The counted match varies with the input, so every cell and both outcomes get their turn.
    const RecordsBook::Match match{
        RecordsBook::kBoardSizes[text.size() % std::size(RecordsBook::kBoardSizes)],
        RecordsBook::kPlayerCounts[text.size() % std::size(RecordsBook::kPlayerCounts)],
        text.size() / 12 % 2 == 0, static_cast<int>(1 + text.size() % 600)};
    RecordsBook::Add(match, 10);
    log.Clear();
    const RecordsBook second = RecordsBook::Load();
    if (CountLines(log, Platform::LogLevel::Warning) != 0) {
        return "the stored list of counted records is refused: " +
               Platform::PreferenceStore::Current().GetString(RecordsBook::kStoreKey, "");
    }
    const auto plusOne = [](int count) {
        return count == std::numeric_limits<int>::max() ? count : count + 1;
    };
    for (int size : RecordsBook::kBoardSizes) {
        for (int players : RecordsBook::kPlayerCounts) {
            const bool counted = size == match.boardSize && players == match.players;
            const int played = first.Played(size, players);
            const int won = first.Won(size, players);
            if (second.Played(size, players) != (counted ? plusOne(played) : played)) {
                return "a played count reads back wrong";
            }
            if (second.Won(size, players) != (counted && match.won ? plusOne(won) : won)) {
                return "a won count reads back wrong";
            }
        }
    }
    if (second.LongestMatch() != std::max(first.LongestMatch(), match.turns)) {
        return "the longest match reads back wrong";
    }
    return {};
}

}  // namespace ZoneControl::Fuzz

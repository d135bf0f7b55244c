/*
 * Reads, updates and totals the match counts held as one JSON text in the player's store. A
 * finished match goes through `Add`, which loads the stored book, raises its counts in memory and
 * writes the whole list back, then updates the separately saved progress. Readers load a book of
 * their own, so one loaded before an `Add` keeps its old numbers. A key with no entry counts as 0.
 */
#include "scenes/RecordsBook.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/GameProgress.h"
#include "core/PlayerData.h"
#include "platform/Log.h"
#include "platform/LogQuote.h"
#include "platform/PreferenceStore.h"

namespace ZoneControl::Scenes {

using Orvel::Core::PlayerData;

namespace {

// Builds the key of one table cell: "won" for a board of 20 and 3 players gives "won.20.3". Stored
// records are found by this exact form, so changing it would orphan them.
std::string Cell(const char* what, int boardSize, int players) {
    return std::string(what) + "." + std::to_string(boardSize) + "." + std::to_string(players);
}

constexpr const char* kLongest = "longestMatch";

}  // namespace

RecordsBook RecordsBook::Load() {
    RecordsBook book;
    const std::string text = PlayerData::GetString(kStoreKey, "");
    // Empty here can mean a missing key, an empty text or a value of another kind. The second
    // read, with "-" as its default, tells them apart: a stored empty text comes back empty and
    // draws no warning.
    if (text.empty()) {
        // A value of another kind reads as no text; it is dropped as damaged text is, not
        // silently.
        if (Platform::PreferenceStore::Current().HasKey(kStoreKey) &&
            PlayerData::GetString(kStoreKey, "-") == "-") {
            Platform::Log::Warning("RecordsBook: stored " + std::string(kStoreKey) +
                                   " is not text; the records start afresh");
        }
        return book;
    }
    // With exceptions turned off, malformed text gives a discarded value, which is not an array
    // and so counts as damaged.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    bool damaged = !parsed.is_array();
    if (!damaged) {
        for (const nlohmann::json& item : parsed) {
            // An item that is not an object gets the end iterator for both lookups, so the first
            // test below stops before anything is dereferenced.
            const auto value = item.is_object() ? item.find("value") : item.end();
            const auto key = item.is_object() ? item.find("key") : item.end();
            if (key == item.end() || !key->is_string() || value == item.end() ||
                !value->is_number_integer() || *value < 0 ||
                *value > std::numeric_limits<int>::max()) {
                damaged = true;
                break;
            }
            book.entries_.push_back(item.get<Entry>());
        }
    }
    if (damaged) {
        Platform::Log::Warning("RecordsBook: stored " + std::string(kStoreKey) + " '" +
                               Platform::LogQuote(text) + "' is damaged; the records start afresh");
        // One bad entry drops the good ones read before it too, so a book is never half loaded.
        book.entries_.clear();
    }
    return book;
}

void RecordsBook::Add(const Match& match, int score) {
    RecordsBook book = Load();
    book.Raise(Cell("played", match.boardSize, match.players), 1);
    if (match.won) {
        book.Raise(Cell("won", match.boardSize, match.players), 1);
    }
    if (match.turns > book.LongestMatch()) {
        // `Raise` adds, so it gets only the difference: with 40 stored and a match of 55 turns it
        // adds 15.
        book.Raise(kLongest, match.turns - book.LongestMatch());
    }
    book.Save();

    // The saved progress keeps the best score of the one level and every point as experience.
    Orvel::Core::GameProgress progress = Orvel::Core::GameProgress::LoadFromDisk();
    progress.SetLevelProgress(0, score, match.won ? 1 : 0);
    progress.AddPilotExperience(score);
    progress.SaveToDisk();
}

int RecordsBook::Played(int boardSize, int players) const {
    return Value(Cell("played", boardSize, players));
}

int RecordsBook::Won(int boardSize, int players) const {
    return Value(Cell("won", boardSize, players));
}

namespace {

// Stored counts may each be as large as an int holds; their sum stops at that bound.
int AddCapped(int total, int count) {
    // Compares against the room left, since adding first could overflow. This relies on counts
    // being 0 or more, which `Load` ensures.
    return count > std::numeric_limits<int>::max() - total ? std::numeric_limits<int>::max()
                                                           : total + count;
}

}  // namespace

// Sums the listed sizes and player counts only; a match on another board is stored but not
// totalled.
int RecordsBook::TotalPlayed() const {
    int total = 0;
    for (int size : kBoardSizes) {
        for (int players : kPlayerCounts) {
            total = AddCapped(total, Played(size, players));
        }
    }
    return total;
}

int RecordsBook::TotalWon() const {
    int total = 0;
    for (int size : kBoardSizes) {
        for (int players : kPlayerCounts) {
            total = AddCapped(total, Won(size, players));
        }
    }
    return total;
}

int RecordsBook::LongestMatch() const {
    return Value(kLongest);
}

int RecordsBook::Value(const std::string& key) const {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&key](const Entry& entry) { return entry.key == key; });
    return found == entries_.end() ? 0 : found->value;
}

void RecordsBook::Raise(const std::string& key, int by) {
    auto found = std::find_if(entries_.begin(), entries_.end(),
                              [&key](const Entry& entry) { return entry.key == key; });
    if (found == entries_.end()) {
        entries_.push_back(Entry{key, 0});
        // Adding an entry can move the vector's storage, so the iterator is taken afresh.
        found = entries_.end() - 1;
    }
    // Counts stop at the largest int rather than wrap round.
    found->value = by > std::numeric_limits<int>::max() - found->value
                       ? std::numeric_limits<int>::max()
                       : found->value + by;
}

void RecordsBook::Save() const {
    nlohmann::json list = nlohmann::json::array();
    for (const Entry& entry : entries_) {
        list.push_back(entry);
    }
    PlayerData::SetString(kStoreKey, list.dump());
}

}  // namespace ZoneControl::Scenes

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/GameStatistic.h"
#include "core/PlayerData.h"

namespace ZoneControl::Scenes {

// The player's match records kept in the store: matches played and won per board size and
// player count, and the longest match in turns. Stored as a JSON list of key-value entries
// under one key; the best and last score are the core game manager's, the points total the
// saved progress's.
class RecordsBook {
public:
    static constexpr std::string_view kStoreKey = Orvel::Core::PlayerData::Keys::matchRecords;
    // What the records screen lists.
    static constexpr int kBoardSizes[] = {15, 20, 25, 30};
    static constexpr int kPlayerCounts[] = {2, 3, 4};

    // One finished match that a human played.
    struct Match {
        int boardSize = 0;  // cells on a side
        int players = 0;    // taking part, humans and bots
        bool won = false;   // a human ranked first, alone
        int turns = 0;      // every player's turns together
    };

    // The stored records. NOTE: text that is not a list of entries with whole numbers of 0 or
    // more reads as no records at all, with one warning.
    static RecordsBook Load();
    // Counts `match` into the stored records, the saved progress included.
    static void Add(const Match& match, int score);

    int Played(int boardSize, int players) const;
    int Won(int boardSize, int players) const;
    int TotalPlayed() const;
    int TotalWon() const;
    int LongestMatch() const;

private:
    using Entry = Orvel::Core::GameStatistic::StatisticData::KeyValue;

    int Value(const std::string& key) const;
    void Raise(const std::string& key, int by);
    void Save() const;

    std::vector<Entry> entries_;
};

}  // namespace ZoneControl::Scenes

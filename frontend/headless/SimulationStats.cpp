/*
 * Turns the 64-bit sums of a finished tally into the int and double figures of a report, then
 * writes them as text or JSON. Control starts in one of the two From overloads; the one taking a
 * list of results folds them into a tally and hands over to the other, so both share one set of
 * formulas. ToText and ToJson only read the finished figures and the setup copied beside them.
 * Whether the level figures appear is decided in all three places by whether setup.levels is
 * empty.
 */
#include "frontend/headless/SimulationStats.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <sstream>

namespace ZoneControl::Frontend::Headless {
namespace {

// Copies field by field because the tally's Spread and the report's Spread are separate types; the
// initialiser relies on the order mean, median, min, max.
SimulationStats::Spread SpreadOf(const ValueCounts& values) {
    const ValueCounts::Spread spread = values.spread();
    return {spread.mean, spread.median, spread.min, spread.max};
}

// The report's counts are ints; a sum past that range shows as its largest value.
int Count(std::int64_t value) {
    // The clamp runs in 64 bits before the cast, so with a 32-bit int a sum of 3000000000 shows as
    // 2147483647 instead of wrapping round.
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// N is deduced from the argument, so this serves both the arrays by slot and the shorter ones by
// level.
template <std::size_t N>
std::array<int, N> Counts(const std::array<std::int64_t, N>& values) {
    std::array<int, N> counts{};
    for (std::size_t at = 0; at < N; ++at) {
        counts[at] = Count(values[at]);
    }
    return counts;
}

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Percent(int part, int whole) {
    // Multiplying by 100.0 first keeps the division out of whole numbers: 1 of 3 gives "33.3%".
    // With no matches to divide by, the text is a dash.
    return whole > 0 ? Fixed(100.0 * part / whole, 1) + "%" : "-";
}

// Rounded so that the JSON of equal runs is byte for byte equal.
double Round(double value) {
    // Keeps four decimals, halves going away from zero. The cast cuts towards zero, so the half
    // added must have the value's sign: 2.34567 becomes 23457.2, then 23457, then 2.3457, while
    // -0.00016 becomes -2.1, then -2, then -0.0002.
    return static_cast<double>(static_cast<long long>(value * 10000.0 + (value < 0 ? -0.5 : 0.5))) /
           10000.0;
}

nlohmann::json SpreadJson(const SimulationStats::Spread& spread) {
    return {{"mean", Round(spread.mean)},
            {"median", Round(spread.median)},
            {"min", spread.min},
            {"max", spread.max}};
}

}  // namespace

SimulationStats SimulationStats::From(const MatchSetup& setup, std::uint64_t seed,
                                      const SimulationTally& tally) {
    SimulationStats stats;
    stats.setup = setup;
    stats.seed = seed;
    stats.matches = Count(tally.matches);
    stats.unfinished = Count(tally.unfinished);
    stats.sharedFirst = Count(tally.sharedFirst);
    stats.logProblems = Count(tally.logProblems);
    stats.winsBySeat = Counts(tally.winsBySeat);
    stats.winsByCorner = Counts(tally.winsByCorner);
    stats.lossesBySeat = Counts(tally.lossesBySeat);
    stats.turns = SpreadOf(tally.turns);
    stats.winnerScore = SpreadOf(tally.winnerScores);
    stats.skipsBySeat = Counts(tally.skipsBySeat);
    // Summed from the 64-bit counts and clamped once at the end, so the total does not depend on
    // the clamped figures by seat.
    std::int64_t skips = 0;
    for (std::int64_t seatSkips : tally.skipsBySeat) {
        skips += seatSkips;
    }
    stats.skips = Count(skips);
    // Without listed levels both arrays stay zero, whatever the tally holds.
    if (!setup.levels.empty()) {
        stats.winsByLevel = Counts(tally.winsByLevel);
        stats.seatsByLevel = Counts(tally.seatsByLevel);
    }
    // An empty run keeps the zero defaults instead of dividing by zero. The divisor is every match
    // added, unfinished ones too, whereas winnerScore covers only the matches that had a valid
    // winner.
    if (tally.matches > 0) {
        for (std::size_t seat = 0; seat < tally.scoreBySeat.size(); ++seat) {
            stats.meanScoreBySeat[seat] =
                static_cast<double>(tally.scoreBySeat[seat]) / static_cast<double>(tally.matches);
        }
        stats.meanCoverage = tally.MeanCoverage();
    }
    return stats;
}

SimulationStats SimulationStats::From(const MatchSetup& setup, std::uint64_t seed,
                                      const std::vector<MatchResult>& results) {
    SimulationTally tally;
    for (const MatchResult& result : results) {
        tally.Add(result);
    }
    return From(setup, seed, tally);
}

// Seats and levels are indexed from 0 but seats print from 1. The player count must not exceed
// MatchResult::kSlots, since it bounds the loops over arrays of that size.
std::string SimulationStats::ToText() const {
    std::ostringstream out;
    const int players = setup.players;
    out << matches << " matches of " << players << " bots on a " << setup.size << " x "
        << setup.size << " board";
    if (!setup.rules.empty()) {
        out << ", rules:";
        for (const std::string& rule : setup.rules) {
            out << ' ' << rule;
        }
    }
    out << ", seed " << seed << "\n";
    if (unfinished > 0) {
        out << "  " << unfinished << " stopped unfinished after " << setup.maxTurns << " turns\n";
    }
    out << "\nWins by seat (turn order):\n";
    for (int seat = 0; seat < players; ++seat) {
        const auto at = static_cast<std::size_t>(seat);
        out << "  seat " << seat + 1 << ": " << winsBySeat[at] << " ("
            << Percent(winsBySeat[at], matches) << ")\n";
    }
    if (!setup.levels.empty()) {
        // A level's seats a match: how many bots of it took part in each match.
        out << "Wins by level (seats turned round between matches):\n";
        for (int level = 0; level < kLevels; ++level) {
            const auto at = static_cast<std::size_t>(level);
            // A level that held no seat in the run gets no line, rather than one with zero bots
            // and zero wins.
            if (seatsByLevel[at] == 0) {
                continue;
            }
            // The seats are summed over the run, so dividing by the matches gives the bots per
            // match: 20 seats in 10 matches print as "2 bots", 15 seats as "1.50 bots". The
            // percentage further on is the share of matches won by the level's bots taken
            // together.
            const double perMatch =
                matches > 0 ? static_cast<double>(seatsByLevel[at]) / matches : 0;
            out << "  " << Model::BotLevelName(static_cast<Model::BotLevel>(level)) << " ("
                << Fixed(perMatch, perMatch == static_cast<int>(perMatch) ? 0 : 2)
                << (perMatch == 1.0 ? " bot" : " bots") << "): " << winsByLevel[at] << " ("
                << Percent(winsByLevel[at], matches) << ")\n";
        }
    }
    out << "Wins by starting corner:\n";
    // Indexed by corner number, so the order of the names must follow that numbering, and there
    // must be a name for each of the kSlots corners.
    static constexpr const char* kCorners[] = {"lower left", "upper left", "upper right",
                                               "lower right"};
    for (int corner = 0; corner < MatchResult::kSlots; ++corner) {
        const auto at = static_cast<std::size_t>(corner);
        out << "  " << kCorners[at] << ": " << winsByCorner[at] << " ("
            << Percent(winsByCorner[at], matches) << ")\n";
    }
    if (sharedFirst > 0) {
        out << "  first place shared (same score and lives) in " << sharedFirst << " matches\n";
    }
    out << "Match length in turns: mean " << Fixed(turns.mean, 1) << ", median "
        << Fixed(turns.median, 1) << ", min " << turns.min << ", max " << turns.max << "\n";
    out << "Scores:\n";
    out << "  winner: mean " << Fixed(winnerScore.mean, 1) << ", median "
        << Fixed(winnerScore.median, 1) << ", min " << winnerScore.min << ", max "
        << winnerScore.max << "\n";
    for (int seat = 0; seat < players; ++seat) {
        out << "  seat " << seat + 1 << ": mean "
            << Fixed(meanScoreBySeat[static_cast<std::size_t>(seat)], 1) << "\n";
    }
    // Coverage is held as a fraction, so 0.875 prints as 87.5%.
    out << "  board owned at the end: " << Fixed(100.0 * meanCoverage, 1) << "% on average\n";
    out << "Skips (a life each): " << skips << " in all, "
        << Fixed(matches > 0 ? static_cast<double>(skips) / matches : 0.0, 2) << " a match\n";
    for (int seat = 0; seat < players; ++seat) {
        const auto at = static_cast<std::size_t>(seat);
        out << "  seat " << seat + 1 << ": " << skipsBySeat[at] << " skips, out of lives in "
            << lossesBySeat[at] << " matches\n";
    }
    if (logProblems > 0) {
        out << "Warning: the matches wrote " << logProblems << " warning or error lines\n";
    }
    return out.str();
}

// Equality of two SimulationStats compares this JSON, so a figure left out here does not count
// towards it, and the means and medians are compared only after rounding to four decimals.
nlohmann::json SimulationStats::ToJson() const {
    // Lists only the seats that played, so a run with two players gives two entries and not the
    // unused slots. Starting from an explicit array makes an empty list come out as [] and not as
    // null.
    const auto seats = [this](const auto& values) {
        nlohmann::json list = nlohmann::json::array();
        for (int seat = 0; seat < setup.players; ++seat) {
            list.push_back(values[static_cast<std::size_t>(seat)]);
        }
        return list;
    };
    nlohmann::json meanScores = nlohmann::json::array();
    for (int seat = 0; seat < setup.players; ++seat) {
        meanScores.push_back(Round(meanScoreBySeat[static_cast<std::size_t>(seat)]));
    }
    // Corners are listed in full, not cut to the player count, because a corner's number is not a
    // seat's number.
    nlohmann::json corners = nlohmann::json::array();
    for (int count : winsByCorner) {
        corners.push_back(count);
    }
    // The JSON library reads a braced list as an object when each element is a pair starting with
    // a string; that is what makes "scores" and "skips" nested objects here.
    nlohmann::json json = {
        {"matches", matches},
        {"seed", seed},
        {"players", setup.players},
        {"size", setup.size},
        {"rules", setup.rules},
        {"unfinished", unfinished},
        {"maxTurns", setup.maxTurns},
        {"winsBySeat", seats(winsBySeat)},
        {"winsByCorner", corners},
        {"sharedFirst", sharedFirst},
        {"turns", SpreadJson(turns)},
        {"scores",
         {{"winner", SpreadJson(winnerScore)},
          {"meanBySeat", meanScores},
          {"meanCoverage", Round(meanCoverage)}}},
        {"skips", {{"total", skips}, {"bySeat", seats(skipsBySeat)}}},
        {"outOfLivesBySeat", seats(lossesBySeat)},
        {"logProblems", logProblems},
    };
    // Both keys are absent, not empty, when the setup lists no levels. "bots" keeps the setup's
    // order and repeats, while "winsByLevel" has one entry for each level that held a seat.
    if (!setup.levels.empty()) {
        nlohmann::json levels = nlohmann::json::object();
        nlohmann::json listed = nlohmann::json::array();
        for (Model::BotLevel level : setup.levels) {
            listed.push_back(std::string(Model::BotLevelName(level)));
        }
        for (int level = 0; level < kLevels; ++level) {
            const auto at = static_cast<std::size_t>(level);
            if (seatsByLevel[at] > 0) {
                levels[std::string(Model::BotLevelName(static_cast<Model::BotLevel>(level)))] = {
                    {"wins", winsByLevel[at]}, {"seats", seatsByLevel[at]}};
            }
        }
        json["bots"] = listed;
        json["winsByLevel"] = levels;
    }
    return json;
}

}  // namespace ZoneControl::Frontend::Headless

/*
 * Sums a run's match results into totals by seat, corner and bot level, and writes them as text or
 * JSON. From makes a single pass over the results, collecting turn counts and winner scores for
 * the spreads, and turns sums into means at the end. ToText and ToJson only read the finished
 * figures. Both walk the seats up to setup.players with no bound of their own, so the setup must
 * be one that MatchRunner::Check accepts.
 */
#include "frontend/headless/SimulationStats.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <sstream>

namespace ZoneControl::Frontend::Headless {
namespace {

// Takes the values by copy because it sorts them. An empty list gives a default Spread, which is
// what the winner scores come to when no match had a winner.
SimulationStats::Spread SpreadOf(std::vector<int> values) {
    SimulationStats::Spread spread;
    if (values.empty()) {
        return spread;
    }
    std::sort(values.begin(), values.end());
    spread.min = values.front();
    spread.max = values.back();
    // Starting from 0.0 makes the sum a double, so a long run cannot overflow an int.
    const double sum = std::accumulate(values.begin(), values.end(), 0.0);
    spread.mean = sum / static_cast<double>(values.size());
    const std::size_t middle = values.size() / 2;
    // The middle value, or the mean of the two middle ones: 3, 5, 8, 20 gives (5 + 8) / 2 = 6.5.
    spread.median = values.size() % 2 == 1
                        ? values[middle]
                        : (static_cast<double>(values[middle - 1]) + values[middle]) / 2.0;
    return spread;
}

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// A whole of 0 prints a dash instead of dividing by it; 1 of 3 prints 33.3%.
std::string Percent(int part, int whole) {
    return whole > 0 ? Fixed(100.0 * part / whole, 1) + "%" : "-";
}

// Rounded so that the JSON of equal runs is byte for byte equal.
double Round(double value) {
    // Keeps four decimals. The cast cuts towards zero, so half a unit is added away from zero
    // first: 0.12346 becomes 1234.6, then 1235.1, is cut to 1235 and gives 0.1235.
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
                                      const std::vector<MatchResult>& results) {
    SimulationStats stats;
    stats.setup = setup;
    stats.seed = seed;
    stats.matches = static_cast<int>(results.size());
    std::vector<int> turns;
    std::vector<int> winnerScores;
    // Wider than the int scores, since these add up over the whole run.
    std::array<long long, MatchResult::kSlots> scoreSums{};
    double coverage = 0.0;
    for (const MatchResult& result : results) {
        stats.unfinished += result.finished ? 0 : 1;
        stats.sharedFirst += result.sharedFirst() ? 1 : 0;
        stats.logProblems += result.logProblems;
        turns.push_back(result.turns);
        const int winner = result.winner();
        // A match whose winner is not a valid seat adds to no win count and no winner score, so
        // the wins can come to less than the number of matches.
        if (winner >= 0 && winner < MatchResult::kSlots) {
            const auto seat = static_cast<std::size_t>(winner);
            ++stats.winsBySeat[seat];
            const int corner = result.corner[seat];
            // Tested apart from the seat: a win from an unknown corner still counts for its seat.
            if (corner >= 0 && corner < MatchResult::kSlots) {
                ++stats.winsByCorner[static_cast<std::size_t>(corner)];
            }
            winnerScores.push_back(result.score[seat]);
        }
        // Counts seats, not matches: ten matches with one bot of a level and three of another give
        // 10 and 30. Without listed levels all seats play Easy and there is nothing to compare.
        if (!setup.levels.empty()) {
            for (int slot = 0; slot < result.players && slot < MatchResult::kSlots; ++slot) {
                const int level = result.level[static_cast<std::size_t>(slot)];
                if (level >= 0 && level < kLevels) {
                    ++stats.seatsByLevel[static_cast<std::size_t>(level)];
                    if (slot == winner) {
                        ++stats.winsByLevel[static_cast<std::size_t>(level)];
                    }
                }
            }
        }
        // Coverage takes a point of score as one cell owned: scores 200, 150, 100 and 50 on 900
        // cells give 500 / 900, about 0.56.
        int owned = 0;
        for (int slot = 0; slot < result.players && slot < MatchResult::kSlots; ++slot) {
            const auto seat = static_cast<std::size_t>(slot);
            scoreSums[seat] += result.score[seat];
            owned += result.score[seat];
            stats.skips += result.skips[seat];
            stats.skipsBySeat[seat] += result.skips[seat];
            // Matches stopped at the cap are left out, even if a seat had no lives left by then.
            if (result.finished && result.lives[seat] == 0) {
                ++stats.lossesBySeat[seat];
            }
        }
        coverage += result.cells > 0 ? static_cast<double>(owned) / result.cells : 0.0;
    }
    stats.turns = SpreadOf(turns);
    stats.winnerScore = SpreadOf(winnerScores);
    // With no matches the means keep their defaults. Otherwise the divisor is the number of all
    // matches, unfinished ones included.
    if (stats.matches > 0) {
        for (std::size_t seat = 0; seat < scoreSums.size(); ++seat) {
            stats.meanScoreBySeat[seat] = static_cast<double>(scoreSums[seat]) / stats.matches;
        }
        stats.meanCoverage = coverage / stats.matches;
    }
    return stats;
}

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
            // Leaves out levels that no seat played.
            if (seatsByLevel[at] == 0) {
                continue;
            }
            // The rotation moves levels between seats but keeps their number, so this is normally
            // whole and prints as "3 bots"; any other figure gets two decimals. The percentage
            // after it is a share of matches, not of seats: with three of four bots, a level no
            // stronger than the other would win about 75%.
            const double perMatch =
                matches > 0 ? static_cast<double>(seatsByLevel[at]) / matches : 0;
            out << "  " << Model::BotLevelName(static_cast<Model::BotLevel>(level)) << " ("
                << Fixed(perMatch, perMatch == static_cast<int>(perMatch) ? 0 : 2)
                << (perMatch == 1.0 ? " bot" : " bots") << "): " << winsByLevel[at] << " ("
                << Percent(winsByLevel[at], matches) << ")\n";
        }
    }
    out << "Wins by starting corner:\n";
    // Indexed by the corner number in the results, which is a place in the list of spawn points,
    // so the names must keep that order.
    static constexpr const char* kCorners[] = {"lower left", "upper left", "upper right",
                                               "lower right"};
    // Goes through all corners whatever the number of players, unlike the seat loops.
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
    // meanCoverage is a fraction from 0 up, hence the factor of 100.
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

nlohmann::json SimulationStats::ToJson() const {
    // Cuts a per-seat array down to the seats in play, so a run of two players lists two numbers,
    // not one for every slot.
    const auto seats = [this](const auto& values) {
        nlohmann::json list = nlohmann::json::array();
        for (int seat = 0; seat < setup.players; ++seat) {
            list.push_back(values[static_cast<std::size_t>(seat)]);
        }
        return list;
    };
    // Built apart from the seats helper because means must go through Round, while counts are
    // written as they are.
    nlohmann::json meanScores = nlohmann::json::array();
    for (int seat = 0; seat < setup.players; ++seat) {
        meanScores.push_back(Round(meanScoreBySeat[static_cast<std::size_t>(seat)]));
    }
    nlohmann::json corners = nlohmann::json::array();
    for (int count : winsByCorner) {
        corners.push_back(count);
    }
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
    // Both keys are present only when levels were given, so a reader of the JSON has to test for
    // them. "bots" repeats the list as given, which may be shorter than the number of players,
    // while "winsByLevel" also covers the seats filled with Easy.
    if (!setup.levels.empty()) {
        // Made an object from the start, so with no matches it is written as {} and not as null.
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

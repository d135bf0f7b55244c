/*
 * Plays a bot match by stepping a built game scene frame by frame until its finish event or the
 * turn cap, then reads the outcome from the scene's objects. The setup goes in through the map and
 * the player manager before the match is restarted; turns come out of the action history, whose
 * values are text and are parsed here. Play replaces or resets the current preference store, the
 * clock, the random source and the console switch, which are shared by the process, so two calls
 * must not overlap. Play does not test its setup; callers run Check first.
 */
#include "frontend/headless/MatchRunner.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <utility>

#include "board/ActionHistory.h"
#include "board/MapManager.h"
#include "match/PlayerInfo.h"
#include "match/PlayerManager.h"
#include "model/MatchRules.h"
#include "platform/HeadlessDriver.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/MatchFlow.h"

namespace ZoneControl::Frontend::Headless {
namespace {

using Orvel::Game::ZoneControl::PlayerInfo;
using Orvel::Game::ZoneControl::PlayerManager;
using Orvel::MultiMap::ActionHistory;

constexpr const char* kBotRoll = "Plotora/BotRoll";
constexpr const char* kPlayerRoll = "Plotora/PlayerRoll";
constexpr const char* kBotSkip = "Plotora/BotSkip";
constexpr const char* kPlayerSkip = "Plotora/PlayerSkip";
// The bot search reports a walled-in territory on the error level; in a match it is a normal
// event (the player skips), not a problem.
constexpr std::string_view kWalledIn = "markerPlaces.Count = ";
// Caps only the kept text. The sink's count goes on past it, so a result can report more problems
// than problems() lists.
constexpr std::size_t kKeptProblems = 5;
// The map is given a position in this table, not a width: 25 cells is passed on as 2.
constexpr int kSizes[] = {15, 20, 25, 30};

bool IsRoll(const std::string& key) {
    return key == kBotRoll || key == kPlayerRoll;
}

bool IsSkip(const std::string& key) {
    return key == kBotSkip || key == kPlayerSkip;
}

// Reads one field of an entry as a number. A missing list, a position past its end or text that
// does not start with a number gives 0, as from_chars leaves value alone on failure. Slots are
// stored from 1, so callers subtract 1 and a missing slot becomes -1, which their range checks
// turn away.
int Value(const ActionHistory::HistoryData& entry, std::size_t at) {
    if (!entry.values || at >= entry.values->size()) {
        return 0;
    }
    const std::string& text = (*entry.values)[at];
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Collects a match's warning and error lines while the console is muted.
class ProblemSink : public Platform::LogSink {
public:
    // The console's earlier state is kept and put back by the destructor, so the mute ends with
    // Play even when an exception leaves it. The vector is borrowed and must outlive the sink.
    explicit ProblemSink(std::vector<std::string>& kept) : kept_(kept) {
        wasEnabled_ = Platform::Log::ConsoleEnabled();
        Platform::Log::SetConsoleEnabled(false);
        Platform::Log::AddSink(this);
    }
    ~ProblemSink() override {
        Platform::Log::RemoveSink(this);
        Platform::Log::SetConsoleEnabled(wasEnabled_);
    }
    ProblemSink(const ProblemSink&) = delete;
    ProblemSink& operator=(const ProblemSink&) = delete;

    void Write(const Platform::LogLine& line) override {
        if (line.level == Platform::LogLevel::Info || line.text.starts_with(kWalledIn)) {
            return;
        }
        ++count;
        if (kept_.size() < kKeptProblems) {
            kept_.push_back(std::string(Platform::Log::LevelName(line.level)) + ": " + line.text);
        }
    }

    int count = 0;

private:
    std::vector<std::string>& kept_;
    bool wasEnabled_ = true;
};

// Gives -1 for a width not in the table, which is how Check refuses it; Play passes the index on
// without looking.
int SizeIndex(int size) {
    for (int i = 0; i < static_cast<int>(std::size(kSizes)); ++i) {
        if (kSizes[i] == size) {
            return i;
        }
    }
    return -1;
}

void ApplyRules(PlayerManager::GameModeConfig& config, const std::vector<std::string>& rules) {
    Model::MatchRules flags = config.Rules();
    for (const std::string& rule : rules) {
        Model::EnableRule(flags, rule);
    }
    config.SetRules(flags);
}

}  // namespace

MatchRunner::MatchRunner(MatchSetup setup) : setup_(std::move(setup)) {}

std::string MatchRunner::Check(const MatchSetup& setup) {
    if (setup.players < 2 || setup.players > MatchResult::kSlots) {
        return "a match has 2 to 4 players, not " + std::to_string(setup.players);
    }
    if (SizeIndex(setup.size) < 0) {
        return "the board is 15, 20, 25 or 30 cells wide, not " + std::to_string(setup.size);
    }
    for (const std::string& rule : setup.rules) {
        if (!Model::FindRule(rule)) {
            return "unknown rule '" + rule + "'";
        }
    }
    if (setup.maxTurns < 1) {
        return "the turn cap must be at least 1";
    }
    // A shorter list is fine, as SeatLevels fills it up with Easy; a longer one would lose its
    // last entries there. The player count is at least 2 by now, so the cast cannot wrap.
    if (setup.levels.size() > static_cast<std::size_t>(setup.players)) {
        return std::to_string(setup.levels.size()) + " bot levels for " +
               std::to_string(setup.players) + " bots";
    }
    return {};
}

MatchResult MatchRunner::Play(std::uint64_t index, std::uint64_t seed, const TurnObserver& onTurn,
                              const FinishObserver& onFinish) {
    problems_.clear();
    // Declared before the scene and so destroyed after it: lines written while the scene is torn
    // down are still muted.
    ProblemSink sink(problems_);
    MatchResult result;
    result.index = index;
    result.seed = seed;
    result.players = setup_.players;

    // Nothing of an earlier match may reach this one: a new store, clock, seed and scene.
    Platform::PreferenceStore::SetCurrent(std::make_unique<Platform::MemoryPreferenceStore>());
    Platform::Time::Reset();
    Platform::Random::Seed(seed);
    Platform::Scene scene;
    Scenes::GameSceneOptions options(Platform::PreferenceStore::Current());
    options.fast = true;
    options.buildInterface = setup_.buildInterface;
    const Scenes::GameScene game = Scenes::GameSceneBuilder::Build(scene, options);
    PlayerManager& players = *game.playerManager;

    bool finished = false;
    // Only sets a flag, so the frame in which the match ends runs to its end and the loop below
    // stops before the next one.
    players.onFinish.AddListener([&finished] { finished = true; });

    Platform::HeadlessDriver driver(scene);
    driver.Step(1);  // the scene's first frame, before anyone chooses a match

    // The match as the configuration screen would store it: counts and size; templates and
    // corners drawn.
    game.map->SetMapSize(SizeIndex(setup_.size));
    players.savedTotal(setup_.players);
    players.savedSplit(0);
    players.playerTemplatesPresets.clear();
    players.playerPlaces.reset();
    ApplyRules(players.currentConfig, setup_.rules);
    players.botLevels = SeatLevels(setup_, index);
    players.fast(false);
    game.flow->RestartMatch();

    // Held by reference because the list grows as the match runs; `reported` marks how far it has
    // been told, so no entry is told twice.
    const std::vector<ActionHistory::HistoryData>& entries = game.history->entries();
    std::size_t reported = 0;
    int turnsReported = 0;
    auto report = [&] {
        // A turn's entries (the roll, then a skip if there was no room) come in one frame.
        for (; reported < entries.size(); ++reported) {
            const ActionHistory::HistoryData& entry = entries[reported];
            if (!IsRoll(entry.key)) {
                continue;
            }
            TurnEvent event;
            event.turn = ++turnsReported;
            event.slot = Value(entry, 0) - 1;
            event.dice = {Value(entry, 1), Value(entry, 2)};
            // The skip must be the very next entry and name the same slot. A roll with values 2,
            // 5, 3 followed by a skip of 2 gives slot 1, dice 5 and 3, skipped.
            event.skipped = reported + 1 < entries.size() && IsSkip(entries[reported + 1].key) &&
                            Value(entries[reported + 1], 0) - 1 == event.slot;
            // Score and lives are not in the entry but read from the player as he stands now, so
            // report has to run right after each frame.
            if (event.slot >= 0 && event.slot < static_cast<int>(players.playerInfos.size())) {
                const PlayerInfo& player =
                    *players.playerInfos[static_cast<std::size_t>(event.slot)];
                event.score = player.Score();
                event.lives = player.Life();
            }
            onTurn(event, game);
        }
    };

    // A turn takes two frames (the fast roll, then the next turn); the cap leaves room.
    const long long maxFrames = static_cast<long long>(setup_.maxTurns) * 4 + 16;
    for (long long frame = 0; !finished && frame < maxFrames; ++frame) {
        if (players.currentStep > setup_.maxTurns) {
            break;
        }
        driver.Step(1);
        if (onTurn) {
            report();
        }
    }

    result.finished = finished ? 1 : 0;
    // At the cap the turn just begun is not played.
    result.turns = finished ? players.currentStep : std::min(players.currentStep, setup_.maxTurns);
    result.cells = game.map->mapSize.x * game.map->mapSize.y;
    const auto& corners = players.PlayerSpawnPoints();
    for (int slot = 0; slot < setup_.players && slot < static_cast<int>(players.playerInfos.size());
         ++slot) {
        const PlayerInfo& player = *players.playerInfos[static_cast<std::size_t>(slot)];
        const auto at = static_cast<std::size_t>(slot);
        result.score[at] = player.Score();
        result.lives[at] = player.Life();
        if (at < players.botLevels.size()) {
            result.level[at] = static_cast<std::int32_t>(players.botLevels[at]);
        }
        // The corner is known only by position, so the player's spawn point is looked up among the
        // map's; without a match the result keeps its default.
        for (std::size_t c = 0; c < corners.size(); ++c) {
            if (corners[c].Position() == player.spawnPoint.Position()) {
                result.corner[at] = static_cast<std::int32_t>(c);
            }
        }
    }
    // Skips are counted from the whole history, as report runs only when there is a turn observer.
    for (const ActionHistory::HistoryData& entry : entries) {
        const int slot = Value(entry, 0) - 1;
        if (IsSkip(entry.key) && slot >= 0 && slot < MatchResult::kSlots) {
            ++result.skips[static_cast<std::size_t>(slot)];
        }
    }

    std::vector<int> ranking = game.flow->FinishRanking();
    if (ranking.empty()) {
        // Stopped at the cap: the finish screen never ranked, so rank as it would.
        for (int slot = 0; slot < setup_.players; ++slot) {
            ranking.push_back(slot);
        }
        // Higher score first, then more lives; full ties stay in seat order. Scores 40, 55, 40
        // with equal lives rank as slots 1, 0, 2.
        std::stable_sort(ranking.begin(), ranking.end(), [&result](int a, int b) {
            const auto sa = static_cast<std::size_t>(a);
            const auto sb = static_cast<std::size_t>(b);
            return std::pair(result.score[sa], result.lives[sa]) >
                   std::pair(result.score[sb], result.lives[sb]);
        });
    }
    for (std::size_t k = 0; k < ranking.size() && k < result.ranking.size(); ++k) {
        result.ranking[k] = ranking[k];
    }
    // Read before the observer is called, so lines that it logs are not in the result. The
    // observer must be called before the return, which destroys the scene.
    result.logProblems = sink.count;
    if (onFinish) {
        onFinish(result, game);
    }
    return result;
}

}  // namespace ZoneControl::Frontend::Headless

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "frontend/headless/MatchResult.h"
#include "frontend/headless/MatchSetup.h"
#include "platform/Math.h"

namespace ZoneControl::Scenes {
struct GameScene;
}

namespace ZoneControl::Frontend::Headless {

// One turn as the viewer sees it, after the placement (or the skip) is done.
struct TurnEvent {
    int turn = 0;  // 1 for the first turn of the match
    int slot = 0;
    Platform::IntPair dice;
    bool skipped = false;
    int score = 0;  // the player's score and lives after the turn
    int lives = 0;
};

// Plays bot matches through the real game scene and frame loop, with no window: a fresh scene
// per match on a fresh in-memory store (the player's stored data is never touched), the
// shared random source seeded with the match's seed, fast dice and no pause between turns.
// Warning and error lines of a match are kept, not printed.
class MatchRunner {
public:
    using TurnObserver = std::function<void(const TurnEvent&, const Scenes::GameScene&)>;
    // Hears the result while the finished scene still exists.
    using FinishObserver = std::function<void(const MatchResult&, const Scenes::GameScene&)>;

    explicit MatchRunner(MatchSetup setup);

    // Empty when the setup can be played, else what is wrong with it.
    static std::string Check(const MatchSetup& setup);

    // Plays match `index` with `seed` to its end (or to the turn cap). `onTurn` hears every
    // turn as it completes.
    MatchResult Play(std::uint64_t index, std::uint64_t seed, const TurnObserver& onTurn = {},
                     const FinishObserver& onFinish = {});

    // The warning and error lines of the last match (the first few of them).
    const std::vector<std::string>& problems() const { return problems_; }

    const MatchSetup& setup() const { return setup_; }

private:
    MatchSetup setup_;
    std::vector<std::string> problems_;
};

}  // namespace ZoneControl::Frontend::Headless

#pragma once

#include <cstdint>

#include "frontend/headless/MatchResult.h"
#include "frontend/headless/MatchSetup.h"
#include "model/BotMatch.h"
#include "model/MatchRules.h"

namespace ZoneControl::Frontend::Headless {

// Plays bot matches on the match model alone: no scene, no frame loop and no process-wide
// state, so one runner per thread plays side by side with others. A match gives exactly the
// result MatchRunner gives for the same set-up and seed: the model draws what the scene draws,
// from a generator of its own seeded the same way. It writes no log lines, so logProblems is
// 0, as it is for the scene's matches of any set-up that passes MatchRunner::Check.
class ModelMatchRunner {
public:
    // The setup must pass MatchRunner::Check.
    explicit ModelMatchRunner(const MatchSetup& setup);

    // Plays match `index` with `seed`; with `outcome`, also the model's own account of it,
    // turn by turn.
    MatchResult Play(std::uint64_t index, std::uint64_t seed,
                     Model::BotMatchOutcome* outcome = nullptr);

private:
    MatchSetup setup_;
    Model::MatchRules rules_;
    Model::BotMatch match_;
};

}  // namespace ZoneControl::Frontend::Headless

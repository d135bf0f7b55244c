/*
 * Plays a match with one call to the model and copies its outcome into the MatchResult that the
 * scene runner also fills. Rules are resolved once, in the constructor; the rest of the model's
 * setup is built anew for each match.
 */
#include "frontend/headless/ModelMatchRunner.h"

#include <string>

#include "scenes/SceneCatalogue.h"

namespace ZoneControl::Frontend::Headless {

ModelMatchRunner::ModelMatchRunner(const MatchSetup& setup) : setup_(setup) {
    for (const std::string& rule : setup_.rules) {
        Model::EnableRule(rules_, rule);
    }
}

MatchResult ModelMatchRunner::Play(std::uint64_t index, std::uint64_t seed,
                                   Model::BotMatchOutcome* outcome) {
    MatchResult result;
    result.index = index;
    result.seed = seed;
    result.players = setup_.players;
    result.cells = setup_.size * setup_.size;

    // One generator serves the draw of the start and then the match, so the order and number of
    // draws decide the result. That is why the number of looks is passed although only the corners
    // are kept.
    Model::SeededRandom random(seed);
    Model::BotMatchSetup match;
    match.width = setup_.size;
    match.height = setup_.size;
    // The scene's start: every slot draws its look from the catalogue, then the corners.
    match.corners = Model::BotMatch::DrawStart(
        setup_.players, static_cast<int>(Scenes::Builders::kLooks.size()), random);
    match.rules = rules_;
    match.levels = SeatLevels(setup_, index);
    match.maxTurns = setup_.maxTurns;
    Model::BotMatchOutcome own;
    // A caller's outcome is written in place and turns are recorded; without one a local takes it
    // and no turns are asked for.
    Model::BotMatchOutcome& played = outcome ? *outcome : own;
    played = match_.Play(match, random,
                         outcome ? Model::BotMatch::Record::Turns : Model::BotMatch::Record::No);

    result.turns = played.turns;
    result.finished = played.finished ? 1 : 0;
    for (int slot = 0; slot < setup_.players && slot < MatchResult::kSlots; ++slot) {
        const auto at = static_cast<std::size_t>(slot);
        result.corner[at] = match.corners[at];
        result.score[at] = played.scores[at];
        result.lives[at] = played.lives[at];
        result.skips[at] = played.skips[at];
        result.level[at] = static_cast<std::int32_t>(match.levels[at]);
    }
    // Places past the shorter of the two rankings keep the result's default.
    for (std::size_t k = 0; k < played.ranking.size() && k < result.ranking.size(); ++k) {
        result.ranking[k] = played.ranking[k];
    }
    return result;
}

}  // namespace ZoneControl::Frontend::Headless

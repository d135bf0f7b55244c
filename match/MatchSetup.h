#pragma once

#include <array>
#include <vector>

#include "match/PlayerInfo.h"
#include "match/PlayerSpawnPoint.h"
#include "model/RandomSource.h"
#include "platform/Math.h"

namespace Orvel::Game::ZoneControl {

// Setting up a match, as plain values: who plays each slot, which catalogue template each slot
// wears and which corner each player starts from. Templates and corners are indexes (-1 for
// none); every draw comes from the random source it is given, in a fixed order and count, so a
// seed sets up the same match.
class MatchSetup {
public:
    static constexpr int kSlots = 4;
    using Type = PlayerInfo::Type;

    explicit MatchSetup(::ZoneControl::Model::RandomSource& random) : random_(random) {}

    // Slots below `split` are humans, the rest up to `total` bots, the others empty.
    static std::array<Type, kSlots> PlayerTypes(int total, int split);

    // Gives every slot of `slots` (catalogue indexes, -1 for none) its template: first each
    // usable preset (an index of `presets`, -1 for none) in slot order, then a distinct draw
    // for every slot still without one. A preset given to an earlier slot is drawn instead,
    // with a warning line. No draw gives a `locked` index (a look not yet bought).
    void DealTemplates(std::vector<int>& slots, const std::vector<int>& presets, int catalogueSize,
                       const std::vector<int>& locked = {});

    // The four corners of a board in corner order, each with its growth direction.
    static std::vector<PlayerSpawnPoint> SpawnPoints(Platform::IntPair mapSize);
    // The corner of every player for a count and a preset number (-1 draws one); empty for a
    // count or preset the table does not hold.
    std::vector<int> GetPlaces(int count, int templatePositions);
    // Whether `places` gives one distinct corner 0..3 to each of `count` players.
    static bool PlacesFit(const std::vector<int>& places, int count);
    // The corner of each of `count` players: `places` when it fits; otherwise (with a warning
    // line unless it is empty) a preset drawn for the count, dealt in random order; corners in
    // index order for a count without presets.
    std::vector<int> Corners(const std::vector<int>& places, int count);

private:
    ::ZoneControl::Model::RandomSource& random_;
};

}  // namespace Orvel::Game::ZoneControl

#pragma once

#include <vector>

#include "core/Game.h"

namespace Orvel::MultiMap {
class MapManager;
}

namespace Orvel::Game::ZoneControl {
class PlayerInfo;
class PlayerManager;
}  // namespace Orvel::Game::ZoneControl

namespace ZoneControl::Scenes {

// The game controller behind the core game manager: at the end of a match the score of the
// best-placed human becomes the run's score, which the finish panel stores as the last (and
// maybe best) score and pays out as money at once; the match goes into the records. A match
// of bots only pays nothing and leaves the scores and records as they were. All of it is
// saved as one change, or, when that fails, none of it, and the finish says so.
class FinishPayout : public Orvel::Core::Game {
public:
    // What the finish screen tells of the last match.
    struct Outcome {
        bool human = false;  // a human took part, so the match paid and was recorded
        int coins = 0;
        int best = 0;  // the best score after the match
        bool newBest = false;
        // False when the finish could not be saved: nothing was paid or recorded.
        bool saved = true;
    };

    Orvel::Game::ZoneControl::PlayerManager* playerManager = nullptr;
    Orvel::MultiMap::MapManager* map = nullptr;
    Outcome outcome;

    // The slot of the best-placed human (best score, then most lives, then the first slot);
    // -1 when no human took part.
    static int BestHuman(const std::vector<const Orvel::Game::ZoneControl::PlayerInfo*>& players);

    // Wired to the match's finish: hands the run to the core game manager as won or lost.
    void MatchEnded();

    void Win() override;
    void Loose() override;

protected:
    void OnCloned(const Platform::CloneMap& map) override;

private:
    // The finish's commit failed: the outcome shown becomes that of nothing changed.
    void NotSaved();

    int highScore_ = 0;  // read as the match ended
};

}  // namespace ZoneControl::Scenes

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/MatchState.h"

#include "platform/Component.h"
#include "platform/EventHook.h"

namespace Platform {
class Camera;
}

namespace Orvel::Core {
class StateManager;
}

namespace Orvel::MultiMap {
class MapManager;
}

namespace Orvel::Game::ZoneControl {
class GameConfigSelector;
class GameManager;
class PlayerManager;
}  // namespace Orvel::Game::ZoneControl

namespace ZoneControl::Scenes {

class LandscapeRoom;
class TallColumn;

// The game scene's wiring around a match: which kind of match starts, its start and stop, the
// ranking at its end and the board's framing. Buttons and states of the scene call these
// operations, and so do the command-line runners, which have no buttons to press.
class MatchFlow : public Platform::Component {
public:
    enum class MatchKind : std::int32_t {
        Fast = 0,        // the built-in counts, random templates and corners
        Configured = 1,  // what the configuration screen shows, stored first
        Again = 2,       // another match of the kind played last
        Resume = 3,      // the unfinished match of the store, as it was left
    };

    Orvel::Game::ZoneControl::GameManager* gameManager = nullptr;
    Orvel::Game::ZoneControl::PlayerManager* playerManager = nullptr;
    Orvel::Game::ZoneControl::GameConfigSelector* configSelector = nullptr;  // optional
    // When set, a match starts through its NewGame state, which shows the match screen and
    // calls StartNextMatch; without it a match starts at once.
    Orvel::Core::StateManager* states = nullptr;
    // Framed on the board at every match start, when set.
    Platform::Camera* boardCamera = nullptr;
    Orvel::MultiMap::MapManager* map = nullptr;
    // The match column's arrangement for the screen's shape, laid out with the board's framing.
    LandscapeRoom* columnFit = nullptr;  // optional
    TallColumn* tallColumn = nullptr;    // optional
    // The kind StartNextMatch starts.
    MatchKind nextMatch = MatchKind::Again;
    // Once the new match's player slots exist.
    Platform::EventHook<> onMatchStarted;

    void StartFastMatch();
    void StartConfiguredMatch();
    void RestartMatch();
    // Continues the unfinished match of the store.
    void ContinueSavedMatch();
    // Starts a match of the kind `nextMatch` now.
    void StartNextMatch();
    // Drops a match still in progress (its turns, its roll, the board); a finished one stays.
    void StopMatch();
    // The end of a match: counted, and the finish panel ranks its players.
    void MatchFinished();

    // The unfinished match of the store when this game can continue it (see MatchRecord:
    // a record it cannot continue is set aside, with one warning line).
    std::optional<::ZoneControl::Model::MatchState> SavedMatch() const;
    // Forgets the unfinished match of the store (a new match started over it).
    void DiscardSavedMatch();

    // Player slots in the order the finish panel ranks them; only the shown entries.
    std::vector<int> FinishRanking() const;
    // Frames the board of the size in use in the upper part of the reference layout, at the
    // scale the interface has on the current screen; on a landscape screen, in the left half.
    // The match column is laid out first, even while hidden: what reads its parts' places as a
    // match starts (the tutorial's finger) finds them where they will be drawn.
    void FitBoardCamera();

    int matchesStarted() const { return matchesStarted_; }
    int matchesFinished() const { return matchesFinished_; }

private:
    void Start(MatchKind kind);
    // Another custom match with the looks and corners of the last one.
    void KeepSetUp();
    void Begin();
    // The stored match in the scene; false when there is none to continue.
    bool Resume();

    int matchesStarted_ = 0;
    int matchesFinished_ = 0;
};

}  // namespace ZoneControl::Scenes

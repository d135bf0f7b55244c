#pragma once

#include <optional>

#include "model/Board.h"
#include "model/PlacementHint.h"
#include "platform/Component.h"
#include "platform/HookSubscription.h"
#include "platform/Tile.h"

namespace Orvel::MultiMap {
class MapManager;
}

namespace Platform {
class TileLayer;
}

namespace Orvel::Game::ZoneControl {

class PlayerManager;

// With the placement hint setting on: after a human's roll, shades every free board cell the
// rolled rectangle could cover at some legal place (what the roll can gain) and hatches the
// taken cells it reaches, so their owner's colour still shows; clears both as soon as the turn
// moves on (placement, skip, match end). Also notes a human's roll that fits nowhere, for the
// line under the board. Reads the setting at every roll; off, it draws nothing.
class PlacementHint : public Platform::Component {
public:
    // Optional: without one, the scene's player manager is looked up on the first frame.
    PlayerManager* playerManager = nullptr;
    MultiMap::MapManager* map = nullptr;
    // The shade's own layer; nothing else draws on it.
    Platform::TileLayer* layer = nullptr;
    Platform::TileRef shade = nullptr;
    // Over taken cells in reach: a light mark that leaves their colour visible.
    Platform::TileRef reach = nullptr;

    // The free cells shaded now, in row order.
    const ::ZoneControl::Model::Cells& Shaded() const { return shown_.gain; }
    // The taken cells marked as in reach now, in row order.
    const ::ZoneControl::Model::Cells& Reached() const { return shown_.reach; }

    // A human's roll that had no legal place: whose, the rectangle's sides and when (the
    // scene's unscaled time).
    struct NoPlace {
        int player = -1;
        int width = 0;
        int height = 0;
        double at = 0.0;
    };
    const std::optional<NoPlace>& LastNoPlace() const { return noPlace_; }

    // Follows the turn now (the phase hook calls it too).
    void Refresh();

protected:
    void Start() override;
    void OnDestroy() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    void Listen();
    void Show(const ::ZoneControl::Model::HintCells& cells);
    void Fill(const ::ZoneControl::Model::Cells& cells, Platform::TileRef tile);
    void Clear();
    // Every cell the current human's laid rectangle could cover; none without one.
    ::ZoneControl::Model::Cells Coverable() const;

    ::ZoneControl::Model::HintCells shown_;
    std::optional<NoPlace> noPlace_;
    std::int32_t lastPhase_ = 0;
    bool listening_ = false;
    Platform::HookSubscription<> phaseChanged_;
};

}  // namespace Orvel::Game::ZoneControl

#pragma once

#include <memory>
#include <vector>

#include "match/MatchSetup.h"
#include "match/PlayerInfo.h"
#include "match/PlayerTemplate.h"
#include "match/PlayerTemplateScriptable.h"

namespace Orvel::Game::ZoneControl {

// The four player slots as the scene holds them, made from MatchSetup's plain values.
class PlayerSlots {
public:
    using Players = std::vector<std::unique_ptr<PlayerInfo>>;
    using Templates = std::vector<const PlayerTemplate*>;

    // Four slots of the types MatchSetup::PlayerTypes gives; with `debugCounts`, one info line
    // naming every slot's type.
    static Players Make(int total, int split, bool debugCounts);
    // Gives every slot without a template one (see MatchSetup::DealTemplates: the presets
    // first, then draws), and every slot the name and first skin of its template.
    // `locked` catalogue indexes are never drawn.
    static void Dress(Players& players, const PlayerTemplateScriptable::Catalogue& catalogue,
                      const Templates& presets, MatchSetup& setup,
                      const std::vector<int>& locked = {});
};

}  // namespace Orvel::Game::ZoneControl

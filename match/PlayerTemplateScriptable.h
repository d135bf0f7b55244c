#pragma once

#include <string>
#include <vector>

#include "match/PlayerTemplate.h"

namespace Orvel::Game::ZoneControl {

// A template asset of the catalogue. The asset's own `name` becomes the player's name in a
// match; templates are stored by their index in the catalogue.
struct PlayerTemplateScriptable {
    using Catalogue = std::vector<const PlayerTemplateScriptable*>;

    std::string name;
    PlayerTemplate data;

    // Index of the first entry holding `playerTemplate`; -1 when none does (or it is none).
    static int GetTemplateID(const Catalogue& catalogue, const PlayerTemplate* playerTemplate);
    static const PlayerTemplateScriptable* GetPlayerTemplateScriptable(
        const Catalogue& catalogue, const PlayerTemplate* playerTemplate);
    // The catalogue index of every template in order; -1 for none.
    static std::vector<int> GetPlayerTemplateListInt(
        const Catalogue& catalogue, const std::vector<const PlayerTemplate*>& templates);
    // The template of every index in order; none for -1. An index the catalogue does not hold
    // (a damaged stored list) also gives none, with a warning line.
    static std::vector<const PlayerTemplate*> GetPlayerTemplateArray(const Catalogue& catalogue,
                                                                     const std::vector<int>& ids);
};

}  // namespace Orvel::Game::ZoneControl

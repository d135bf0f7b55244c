/*
 * Creates the match's player slots and gives them their looks. Make comes first and sets the
 * types; Dress then turns templates into catalogue indexes, lets MatchSetup deal on those plain
 * numbers, and maps the result back to template pointers. Name and sprite are derived last, from
 * whichever template each slot ended up with.
 */
#include "match/PlayerSlots.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/Log.h"

namespace Orvel::Game::ZoneControl {

PlayerSlots::Players PlayerSlots::Make(int total, int split, bool debugCounts) {
    using Type = PlayerInfo::Type;
    Players players;
    players.reserve(MatchSetup::kSlots);
    std::string line;
    if (debugCounts) {
        line = "Players: ";
    }
    // The total and split shape only the types; the list has kSlots slots even for a two-player
    // match.
    const std::array<Type, MatchSetup::kSlots> types = MatchSetup::PlayerTypes(total, split);
    for (int i = 0; i < MatchSetup::kSlots; ++i) {
        auto player = std::make_unique<PlayerInfo>();
        player->type = types[static_cast<std::size_t>(i)];
        if (debugCounts) {
            line += std::to_string(i) + ":" + PlayerInfo::TypeName(player->type) + " ";
        }
        players.push_back(std::move(player));
    }
    if (debugCounts) {
        Platform::Log::Info(line);
    }
    return players;
}

void PlayerSlots::Dress(Players& players, const PlayerTemplateScriptable::Catalogue& catalogue,
                        const Templates& presets, MatchSetup& setup,
                        const std::vector<int>& locked) {
    // Slots as catalogue indexes: -1 for none; a template outside the catalogue is held too.
    constexpr int kHeldOutside = -2;
    std::vector<int> slots;
    slots.reserve(players.size());
    // Every slot must be non-null here, as Make leaves them.
    for (const auto& player : players) {
        const auto found = std::find(catalogue.begin(), catalogue.end(), player->playerTemplate);
        slots.push_back(!player->playerTemplate    ? -1
                        : found == catalogue.end() ? kHeldOutside
                                                   : static_cast<int>(found - catalogue.begin()));
    }
    std::vector<int> presetIds;
    presetIds.reserve(presets.size());
    for (const PlayerTemplate* look : presets) {
        presetIds.push_back(PlayerTemplateScriptable::GetTemplateID(catalogue, look));
    }
    // Kept to tell dealt slots from held ones. If {-1, 2, -2, -1} becomes {0, 2, -2, 3}, slots 0
    // and 3 take catalogue entries 0 and 3, while slot 1 and the outside template in slot 2 keep
    // their pointers.
    const std::vector<int> before = slots;
    setup.DealTemplates(slots, presetIds, static_cast<int>(catalogue.size()), locked);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const int id = slots[i];
        if (id != before[i] && id >= 0 && static_cast<std::size_t>(id) < catalogue.size()) {
            players[i]->playerTemplate = catalogue[static_cast<std::size_t>(id)];
        }
    }
    // Runs for slots that already had a template too. One still without a template gets an empty
    // name and no sprite, and a template without skins gives its name but no sprite.
    for (const auto& player : players) {
        const PlayerTemplateScriptable* entry = player->playerTemplate;
        player->name = entry ? entry->name : std::string();
        player->sprite =
            entry && !entry->data.tileSkins.empty() ? entry->data.tileSkins.front() : nullptr;
    }
}

}  // namespace Orvel::Game::ZoneControl

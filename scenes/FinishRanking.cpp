/*
 * Names each row of the ranking, marks the humans' rows and sizes the card to the rows in sight.
 * Refresh runs as the ranking is enabled and reads the entries' active flags, so they must be set
 * by then. One slot number indexes both the rows and the player list, so the two have to share
 * their order.
 */
#include "scenes/FinishRanking.h"

#include <algorithm>

#include "core/localization/LocalizationManager.h"
#include "match/PlayerInfo.h"
#include "match/PlayerManager.h"
#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"

namespace ZoneControl::Scenes {

namespace ZC = Orvel::Game::ZoneControl;
using Orvel::Core::LocalizationSystem::LocalizationManager;
using Type = ZC::PlayerInfo::Type;

FinishRanking::Name FinishRanking::NameOf(const std::vector<const ZC::PlayerInfo*>& players,
                                          std::size_t slot) {
    const auto human = [](const ZC::PlayerInfo* player) {
        return player && player->type == Type::Player;
    };
    if (slot >= players.size() || !human(players[slot])) {
        return {};
    }
    if (std::count_if(players.begin(), players.end(), human) == 1) {
        return {"Finish/You", {}};
    }
    // The number is the slot's, not a count of humans: humans in slots 0 and 2 become 1 and 3.
    return {"Finish/PlayerName", {std::to_string(slot + 1)}};
}

void FinishRanking::Refresh() {
    if (!playerManager) {
        return;
    }
    std::vector<const ZC::PlayerInfo*> players;
    for (const auto& player : playerManager->playerInfos) {
        players.push_back(player.get());
    }
    int shown = 0;
    for (std::size_t slot = 0; slot < rows.size(); ++slot) {
        const Row& row = rows[slot];
        // Counted by what is active, not by the player list, so the card fits what is seen.
        if (row.entry && row.entry->activeSelf()) {
            ++shown;
        }
        const Name name = NameOf(players, slot);
        if (row.name) {
            row.name->text =
                name.key.empty()
                    ? std::string()
                    : LocalizationManager::TryLocalize(name.key, name.values).value_or("");
        }
        if (row.humanMark) {
            row.humanMark->SetActive(!name.key.empty());
        }
    }
    if (card) {
        // With the finish screen's values, 198 without rows and a pitch of 126, two rows give 450
        // and four give 702. The 198 already has one spacing taken off, as the last row has no gap
        // after it.
        card->sizeDelta.y = cardHeightWithoutRows + rowPitch * static_cast<float>(shown);
    }
}

void FinishRanking::OnEnable() {
    Refresh();
}

void FinishRanking::OnCloned(const Platform::CloneMap& map) {
    playerManager = map.Remap(playerManager);
    for (Row& row : rows) {
        row.entry = map.Remap(row.entry);
        row.name = map.Remap(row.name);
        row.humanMark = map.Remap(row.humanMark);
    }
    card = map.Remap(card);
}

}  // namespace ZoneControl::Scenes

/*
 * Leads from the finish screen back to the menu and then opens the configuration screen with the
 * last match's set-up. Request fills in the set-up, notes that a screen is wanted and changes the
 * state; Update then watches the screen stack and shows the configuration once the menu has
 * settled.
 */
#include "scenes/FinishSetup.h"

#include <vector>

#include "board/MapManager.h"
#include "core/StateManager.h"
#include "core/screens/BaseScreen.h"
#include "core/screens/ScreenManager.h"
#include "match/GameConfigSelector.h"
#include "match/PlayerInfo.h"
#include "match/PlayerManager.h"
#include "match/PlayerTemplateScriptable.h"
#include "platform/CloneMap.h"
#include "platform/GameObject.h"

namespace ZoneControl::Scenes {

namespace ZC = Orvel::Game::ZoneControl;

void FinishSetup::Request() {
    PresetFromMatch();
    // Without a configuration screen there is nothing to wait for, and the button only leads to
    // the menu.
    waiting_ = config != nullptr;
    if (states) {
        states->ChangeState(Orvel::Core::States::MainMenu);
    }
}

void FinishSetup::PresetFromMatch() {
    if (!configSelector || !playerManager || !map) {
        return;
    }
    const int total = playerManager->CountPlayers();
    if (total <= 0) {
        return;  // no match was played yet
    }
    int humans = 0;
    std::vector<const ZC::PlayerTemplate*> looks;
    std::vector<int> places;
    const auto& corners = playerManager->PlayerSpawnPoints();
    // Bounded by the list as well as by the count, so a count above the number of slots reads
    // nothing past the end.
    for (int i = 0; i < total && i < static_cast<int>(playerManager->playerInfos.size()); ++i) {
        const ZC::PlayerInfo& player = *playerManager->playerInfos[static_cast<std::size_t>(i)];
        humans += player.type == ZC::PlayerInfo::Type::Player ? 1 : 0;
        // A player without a template adds a null, which keeps one look per player in slot order.
        looks.push_back(player.playerTemplate ? &player.playerTemplate->data : nullptr);
        for (std::size_t corner = 0; corner < corners.size(); ++corner) {
            // The corner is found by comparing positions: a player who started where corners[2]
            // lies adds 2.
            if (corners[corner].Position() == player.spawnPoint.Position()) {
                places.push_back(static_cast<int>(corner));
                break;
            }
        }
    }
    configSelector->SetConfig(map->currentMapSize, total, humans, looks, places);
}

void FinishSetup::Update() {
    if (!waiting_ || !screens) {
        return;
    }
    const Orvel::ScreenSystem::BaseScreen* top = screens->Current;
    // The menu must be on top, done with its transition, and no other request may be pending.
    if (top == menu && !top->Transition() && !screens->pending()) {
        // Cleared with the one request, so later visits to the menu do not open the configuration
        // again.
        waiting_ = false;
        screens->Show(config);
    }
}

void FinishSetup::OnCloned(const Platform::CloneMap& clones) {
    states = clones.Remap(states);
    screens = clones.Remap(screens);
    menu = clones.Remap(menu);
    config = clones.Remap(config);
    configSelector = clones.Remap(configSelector);
    playerManager = clones.Remap(playerManager);
    map = clones.Remap(map);
}

}  // namespace ZoneControl::Scenes

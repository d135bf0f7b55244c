/*
 * Turns a request for a match into a running one. Each public start operation passes its kind to
 * Start, which stores it in nextMatch and reaches StartNextMatch either through the state manager
 * or directly. StartNextMatch prepares the player manager for that kind and hands over to Begin,
 * while a resumed match takes its own path through Resume. Both paths frame the board before they
 * raise onMatchStarted. The finish side works from the score panel, whose object order
 * FinishRanking reads back as player slots.
 */
#include "scenes/MatchFlow.h"

#include <algorithm>

#include "board/MapManager.h"
#include "core/StateManager.h"
#include "match/GameConfigSelector.h"
#include "match/GameManager.h"
#include "match/MatchRecord.h"
#include "match/PlayerInfo.h"
#include "match/PlayerManager.h"
#include "match/PlayerScorePanel.h"
#include "match/PlayerTemplateScriptable.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "scenes/LandscapeRoom.h"
#include "scenes/TallColumn.h"

namespace ZoneControl::Scenes {

using Orvel::Game::ZoneControl::MatchRecord;
using Orvel::Game::ZoneControl::PlayerInfo;
using Orvel::Game::ZoneControl::PlayerManager;
using Orvel::Game::ZoneControl::PlayerScorePanel;

void MatchFlow::StartFastMatch() {
    Start(MatchKind::Fast);
}

void MatchFlow::StartConfiguredMatch() {
    Start(MatchKind::Configured);
}

void MatchFlow::RestartMatch() {
    Start(MatchKind::Again);
}

void MatchFlow::ContinueSavedMatch() {
    Start(MatchKind::Resume);
}

void MatchFlow::Start(MatchKind kind) {
    // Stored before the state change, since StartNextMatch takes no argument and reads the kind
    // from here.
    nextMatch = kind;
    if (states) {
        states->ChangeState(Orvel::Core::States::NewGame);
    } else {
        StartNextMatch();
    }
}

void MatchFlow::StartNextMatch() {
    switch (nextMatch) {
        case MatchKind::Fast:
            if (playerManager) {
                playerManager->fast(true);
                // A quick match is the described game whatever the last custom match chose.
                playerManager->botLevels.clear();
                ::ZoneControl::Model::MatchRules rules = playerManager->currentConfig.Rules();
                // Only these three rules are switched off; the others go back into the
                // configuration as they were read.
                rules.cornerTouch = rules.lastStanding = rules.fullBoardEnds = false;
                playerManager->currentConfig.SetRules(rules);
            }
            break;
        case MatchKind::Configured:
            if (configSelector) {
                configSelector->ApplyConfig();
            }
            if (playerManager) {
                playerManager->fast(false);
            }
            break;
        case MatchKind::Again:
            KeepSetUp();
            break;
        case MatchKind::Resume:
            // Success returns before Begin, so a continued match neither runs RestartGame nor adds
            // to matchesStarted_.
            if (Resume()) {
                return;
            }
            // The record went between the offer and the tap: a quick match instead.
            nextMatch = MatchKind::Fast;
            if (playerManager) {
                playerManager->fast(true);
            }
            break;
    }
    Begin();
}

bool MatchFlow::Resume() {
    const std::optional<::ZoneControl::Model::MatchState> saved = SavedMatch();
    // ResumeMatch is reached only with a record and a player manager. On false the camera is not
    // framed and no event is raised, which leaves StartNextMatch free to start a quick match
    // instead.
    if (!saved || !playerManager || !playerManager->ResumeMatch(*saved)) {
        return false;
    }
    FitBoardCamera();
    onMatchStarted.Invoke();
    return true;
}

std::optional<::ZoneControl::Model::MatchState> MatchFlow::SavedMatch() const {
    if (!playerManager || !map) {
        return std::nullopt;
    }
    return MatchRecord::Read(MatchRecord::ListsOf(map->mapSizes, playerManager->playerTemplates));
}

void MatchFlow::DiscardSavedMatch() {
    MatchRecord::Remove();
}

void MatchFlow::KeepSetUp() {
    // A quick match deals its looks and corners anew each time; a custom one plays again with
    // the looks and corners it was dealt, "random" slots included, without storing them.
    if (!playerManager || playerManager->fast()) {
        return;
    }
    const int count = playerManager->CountPlayers();
    if (count <= 0) {
        return;
    }
    PlayerManager::Templates looks;
    std::vector<int> places;
    const auto& corners = playerManager->PlayerSpawnPoints();
    // The smaller of the two counts ends the loop, so a slot that has no entry in playerInfos is
    // not indexed.
    for (int i = 0; i < count && i < static_cast<int>(playerManager->playerInfos.size()); ++i) {
        const PlayerInfo& player = *playerManager->playerInfos[static_cast<std::size_t>(i)];
        // A player without a template still adds a null entry, which keeps looks indexed by slot.
        looks.push_back(player.playerTemplate ? &player.playerTemplate->data : nullptr);
        for (std::size_t corner = 0; corner < corners.size(); ++corner) {
            // A corner is recognised by its position, and the first equal one counts. A player
            // standing on none of them adds nothing to places.
            if (corners[corner].Position() == player.spawnPoint.Position()) {
                places.push_back(static_cast<int>(corner));
                break;
            }
        }
    }
    playerManager->playerTemplatesPresets = looks;
    // The corners are kept only when each player matched one. With three players and one
    // unmatched, places holds 2 entries against 3 looks and no longer lines up with the slots, so
    // playerPlaces stays unchanged.
    if (places.size() == looks.size()) {
        playerManager->playerPlaces = places;
    }
}

void MatchFlow::Begin() {
    if (gameManager) {
        ++matchesStarted_;
        gameManager->RestartGame();
    }
    FitBoardCamera();
    onMatchStarted.Invoke();
}

void MatchFlow::StopMatch() {
    using Phase = PlayerManager::TurnPhase;
    if (gameManager && playerManager && playerManager->turnPhase() != Phase::None &&
        playerManager->turnPhase() != Phase::Finished) {
        gameManager->ResetGame();
    }
}

void MatchFlow::MatchFinished() {
    ++matchesFinished_;
    if (PlayerScorePanel* panel = playerManager ? playerManager->finishPlayerScorePanel : nullptr) {
        // Where players leave the match, who left last ranks higher: the cycle knows.
        if (playerManager->currentConfig.lastStanding) {
            panel->ranking = playerManager->Ranking();
        }
        panel->ApplySort();
    }
}

void MatchFlow::FitBoardCamera() {
    if (columnFit) {
        columnFit->Apply();
    }
    if (tallColumn) {
        tallColumn->Apply();
    }
    if (!boardCamera || !map || !boardCamera->gameObject()) {
        return;
    }
    const float width = static_cast<float>(Platform::Screen::width());
    const float height = static_cast<float>(Platform::Screen::height());
    // At least 1, because the cell size below is divided by it.
    const float side = static_cast<float>(std::max(map->mapSize.x, 1));
    const float centre = static_cast<float>(map->mapSize.y) * 0.5f;
    if (width > height && height > 0.0f) {
        // Landscape: the board fills the left half but for a margin, the panels stand in the
        // right half.
        const float margin = 0.04f * height;
        // On a 1920 x 1080 screen the margin is 43.2, so the board gets min(1080, 960) - 86.4 =
        // 873.6 pixels. With 20 cells a side, a cell is 43.68 pixels.
        const float boardPixels = std::min(height, width * 0.5f) - 2.0f * margin;
        const float cellPixels = std::max(boardPixels, 1.0f) / side;
        // Half the screen's height counted in cells: 1080 / 43.68 / 2, about 12.4.
        boardCamera->orthographicSize = height / cellPixels * 0.5f;
        // The camera stands a quarter of the screen's width to the right of the board's middle,
        // which puts that middle in the centre of the left half.
        boardCamera->gameObject()->localPosition = {side * 0.5f + width * 0.25f / cellPixels,
                                                    centre, -10.0f};
        return;
    }
    // The interface keeps its 1080 x 1920 layout whole on any screen (ScreenFit), so the
    // board follows the same scale: it spans the layout's width but for a margin, its centre
    // at 62% of the layout's height, between the score panel above and the dice and buttons
    // below.
    constexpr float kReferenceWidth = 1080.0f;
    constexpr float kReferenceHeight = 1920.0f;
    constexpr float kBoardWidth = 1040.0f;
    constexpr float kCentreAboveMiddle = (0.62f - 0.5f) * kReferenceHeight;
    // The smaller ratio is the one at which the whole layout fits, so on a taller screen the width
    // decides and on a wider one the height.
    const float scale = std::min(width / kReferenceWidth, height / kReferenceHeight);
    // At 1080 x 1920 the scale is 1, and a board of 20 cells gets 1040 / 20 = 52 pixels a cell.
    const float cellPixels = kBoardWidth * scale / side;
    boardCamera->orthographicSize = height / cellPixels * 0.5f;
    boardCamera->gameObject()->localPosition = {
        // Lowering the camera raises the board on the screen: 230.4 layout units at 52 pixels a
        // cell are about 4.4 cells.
        side * 0.5f, centre - kCentreAboveMiddle * scale / cellPixels, -10.0f};
}

std::vector<int> MatchFlow::FinishRanking() const {
    std::vector<int> ranking;
    const PlayerScorePanel* panel = playerManager ? playerManager->finishPlayerScorePanel : nullptr;
    if (!panel) {
        return ranking;
    }
    struct Ranked {
        std::size_t place;
        int slot;
    };
    std::vector<Ranked> shown;
    for (std::size_t i = 0; i < panel->playerScoreUIs.size(); ++i) {
        const PlayerScorePanel::PlayerScoreUI& entry = panel->playerScoreUIs[i];
        // Skipped entries still use up their index, so the slots returned can have gaps but keep
        // pointing at the same players.
        if (!entry.main || !entry.main->activeSelf() || !entry.playerInfo) {
            continue;
        }
        shown.push_back({entry.main->GetSiblingIndex(), static_cast<int>(i)});
    }
    // The panel's order is taken from the sibling indices. If slots 0, 1 and 2 stand at 2, 0 and
    // 1, the result is 1, 2, 0.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const Ranked& a, const Ranked& b) { return a.place < b.place; });
    for (const Ranked& entry : shown) {
        ranking.push_back(entry.slot);
    }
    return ranking;
}

}  // namespace ZoneControl::Scenes

#include "scenes/MatchFlow.h"

#include <algorithm>

#include "board/MapManager.h"
#include "match/GameConfigSelector.h"
#include "match/GameManager.h"
#include "match/PlayerInfo.h"
#include "match/PlayerManager.h"
#include "match/PlayerScorePanel.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"

namespace ZoneControl::Scenes {

using Orvel::Game::ZoneControl::PlayerInfo;
using Orvel::Game::ZoneControl::PlayerScorePanel;

namespace {

void Show(Platform::GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) {
        object->SetActive(shown);
    }
}

}  // namespace

void MatchFlow::StartFastMatch() {
    if (playerManager) {
        playerManager->fast(true);
    }
    Begin();
}

void MatchFlow::StartConfiguredMatch() {
    if (configSelector) {
        configSelector->ApplyConfig();
    }
    if (playerManager) {
        playerManager->fast(false);
    }
    Begin();
}

void MatchFlow::RestartMatch() {
    Begin();
}

void MatchFlow::Begin() {
    for (Platform::GameObject* menu : menuScreens) {
        Show(menu, false);
    }
    // Hidden first, so that showing it at the end ranks this match's players.
    Show(finishScreen, false);
    Show(matchScreen, true);
    if (gameManager) {
        ++matchesStarted_;
        gameManager->RestartGame();
    }
    FitBoardCamera();
}

void MatchFlow::FitBoardCamera() {
    if (!boardCamera || !map || !boardCamera->gameObject()) {
        return;
    }
    // The board spans the screen's width but for a margin, its centre at 62% of the height,
    // between the score panel above and the dice and buttons below.
    constexpr float kWidthShare = 1040.0f / 1080.0f;
    constexpr float kReferenceAspect = 1080.0f / 1920.0f;
    constexpr float kCentreHeight = 0.62f;
    const float side = static_cast<float>(map->mapSize.x);
    const float visibleHeight = side / kWidthShare / kReferenceAspect;
    boardCamera->orthographicSize = visibleHeight * 0.5f;
    const float centre = static_cast<float>(map->mapSize.y) * 0.5f;
    boardCamera->gameObject()->localPosition = {
        side * 0.5f, centre - (kCentreHeight - 0.5f) * visibleHeight, -10.0f};
}

void MatchFlow::ShowMenu() {
    Show(finishScreen, false);
    Show(matchScreen, false);
    if (!menuScreens.empty()) {
        Show(menuScreens.front(), true);
    }
}

void MatchFlow::ShowFinish() {
    ++matchesFinished_;
    Show(finishScreen, true);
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
        if (!entry.main || !entry.main->activeSelf() || !entry.playerInfo) {
            continue;
        }
        shown.push_back({entry.main->GetSiblingIndex(), static_cast<int>(i)});
    }
    std::stable_sort(shown.begin(), shown.end(),
                     [](const Ranked& a, const Ranked& b) { return a.place < b.place; });
    for (const Ranked& entry : shown) {
        ranking.push_back(entry.slot);
    }
    return ranking;
}

}  // namespace ZoneControl::Scenes

/*
 * Supplies the default reactions to a run's requests, moving between the finish panel and the
 * state machine. Panel, manager and state machine are looked up afresh on each use, and a missing
 * one skips its own step while the others still run. The empty methods are hooks for derived
 * controllers.
 */
#include "core/Game.h"

#include "core/GameManager.h"
#include "core/PanelFinish.h"
#include "core/StateManager.h"
#include "core/States.h"
#include "core/UIPanelBase.h"
#include "platform/GameObject.h"

namespace Orvel::Core {

namespace {

void EnterState(States state) {
    if (StateManager* states = StateManager::instance()) {
        states->ChangeState(state);
    }
}

// Needs both the panel and the manager, so callers can pass on a failed lookup unchecked.
void InitScore(PanelFinish* panel) {
    GameManager* manager = GameManager::instance();
    if (panel && manager) {
        panel->InitScore(manager->score, manager->GetHighScore());
    }
}

}  // namespace

PanelFinish* Game::WinPanelFinish() {
    GameManager* manager = GameManager::instance();
    if (!manager || !manager->panelWin) {
        return nullptr;
    }
    return manager->panelWin->GetComponent<PanelFinish>();
}

void Game::FindGame() {
    if (GameManager* manager = GameManager::instance()) {
        // This goes back through the manager, which calls StopGame on its own gameController.
        manager->StopGame();
    }
}

void Game::StartGame(bool /*newGame*/) {}
void Game::RestartGame() {}
void Game::ContinueGame() {}
void Game::StopGame() {}

void Game::Pause(bool showPopup) {
    // Without a popup nothing happens here; the manager has already stopped the clock before
    // forwarding.
    if (!showPopup) {
        return;
    }
    if (PanelFinish* panel = WinPanelFinish()) {
        panel->Init(PanelFinish::State::Pause);
    }
    EnterState(States::Pause);
}

void Game::UnPause() {}

void Game::Win() {
    PanelFinish* panel = WinPanelFinish();
    if (panel) {
        // The panel is filled before the state changes, so hooks run by the change find the
        // outcome and score in place.
        panel->Init(PanelFinish::State::Win);
    }
    InitScore(panel);
    EnterState(States::Finish);
}

void Game::Loose() {
    EnterState(States::Finish);
    // The state's hooks may have replaced the panel; look it up afterwards.
    PanelFinish* panel = WinPanelFinish();
    if (panel) {
        panel->Init(PanelFinish::State::Loose);
    }
    InitScore(panel);
}

void Game::ResumeGame() {}

int Game::GetMoneyByScore() {
    GameManager* manager = GameManager::instance();
    return manager ? manager->score : 0;
}

bool Game::AddItem(const std::string& /*itemName*/, int /*count*/) {
    return false;
}

bool Game::useAdsAction() const {
    return false;
}

}  // namespace Orvel::Core

/*
 * Runs the controller side of a sample game: starting a run cycles the scene objects, and ending
 * one marks the matching finish panel and moves the state machine to Finish. It reaches the
 * manager and the state machine through their current instances and skips whichever is absent.
 * Stopping, continuing and adding items have no effect here.
 */
#include "core/MyGameExample.h"

#include "core/GameManager.h"
#include "core/PanelFinish.h"
#include "core/State.h"
#include "core/StateManager.h"
#include "core/UIPanelBase.h"
#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/Instance.h"
#include "platform/RectTransform.h"

namespace Orvel::Core {

namespace {

// The member pointer chooses which of the manager's panels to use. The outcome is set before the
// state changes, so a panel enabled by that change already holds it when its OnEnable runs Init.
// The state changes even when no panel was found.
void ShowOutcome(UIPanelBase* GameManager::*panel, PanelFinish::State outcome) {
    GameManager* manager = GameManager::instance();
    if (manager && manager->*panel) {
        if (PanelFinish* finish = (manager->*panel)->GetComponent<PanelFinish>()) {
            finish->Init(outcome);
        }
    }
    if (StateManager* states = StateManager::instance()) {
        states->ChangeState(States::Finish);
    }
}

}  // namespace

MyGameExample* MyGameExample::instance() {
    return Platform::Instance<MyGameExample>::Get();
}

void MyGameExample::OnCloned(const Platform::CloneMap& map) {
    BtnFinishContinue = map.Remap(BtnFinishContinue);
    BtnAction = map.Remap(BtnAction);
    for (auto& object : objectsToStart) {
        object = Platform::WeakRef<Platform::GameObject>(map.Remap(object.get()));
    }
}

void MyGameExample::StartGame(bool newGame) {
    // Two passes, so every live object has been switched off before the first one comes back on.
    for (const auto& object : objectsToStart) {
        if (Platform::GameObject* target = object.get()) {
            target->SetActive(false);
        }
    }
    for (const auto& object : objectsToStart) {
        if (Platform::GameObject* target = object.get()) {
            target->SetActive(true);
        }
    }
    if (newGame) {
        if (GameManager* manager = GameManager::instance()) {
            manager->SetScore(0);
        }
    }
}

void MyGameExample::RestartGame() {
    if (GameManager* manager = GameManager::instance()) {
        // Goes through the manager instead of calling this class's own StartGame directly.
        manager->StartGame(true);
    }
}

void MyGameExample::StopGame() {}
void MyGameExample::ContinueGame() {}

void MyGameExample::Win() {
    ShowOutcome(&GameManager::panelWin, PanelFinish::State::Win);
}

void MyGameExample::Loose() {
    ShowOutcome(&GameManager::panelLoose, PanelFinish::State::Loose);
}

bool MyGameExample::AddItem(const std::string& /*itemName*/, int /*count*/) {
    return false;
}

bool MyGameExample::useAdsAction() const {
    const StateManager* states = StateManager::instance();
    // With no earlier state there is no telling how the run began, so the answer is no.
    if (!states || !states->previousState) {
        return false;
    }
    const States previous = states->previousState->state;
    return previous == States::NewGame || previous == States::RestartGame;
}

}  // namespace Orvel::Core

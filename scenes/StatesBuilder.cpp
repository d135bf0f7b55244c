/*
 * Builds the state machine and fills it with the game's states, each a child object whose start
 * hook drives the match, game time, sound and screens. StateMachine comes first, so that other
 * parts can be given the machine; GameStates follows once the screens and the match exist. NewGame
 * and Resume only pass through: they do their work and move on to Game.
 */
#include "scenes/StatesBuilder.h"

#include "core/State.h"
#include "core/StateComponent.h"
#include "core/StateManager.h"
#include "core/localization/LocalizationManager.h"
#include "core/screens/Popup.h"
#include "core/screens/ScreenManager.h"
#include "core/sound/SoundController.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "scenes/InterfaceParts.h"
#include "scenes/MatchFlow.h"

namespace ZoneControl::Scenes::Builders {

using Orvel::Core::StateManager;
using Orvel::Core::States;
using Orvel::Core::SoundSystem::SoundController;
using Orvel::ScreenSystem::BaseScreen;
using Orvel::ScreenSystem::ScreenManager;

StateManager* StateMachine(Platform::Scene& scene) {
    auto* states = scene.CreateObject("States")->AddComponent<StateManager>();
    states->startState = States::MainMenu;
    return states;
}

void GameStates(Platform::Scene& scene, StateManager& states, InterfaceParts& ui, MatchFlow& flow,
                SoundController& sounds) {
    Platform::GameObject* statesObject = states.gameObject();
    // Returns a reference to the data inside the component, so hooks and settings added through it
    // reach the state itself and not a copy.
    auto add = [&](States which, const char* name,
                   BaseScreen* panel = nullptr) -> Orvel::Core::State& {
        auto* component =
            scene.CreateObject(name, statesObject)->AddComponent<Orvel::Core::StateComponent>();
        component->data.name = name;
        component->data.state = which;
        component->data.panel = panel;
        return component->data;
    };
    // The hooks capture by value, so they keep these pointers and not the parameters. The parts
    // struct may go after the build, but the objects pointed to must outlive the states.
    ScreenManager* screens = ui.screenManager;
    StateManager* machine = &states;
    MatchFlow* match = &flow;
    SoundController* sound = &sounds;
    BaseScreen* menu = ui.menu;
    BaseScreen* matchScreen = ui.match;
    BaseScreen* finish = ui.finish;
    Orvel::ScreenSystem::Popup* pause = ui.pause;
    BaseScreen* shop = ui.shop;

    add(States::MainMenu, "MainMenu").onStart.AddAuthoredListener([=] {
        match->StopMatch();
        // The menu can be reached from a pause, which leaves game time at zero.
        Platform::Time::timeScale(1.0f);
        sound->StopAll();
        screens->HideAllAndShow(menu);
    });
    add(States::NewGame, "NewGame").onStart.AddAuthoredListener([=] {
        // A pause asked for as the match ended has no popup to resume from; a new match runs.
        Platform::Time::timeScale(1.0f);
        // The match is started before the change of state, so the Game state shows a match already
        // set up.
        match->StartNextMatch();
        machine->ChangeState(States::Game);
    });
    add(States::Game, "Game").onStart.AddAuthoredListener([=] {
        screens->HideAllAndShow(matchScreen);
    });
    add(States::Pause, "Pause", pause).onStart.AddAuthoredListener([=] {
        // Looked up on every pause, so the title follows a change of language.
        pause->Message =
            Orvel::Core::LocalizationSystem::LocalizationManager::Localize("Pause/Title");
        // Game time stands: turns, rolls and the board's animations wait.
        Platform::Time::timeScale(0.0f);
        sound->PauseAll();
    });
    add(States::Resume, "Resume").onStart.AddAuthoredListener([=] {
        // Undoes both things the pause did, time and sound, before play goes on.
        Platform::Time::timeScale(1.0f);
        sound->UnPauseAll();
        machine->ChangeStateNow(States::Game);
    });
    add(States::Shop, "Shop").onStart.AddAuthoredListener([=] { screens->HideAllAndShow(shop); });
    Orvel::Core::State& finished = add(States::Finish, "Finish");
    finished.onStart.AddAuthoredListener([=] {
        // The match is closed before the finish screen appears.
        match->MatchFinished();
        screens->HideAllAndShow(finish);
    });
    // Between matches: leaving the finish screen asks the advert broker for an advert.
    finished.adsConfig.showAdsOnComplete = true;
    // Called after all the states are added, so that the machine takes in the full set.
    states.UpdateStates();
}

}  // namespace ZoneControl::Scenes::Builders

/*
 * Connects the music to the game's states and, in debug builds, adds a log console opened by
 * holding the settings title. The two parts are independent, and each adds nothing when an object
 * it needs is missing. Shell therefore has to run after the sounds, states, canvas and settings
 * screen are in place.
 */
#include "scenes/ShellBuilder.h"

#include "core/State.h"
#include "core/StateComponent.h"
#include "core/StateManager.h"
#include "core/States.h"
#include "core/sound/SoundController.h"
#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/InterfaceKit.h"
#include "scenes/InterfaceParts.h"
#include "scenes/MusicSwitch.h"
#include "scenes/ShellConsole.h"

#include "app/DubugConsoleOpenner.h"

namespace ZoneControl::Scenes::Builders {

using Orvel::Core::States;
using Platform::GameObject;

namespace {

constexpr float kConsoleHoldSeconds = 1.5f;

// Each state's entry switches the music after the state's own hooks, which stop every sound on
// the way to the menu.
void WireMusic(GameScene& game) {
    if (!game.sounds || !game.states) {
        return;
    }
    // One MusicSwitch serves all the states; the listeners below share this pointer.
    auto* music = game.sounds->gameObject()->AddComponent<MusicSwitch>();
    music->sounds = game.sounds;
    for (Orvel::Core::StateComponent* component : game.states->states) {
        Orvel::Core::State& state = component->data;
        switch (state.state) {
            case States::MainMenu:
            case States::Shop:
                state.onStart.AddAuthoredListener([music] { music->Menu(); });
                break;
            case States::Game:
                state.onStart.AddAuthoredListener([music] { music->Match(); });
                break;
            case States::Finish:
                state.onStart.AddAuthoredListener([music] { music->Quiet(); });
                break;
            // Entering any other state makes no call on the MusicSwitch.
            default:
                break;
        }
    }
}

// Testers hold the settings' title to open the log over the game; players never see it.
void DebugConsole(InterfaceKit& kit, InterfaceParts& ui, GameScene& game) {
    // Found by the name SettingsScreen gives it; renaming it there would silently drop the
    // console.
    GameObject* title = ui.settingsScreen ? ui.settingsScreen->FindChild("Title") : nullptr;
    if (!Platform::Application::isDebugBuild() || !game.canvas || !title) {
        return;
    }
    GameObject* canvas = game.canvas->gameObject();
    // Covers the upper half of the canvas.
    GameObject* panel = kit.Object("DebugPanel", canvas, Box{{0, 0.5f}, {1, 1}, {}, {}});
    Platform::Image* backdrop = kit.Image(panel, "", {0.0f, 0.0f, 0.0f, 0.75f});
    // Neither the backdrop nor the text takes touches, so the game under the open log can still be
    // used.
    backdrop->raycastTarget = false;
    Platform::Text* view = kit.Text(panel, "Lines", Box{{0, 0}, {1, 1}, {}, {-40, -40}}, "", 26,
                                    Platform::TextAnchor::UpperLeft);
    view->raycastTarget = false;
    view->color = {0.85f, 1.0f, 0.85f, 1.0f};
    // Starts hidden; ShellConsole::Update shows it once the console is open.
    panel->SetActive(false);

    // Placed on an object of its own, because its Update has to switch the panel on while the
    // panel is inactive.
    auto* shell = kit.scene().CreateObject("DebugConsole")->AddComponent<ShellConsole>();
    shell->panel = panel;
    shell->view = view;
    // An invisible catcher over the title: a text takes no touches of its own.
    GameObject* gesture = kit.Object("ConsoleGesture", title, Fill());
    kit.Image(gesture, "", {0.0f, 0.0f, 0.0f, 0.0f});
    auto* opener = gesture->AddComponent<Orvel::Core::DubugConsoleOpenner>();
    opener->timeToAction = kConsoleHoldSeconds;
    // The opener borrows the console; the ShellConsole keeps ownership.
    opener->console = &shell->console();
}

}  // namespace

void Shell(InterfaceKit& kit, InterfaceParts& ui, GameScene& game) {
    WireMusic(game);
    DebugConsole(kit, ui, game);
}

}  // namespace ZoneControl::Scenes::Builders

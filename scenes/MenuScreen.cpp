#include "scenes/MenuScreen.h"

#include "core/States.h"
#include "core/screens/ScreenManager.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "scenes/InterfaceKit.h"
#include "scenes/InterfaceParts.h"
#include "scenes/MatchFlow.h"
#include "scenes/ScreenWiring.h"

namespace ZoneControl::Scenes::Builders {

using Orvel::Core::States;
using Orvel::ScreenSystem::BaseScreen;
using Orvel::ScreenSystem::ScreenManager;

void MenuScreen(InterfaceKit& kit, InterfaceParts& ui, MatchFlow& flow) {
    kit.Text(ui.menuScreen, "Title", At(0, 560, 1000, 160), "Menu/Title", 96);
    MatchFlow* match = &flow;
    Platform::Button* fast =
        kit.Button(ui.menuScreen, "FastGameButton", At(0, 200, 640, 130), "Menu/FastGame");
    fast->onClick.AddAuthoredListener([match] { match->nextMatch = MatchFlow::MatchKind::Fast; });
    ActivatesState(fast, States::NewGame);
    ScreenManager* screens = ui.screenManager;
    BaseScreen* config = ui.config;
    BaseScreen* settings = ui.settings;
    kit.Button(ui.menuScreen, "CustomGameButton", At(0, 40, 640, 130), "Menu/CustomGame")
        ->onClick.AddAuthoredListener([screens, config] { screens->Show(config); });
    kit.Button(ui.menuScreen, "SettingsButton", At(0, -120, 640, 130), "Menu/Settings")
        ->onClick.AddAuthoredListener([screens, settings] { screens->Show(settings); });
}

}  // namespace ZoneControl::Scenes::Builders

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
    kit.Text(ui.menuScreen, "Title", At(0, 640, 1000, 160), "Menu/Title", 96);
    MatchFlow* match = &flow;
    // One column of equal buttons; the way into a match first.
    constexpr float kTop = 440;
    constexpr float kStep = 130;
    float y = kTop;
    auto next = [&](const char* name, const char* key) {
        Platform::Button* button = kit.Button(ui.menuScreen, name, At(0, y, 640, 112), key);
        y -= kStep;
        return button;
    };
    Platform::Button* fast = next("FastGameButton", "Menu/FastGame");
    fast->onClick.AddAuthoredListener([match] { match->nextMatch = MatchFlow::MatchKind::Fast; });
    ActivatesState(fast, States::NewGame);
    ScreenManager* screens = ui.screenManager;
    BaseScreen* config = ui.config;
    BaseScreen* settings = ui.settings;
    BaseScreen* records = ui.records;
    next("CustomGameButton", "Menu/CustomGame")->onClick.AddAuthoredListener([screens, config] {
        screens->Show(config);
    });
    ActivatesState(next("ShopButton", "Menu/Shop"), States::Shop);
    next("RecordsButton", "Menu/Records")->onClick.AddAuthoredListener([screens, records] {
        screens->Show(records);
    });
    ui.howToPlayButton = next("HowToPlayButton", "Menu/Tutorial");
    next("SettingsButton", "Menu/Settings")->onClick.AddAuthoredListener([screens, settings] {
        screens->Show(settings);
    });
}

}  // namespace ZoneControl::Scenes::Builders

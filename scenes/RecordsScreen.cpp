#include "scenes/RecordsScreen.h"

#include "core/screens/ScreenManager.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/InterfaceKit.h"
#include "scenes/InterfaceParts.h"
#include "scenes/QuickTweenScreen.h"
#include "scenes/ScreenWiring.h"

namespace ZoneControl::Scenes::Builders {

void RecordsScreen(InterfaceKit& kit, InterfaceParts& ui, GameScene& /*game*/) {
    ui.recordsScreen = kit.Screen("RecordsScreen", ui.screens, {0.97f, 0.96f, 0.93f, 1.0f});
    kit.Text(ui.recordsScreen, "Title", At(0, 820, 1000, 120), "Records/Title", 72);
    auto* shown = ui.recordsScreen->AddComponent<QuickTweenScreen>();
    shown->hideCurrent = true;
    ui.records = shown;
    Orvel::ScreenSystem::ScreenManager* screens = ui.screenManager;
    Platform::Button* back =
        kit.Button(ui.recordsScreen, "BackButton", At(0, -800, 640, 120), "Records/Back");
    back->onClick.AddAuthoredListener([screens] { screens->Hide(); });
    CancelsWith(shown, back);
}

}  // namespace ZoneControl::Scenes::Builders

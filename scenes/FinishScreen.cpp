#include "scenes/FinishScreen.h"

#include "core/States.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/VerticalLayoutGroup.h"
#include "scenes/InterfaceKit.h"
#include "scenes/InterfaceParts.h"
#include "scenes/MatchFlow.h"
#include "scenes/MatchParts.h"
#include "scenes/ScreenWiring.h"

namespace ZoneControl::Scenes::Builders {

using Orvel::Core::States;

void FinishScreenLayout(InterfaceKit& kit, InterfaceParts& ui, MatchHolders& holders) {
    kit.Text(ui.finishScreen, "Title", At(0, 760, 1000, 120), "finish", 72);
    holders.finish = kit.Object("FinishScorePanel", ui.finishScreen, At(0, 150, 900, 1000));
    auto* column = holders.finish->AddComponent<Platform::VerticalLayoutGroup>();
    column->spacing = 20;
    column->childControlWidth = true;
    column->childControlHeight = true;
}

void FinishScreenButtons(InterfaceKit& kit, InterfaceParts& ui, MatchFlow& flow) {
    MatchFlow* match = &flow;
    Platform::Button* restart =
        kit.Button(ui.finishScreen, "RestartButton", At(0, -600, 640, 130), "Finish/Restart");
    restart->onClick.AddAuthoredListener(
        [match] { match->nextMatch = MatchFlow::MatchKind::Again; });
    ActivatesState(restart, States::NewGame);
    Platform::Button* menu =
        kit.Button(ui.finishScreen, "MenuButton", At(0, -760, 640, 130), "Finish/Menu");
    ActivatesState(menu, States::MainMenu);
    CancelsWith(ui.finish, menu);
}

}  // namespace ZoneControl::Scenes::Builders

#include "scenes/ShopScreen.h"

#include "core/States.h"
#include "core/screens/BaseScreen.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/InterfaceKit.h"
#include "scenes/InterfaceParts.h"
#include "scenes/ScreenWiring.h"

namespace ZoneControl::Scenes::Builders {

void ShopScreen(InterfaceKit& kit, InterfaceParts& ui, GameScene& /*game*/) {
    ui.shopScreen = kit.Screen("ShopScreen", ui.screens, {0.97f, 0.96f, 0.93f, 1.0f});
    kit.Text(ui.shopScreen, "Title", At(0, 820, 1000, 120), "Shop/Title", 72);
    ui.shop = ui.shopScreen->AddComponent<Orvel::ScreenSystem::BaseScreen>();
    Platform::Button* back =
        kit.Button(ui.shopScreen, "BackButton", At(0, -800, 640, 120), "Shop/Back");
    ActivatesState(back, Orvel::Core::States::MainMenu);
    CancelsWith(ui.shop, back);
}

}  // namespace ZoneControl::Scenes::Builders

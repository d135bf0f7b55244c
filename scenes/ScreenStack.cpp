/*
 * Builds the canvas, the object that holds the screens, and three full-size screens inside it. The
 * order matters: ScreenStack needs the canvas's object, and FullScreens places its screens under
 * ui.screens, which ScreenStack sets. What the last two make is recorded in InterfaceParts, where
 * other builders find it.
 */
#include "scenes/ScreenStack.h"

#include "core/screens/BaseScreen.h"
#include "core/screens/ScreenManager.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "scenes/InterfaceKit.h"
#include "scenes/InterfaceParts.h"

namespace ZoneControl::Scenes::Builders {

using Orvel::ScreenSystem::BaseScreen;

Platform::Canvas* MakeCanvas(Platform::Scene& scene) {
    Platform::GameObject* object = scene.CreateObject("Canvas");
    object->AddComponent<Platform::RectTransform>();
    auto* canvas = object->AddComponent<Platform::Canvas>();
    FitToReferenceLayout(*canvas);
    return canvas;
}

void ScreenStack(InterfaceKit& kit, Platform::GameObject* canvas, InterfaceParts& ui) {
    // The screens sit in one object of their own, so that the consent panel after it stays
    // above whichever screen comes up.
    ui.screens = kit.Object("Screens", canvas, Fill());
    ui.screenManager = ui.screens->AddComponent<Orvel::ScreenSystem::ScreenManager>();
    ui.screenManager->instantCancelButton = true;
}

void FullScreens(InterfaceKit& kit, InterfaceParts& ui) {
    ui.menuScreen = kit.Screen("MenuScreen", ui.screens, {0.97f, 0.96f, 0.93f, 1.0f});
    // Made with Object instead of Screen, so it is given no background colour, unlike the menu and
    // finish screens.
    ui.matchScreen = kit.Object("MatchScreen", ui.screens, Fill());
    ui.finishScreen = kit.Screen("FinishScreen", ui.screens, {0.97f, 0.96f, 0.93f, 1.0f});
    // Full-screen swaps need no animation.
    ui.menu = ui.menuScreen->AddComponent<BaseScreen>();
    // All three get a plain BaseScreen, whereas the settings screen uses a QuickTweenScreen.
    ui.match = ui.matchScreen->AddComponent<BaseScreen>();
    ui.finish = ui.finishScreen->AddComponent<BaseScreen>();
}

}  // namespace ZoneControl::Scenes::Builders

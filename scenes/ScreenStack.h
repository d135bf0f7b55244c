#pragma once

namespace Platform {
class Canvas;
class GameObject;
class Scene;
}  // namespace Platform

namespace ZoneControl::Scenes::Builders {

class InterfaceKit;
struct InterfaceParts;

// The canvas every screen is drawn on.
Platform::Canvas* MakeCanvas(Platform::Scene& scene);

// The screen stack's object on the canvas, with its screen manager.
void ScreenStack(InterfaceKit& kit, Platform::GameObject* canvas, InterfaceParts& ui);

// The menu, match and finish screens, still empty.
void FullScreens(InterfaceKit& kit, InterfaceParts& ui);

}  // namespace ZoneControl::Scenes::Builders

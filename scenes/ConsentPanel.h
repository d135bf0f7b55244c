#pragma once

namespace Platform {
class GameObject;
}

namespace ZoneControl::Scenes::Builders {

class InterfaceKit;

// The consent question over everything else, with its own dimmed backdrop; hidden until the
// privacy button or, on the menu, the consent gate shows it.
Platform::GameObject* ConsentPanel(InterfaceKit& kit, Platform::GameObject* canvas);

}  // namespace ZoneControl::Scenes::Builders

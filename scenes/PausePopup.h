#pragma once

namespace ZoneControl::Scenes::Builders {

class InterfaceKit;
struct InterfaceParts;

// The pause: a dimmed match under a small window that goes on, opens the settings, restarts
// or goes back to the menu. Its title is the popup's message, set when the pause begins. Made
// after the settings screen, which it opens.
void PausePopup(InterfaceKit& kit, InterfaceParts& ui);

}  // namespace ZoneControl::Scenes::Builders

#include "scenes/ConsentGate.h"

#include "core/screens/BaseScreen.h"
#include "core/screens/ScreenManager.h"
#include "platform/CloneMap.h"
#include "platform/GameObject.h"

namespace ZoneControl::Scenes {

void ConsentGate::Ask() {
    waiting_ = true;
    ShowWhenSettled();
}

bool ConsentGate::MenuSettled() const {
    if (!screens || !menu) {
        return false;
    }
    // A change asked for (a tapped Quick match) takes the menu away on the stack's next pass.
    return screens->Current == menu && !screens->pending() && !menu->Transition();
}

void ConsentGate::Update() {
    if (waiting_) {
        ShowWhenSettled();
    }
}

void ConsentGate::ShowWhenSettled() {
    if (!panel) {
        waiting_ = false;
        return;
    }
    if (!MenuSettled()) {
        return;
    }
    waiting_ = false;
    panel->SetActive(true);
}

void ConsentGate::OnCloned(const Platform::CloneMap& map) {
    panel = map.Remap(panel);
    screens = map.Remap(screens);
    menu = map.Remap(menu);
}

}  // namespace ZoneControl::Scenes

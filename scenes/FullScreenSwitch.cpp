#include "scenes/FullScreenSwitch.h"

#include "core/ui/DuoToggleUI.h"
#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/WeakRef.h"

namespace ZoneControl::Scenes {

using Orvel::Core::UIControls::DuoToggleUI;

FullScreenSwitch* FullScreenSwitch::On(DuoToggleUI& toggle) {
    auto* fullScreen = toggle.gameObject()->AddComponent<FullScreenSwitch>();
    fullScreen->toggle = &toggle;
    // The switch may outlive the component, so the listeners check that it still exists.
    Platform::WeakRef<FullScreenSwitch> self(fullScreen);
    toggle.onSetOn.AddAuthoredListener([self] {
        if (FullScreenSwitch* component = self.get()) {
            component->Request(true);
        }
    });
    toggle.onSetOff.AddAuthoredListener([self] {
        if (FullScreenSwitch* component = self.get()) {
            component->Request(false);
        }
    });
    return fullScreen;
}

void FullScreenSwitch::OnEnable() {
    seen_ = Platform::Screen::fullScreen();
    Show(seen_);
}

void FullScreenSwitch::Update() {
    // Entered or left by the player's tap, a key of the browser's or the system's.
    if (Platform::Screen::fullScreen() != seen_) {
        seen_ = Platform::Screen::fullScreen();
        StopSequence(answer_);
        Show(seen_);
    }
}

void FullScreenSwitch::Request(bool on) {
    Platform::Screen::RequestFullScreen(on);
    StopSequence(answer_);
    answer_ = StartSequence(ShowOutcomeLater());
}

void FullScreenSwitch::Show(bool on) {
    if (toggle) {
        toggle->SetValue(on);
    }
}

Platform::Sequence FullScreenSwitch::ShowOutcomeLater() {
    // Real seconds: the settings also open over a paused match.
    co_await Platform::Wait::RealSeconds{kAnswerSeconds};
    Show(Platform::Screen::fullScreen());
}

void FullScreenSwitch::OnCloned(const Platform::CloneMap& map) {
    toggle = map.Remap(toggle);
}

}  // namespace ZoneControl::Scenes

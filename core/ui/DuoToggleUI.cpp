/*
 * Wires two buttons into one switch. Awake hooks a listener to each button's click; a click fires
 * the event for the new state and then swaps which button is visible, and OnDestroy unhooks both.
 * The switch has no field for its state: it shows only in which button object is active.
 */
#include "core/ui/DuoToggleUI.h"

#include "platform/Button.h"
#include "platform/CloneMap.h"
#include "platform/GameObject.h"

namespace Orvel::Core::UIControls {

DuoToggleUI::DuoToggleUI(const DuoToggleUI& other)
    : Platform::Component(other),
      btnOn(other.btnOn),
      btnOff(other.btnOff),
      onSetOn(other.onSetOn),
      onSetOff(other.onSetOff) {}

void DuoToggleUI::Awake() {
    // The buttons may outlive the switch, so the listeners check that it still exists.
    Platform::WeakRef<DuoToggleUI> self(this);
    if (btnOn) {
        subscribedOn_.Add(btnOn, btnOn->onClick, [self] {
            if (DuoToggleUI* toggle = self.get()) {
                // Fired before the swap, so the SetValue below has the last word over one made by
                // a listener.
                toggle->onSetOff.Invoke();
                toggle->SetValue(false);
            }
        });
    }
    if (btnOff) {
        subscribedOff_.Add(btnOff, btnOff->onClick, [self] {
            if (DuoToggleUI* toggle = self.get()) {
                toggle->onSetOn.Invoke();
                toggle->SetValue(true);
            }
        });
    }
}

void DuoToggleUI::OnDestroy() {
    subscribedOn_.Remove();
    subscribedOff_.Remove();
}

void DuoToggleUI::OnCloned(const Platform::CloneMap& map) {
    btnOn = map.Remap(btnOn);
    btnOff = map.Remap(btnOff);
}

void DuoToggleUI::SetValue(bool active) {
    if (btnOn && btnOn->gameObject()) {
        btnOn->gameObject()->SetActive(active);
    }
    if (btnOff && btnOff->gameObject()) {
        btnOff->gameObject()->SetActive(!active);
    }
}

}  // namespace Orvel::Core::UIControls

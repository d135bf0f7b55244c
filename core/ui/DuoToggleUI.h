#pragma once

#include "platform/Component.h"
#include "platform/EventHook.h"
#include "platform/HookSubscription.h"
#include "platform/WeakRef.h"

namespace Platform {
class Button;
}

namespace Orvel::Core::UIControls {

// An on/off switch made of two buttons: `btnOn` is shown while on, `btnOff` while off.
// Tapping the shown button reports the new state and flips it.
class DuoToggleUI : public Platform::Component {
public:
    DuoToggleUI() = default;
    // A copy keeps the fields, not the button subscriptions.
    DuoToggleUI(const DuoToggleUI& other);

    Platform::Button* btnOn = nullptr;
    Platform::Button* btnOff = nullptr;
    Platform::EventHook<> onSetOn;
    Platform::EventHook<> onSetOff;

    // Shows the state; fires nothing.
    void SetValue(bool active);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    Platform::HookSubscription<> subscribedOn_;
    Platform::HookSubscription<> subscribedOff_;
};

}  // namespace Orvel::Core::UIControls

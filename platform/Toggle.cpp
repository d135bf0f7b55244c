#include "platform/Toggle.h"

#include "platform/CloneMap.h"
#include "platform/ToggleGroup.h"

namespace Platform {

void Toggle::Set(bool value, bool notify) {
    if (value == isOn_) {
        return;
    }
    ToggleGroup* current = group_.get();
    if (!value && current && !current->allowSwitchOff && current->ActiveToggles().size() <= 1) {
        return;  // the last toggle on in a group that needs one stays on
    }
    isOn_ = value;
    if (isOn_ && current) {
        current->NotifyToggleOn(this, notify);
    }
    if (notify) {
        onValueChanged.Invoke(isOn_);
    }
}

void Toggle::ForceOff(bool notify) {
    if (!isOn_) {
        return;
    }
    isOn_ = false;
    if (notify) {
        onValueChanged.Invoke(false);
    }
}

void Toggle::group(ToggleGroup* value) {
    ToggleGroup* old = group_.get();
    if (old == value) {
        return;
    }
    if (old) {
        old->UnregisterToggle(this);
    }
    group_ = WeakRef<ToggleGroup>(value);
    if (value) {
        value->RegisterToggle(this);
        if (isOn_) {
            value->NotifyToggleOn(this);
        }
    }
}

void Toggle::Press() {
    if (!IsUsable()) {
        return;
    }
    isOn(!isOn_);
}

void Toggle::OnPointerClick(const PointerEventData& /*eventData*/) {
    Press();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* current = group_.get()) {
        current->UnregisterToggle(this);
    }
}

void Toggle::OnCloned(const CloneMap& map) {
    // The copy points at the original's group but is not a member yet: join the group's copy
    // when it was cloned along, else the original group.
    ToggleGroup* target = map.Remap(group_.get());
    group_ = WeakRef<ToggleGroup>();
    group(target);
}

}  // namespace Platform

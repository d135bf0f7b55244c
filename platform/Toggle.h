#pragma once

#include "platform/EventHook.h"
#include "platform/Selectable.h"
#include "platform/WeakRef.h"

namespace Platform {

class ToggleGroup;

// An on/off switch. A tap flips it. In a group, turning one on turns the others off, and
// unless the group allows it the last one on cannot be turned off.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    EventHook<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Invokes `onValueChanged` when the value really changes.
    void isOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* group() const { return group_.get(); }
    // Leaves the old group and joins the new one (none: no group). A toggle that is on turns
    // the new group's others off.
    void group(ToggleGroup* value);

    // A tap from code: flips the toggle unless it is not usable.
    void Press();

    void OnPointerClick(const PointerEventData& eventData) override;

protected:
    void OnDestroy() override;
    void OnCloned(const CloneMap& map) override;

private:
    friend class ToggleGroup;

    void Set(bool value, bool notify);
    // Turned off by the group because another toggle came on; the group's rule is not asked.
    void ForceOff(bool notify);

    bool isOn_ = false;
    WeakRef<ToggleGroup> group_;
};

}  // namespace Platform

#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/WeakRef.h"

namespace Platform {

class Toggle;

// Keeps at most one of its toggles on. Unless `allowSwitchOff`, one stays on once any is.
class ToggleGroup : public Component {
public:
    ToggleGroup() = default;
    // A copy starts with no members; the copied toggles join it when they are cloned.
    ToggleGroup(const ToggleGroup& other)
        : Component(other), allowSwitchOff(other.allowSwitchOff) {}

    bool allowSwitchOff = false;

    // Called by Toggle::group; a toggle is a member once.
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);

    // `toggle` came on: every other member that is on goes off.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    // The members that are on, in the order they joined.
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    // Turns every member off, even when switching off is not allowed.
    void SetAllTogglesOff(bool sendCallback = true);
    // Fixes the members' states: several on keep the first; none on without
    // `allowSwitchOff` turns the first member on. Runs on the group's first frame.
    void EnsureValidState();

    std::vector<Toggle*> toggles() const;

protected:
    void Start() override { EnsureValidState(); }
    void OnDestroy() override;

private:
    std::vector<WeakRef<Toggle>> toggles_;
};

}  // namespace Platform

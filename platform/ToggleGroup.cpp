/*
 * Tracks member toggles through weak references and keeps the one-on rule by forcing the others
 * off. Toggle::group adds and removes members, and Toggle::Set calls NotifyToggleOn once its own
 * flag is set. Queries and changes work on the list from toggles(), which leaves out gone and
 * dying members.
 */
#include "platform/ToggleGroup.h"

#include <algorithm>

#include "platform/Toggle.h"

namespace Platform {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (!toggle) {
        return;
    }
    std::erase_if(toggles_, [](const WeakRef<Toggle>& ref) { return !ref; });
    if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) {
        toggles_.emplace_back(toggle);
    }
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase_if(toggles_,
                  [toggle](const WeakRef<Toggle>& ref) { return !ref || ref.get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // The loop runs over a copy, so a callback that changes the membership does not upset the
    // iteration.
    for (Toggle* other : toggles()) {
        if (other != toggle) {
            other->ForceOff(sendCallback);
        }
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return GetFirstActiveToggle() != nullptr;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on = toggles();
    std::erase_if(on, [](const Toggle* toggle) { return !toggle->isOn(); });
    return on;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* toggle : toggles()) {
        if (toggle->isOn()) {
            return toggle;
        }
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    // ForceOff skips the last-one-on check in Toggle::Set, so none may be left on.
    for (Toggle* toggle : toggles()) {
        toggle->ForceOff(sendCallback);
    }
}

void ToggleGroup::EnsureValidState() {
    const std::vector<Toggle*> members = toggles();
    // With A off and B and C on, B stays on and C goes off.
    if (Toggle* first = GetFirstActiveToggle()) {
        NotifyToggleOn(first);
    } else if (!allowSwitchOff && !members.empty()) {
        members.front()->isOn(true);
    }
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> members;
    for (const WeakRef<Toggle>& ref : toggles_) {
        if (Toggle* toggle = ref.get(); toggle && !toggle->destroying()) {
            members.push_back(toggle);
        }
    }
    return members;
}

void ToggleGroup::OnDestroy() {
    for (Toggle* toggle : toggles()) {
        // Cleared directly, because Toggle::group would call back into UnregisterToggle.
        toggle->group_ = WeakRef<ToggleGroup>();
    }
    toggles_.clear();
}

}  // namespace Platform

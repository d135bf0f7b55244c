/*
 * Turns bursts of toggle changes into one delayed settling. Awake subscribes to the toggles in the
 * list, the first change schedules Change, and Change runs Set for each toggle found on.
 * actionCheck is true from that first change until Change ends, so changes arriving meanwhile,
 * even while Set is switching toggles, schedule nothing.
 */
#include "core/ui/TogglePanel.h"

#include "platform/CloneMap.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"

namespace Orvel::Core::UIControls {

namespace {
constexpr float kSettleSeconds = 1.0f;
}

TogglePanel::TogglePanel(const TogglePanel& other)
    : Platform::Component(other),
      toggleGroup(other.toggleGroup),
      list(other.list),
      onSelect(other.onSelect) {}

void TogglePanel::Awake() {
    Platform::WeakRef<TogglePanel> self(this);
    for (Platform::Toggle* toggle : list) {
        if (!toggle) {
            continue;
        }
        subscriptions_.emplace_back().Add(toggle, toggle->onValueChanged, [self](bool active) {
            if (TogglePanel* panel = self.get()) {
                panel->OnChanged(active);
            }
        });
    }
}

void TogglePanel::OnDestroy() {
    subscriptions_.clear();
}

void TogglePanel::OnCloned(const Platform::CloneMap& map) {
    toggleGroup = map.Remap(toggleGroup);
    for (Platform::Toggle*& toggle : list) {
        toggle = map.Remap(toggle);
    }
}

void TogglePanel::OnChanged(bool /*active*/) {
    // The delay runs from the first change; later ones do not extend it.
    if (actionCheck) {
        return;
    }
    actionCheck = true;
    Invoke("Change", kSettleSeconds, [this] { Change(); });
}

void TogglePanel::Change() {
    // The indices are collected before Set alters anything. With toggles 1 and 3 on, onSelect gets
    // 1, then 3, and 3 stays on.
    for (int index : GetSelected()) {
        Set(index);
    }
    actionCheck = false;
}

std::vector<int> TogglePanel::GetSelected() const {
    std::vector<int> selected;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] && list[i]->isOn()) {
            selected.push_back(static_cast<int>(i));
        }
    }
    return selected;
}

void TogglePanel::Set(int id) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]) {
            list[i]->isOn(static_cast<int>(i) == id);
        }
    }
    // An id outside the list, such as -1, switches every toggle off and reports nothing.
    if (id >= 0 && id < static_cast<int>(list.size()) && onSelect) {
        onSelect(id);
    }
}

}  // namespace Orvel::Core::UIControls

#pragma once

#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/EventHook.h"
#include "platform/HookSubscription.h"
#include "platform/WeakRef.h"

namespace Platform {
class Toggle;
class ToggleGroup;
}  // namespace Platform

namespace Orvel::Core::UIControls {

// Keeps a list of toggles exclusive: a second after any change it settles on the toggles
// that are on then, the last of them winning, and reports the selection.
class TogglePanel : public Platform::Component {
public:
    TogglePanel() = default;
    // A copy keeps the fields, not the subscriptions nor a pending settle.
    TogglePanel(const TogglePanel& other);

    Platform::ToggleGroup* toggleGroup = nullptr;  // read by nothing
    std::vector<Platform::Toggle*> list;
    std::function<void(int)> onSelect;

private:
    bool actionCheck = false;

public:
    void OnChanged(bool active);
    void Change();
    std::vector<int> GetSelected() const;
    void Set(int id);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    std::vector<Platform::HookSubscription<bool>> subscriptions_;
};

}  // namespace Orvel::Core::UIControls

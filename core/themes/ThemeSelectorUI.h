#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/EventHook.h"
#include "platform/HookSubscription.h"
#include "platform/WeakRef.h"

namespace Platform {
class Button;
class CloneMap;
class Text;
}  // namespace Platform

namespace Orvel::Core::ThemeSystem {

class ThemeManager;

// Next and previous buttons over the scene's theme manager, and a label with the theme's
// name that follows every change of theme.
class ThemeSelectorUI : public Platform::Component {
public:
    ThemeSelectorUI() = default;
    // A copy keeps the fields, not the subscriptions.
    ThemeSelectorUI(const ThemeSelectorUI& other);

    Platform::Text* textValue = nullptr;
    Platform::Button* btnNext = nullptr;
    Platform::Button* btnPrevious = nullptr;
    // Kept for the scene's wiring; the selector does not use them.
    Platform::Button* btnUlock = nullptr;
    Platform::Button* btnSelect = nullptr;

    void SetTextValue(const std::string& value);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    // The buttons and the manager may outlive the selector, so its listeners are removed.
    Platform::HookSubscription<> next_;
    Platform::HookSubscription<> previous_;
    Platform::HookSubscription<std::string> themeListener_;
};

}  // namespace Orvel::Core::ThemeSystem

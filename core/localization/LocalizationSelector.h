#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/localization/LanguageCode.h"
#include "platform/Component.h"
#include "platform/EventHook.h"
#include "platform/HookSubscription.h"
#include "platform/WeakRef.h"

namespace Platform {
class Button;
class CloneMap;
class Dropdown;
class GameObject;
class Text;
}  // namespace Platform

namespace Orvel::Core::LocalizationSystem {

// Lets the player choose the language in any of three forms, each used when its fields are
// set: a drop-down of the languages; a label with previous and next buttons; one button per
// language, made from a template. It shows the current language and follows every change.
class LocalizationSelector : public Platform::Component {
public:
    // Pass the language names and the "Language/" + name labels through the tables.
    bool localise = false;
    Platform::Dropdown* dropdown = nullptr;
    Platform::Text* text = nullptr;
    Platform::Button* btnPrev = nullptr;
    Platform::Button* btnNext = nullptr;
    Platform::GameObject* btnTemplate = nullptr;
    // Where the language buttons go; the selector's own object when none is set.
    Platform::GameObject* buttonsParent = nullptr;

    // Shows the current language in every form that is set up.
    void Localize();
    // One option per language in code order, the current one chosen without notifying, and
    // ChangeValue as the only run-time listener of the value.
    void FillDropDown(Platform::Dropdown* dropdown);
    // Makes the language buttons on the first call only, then labels them.
    void FillButtons();
    // Makes language `i` current. An index that names no language is refused with a warning.
    void ChangeValue(int i);
    // The next language, wrapping after the last.
    void Next();
    // The previous language, wrapping before the first.
    void Prev();

protected:
    void Start() override;
    void OnDestroy() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    // A listener this selector put on a button; removed when the selector goes, since the
    // button may outlive it.
    struct ButtonListener {
        Platform::WeakRef<Platform::Button> button;
        Platform::EventHook<>::ListenerId id = 0;
    };

    // `name` itself, or its text in the tables when `localise` is set. A missing text gives
    // none (one error line) so the caller keeps what it shows.
    std::optional<std::string> Label(const std::string& name) const;
    void Listen(Platform::Button* button, Platform::EventHook<>::Listener listener);
    static int LanguageCount();

    int current = 0;
    std::vector<Platform::Text*> buttonTexts;
    // Run-time state: never copied to a clone.
    std::vector<ButtonListener> buttonListeners_;
    Platform::HookSubscription<> localizationChanged_;
};

}  // namespace Orvel::Core::LocalizationSystem

/*
 * Keeps up to three kinds of language picker in step with LocalizationManager. Each user choice
 * ends in ChangeValue, which sets the language and then calls Localize to redraw the forms that
 * are set up; a change made elsewhere reaches Localize through the LocalizationChanged
 * subscription made in Start. The code uses a position in kLanguageCodes and the numeric value of
 * a LanguageCode as the same number, so the codes must run from 0 in the order of that array.
 */
#include "core/localization/LocalizationSelector.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "core/localization/LocalizationManager.h"
#include "core/ui/Helpers.h"
#include "platform/Button.h"
#include "platform/CloneMap.h"
#include "platform/Dropdown.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Text.h"

namespace Orvel::Core::LocalizationSystem {
namespace {

constexpr std::string_view kLabelPrefix = "Language/";

}  // namespace

int LocalizationSelector::LanguageCount() {
    return static_cast<int>(kLanguageCodes.size());
}

// With `localise` off this can't fail, so the callers' handling of a missing label matters only
// when the tables are used.
std::optional<std::string> LocalizationSelector::Label(const std::string& name) const {
    if (!localise) {
        return name;
    }
    return LocalizationManager::TryLocalize(name);
}

// The listener's id is kept beside a weak reference to its button, because OnDestroy needs both to
// take the listener off again.
void LocalizationSelector::Listen(Platform::Button* button,
                                  Platform::EventHook<>::Listener listener) {
    buttonListeners_.push_back({button, button->onClick.AddListener(std::move(listener))});
}

void LocalizationSelector::Start() {
    // A drop-down set beforehand wins; otherwise one on the selector's own object is used if there
    // is one.
    if (dropdown == nullptr) {
        dropdown = GetComponent<Platform::Dropdown>();
    }
    // This form needs all three fields: with one button missing, neither button is wired, though
    // Localize still fills the label.
    if (text != nullptr && btnPrev != nullptr && btnNext != nullptr) {
        Listen(btnPrev, [this] { Prev(); });
        Listen(btnNext, [this] { Next(); });
    }
    // The first display is made directly, since the event reports only later changes.
    Localize();
    localizationChanged_.Add(LocalizationManager::LocalizationChanged(), [this] { Localize(); });
}

void LocalizationSelector::OnDestroy() {
    localizationChanged_.Remove();
    for (ButtonListener& listener : buttonListeners_) {
        // A button destroyed before the selector gives null here, and its listener needs no
        // removal.
        if (Platform::Button* button = listener.button.get()) {
            button->onClick.RemoveListener(listener.id);
        }
    }
    buttonListeners_.clear();
}

// An empty `buttonTexts` is what makes FillButtons build a new set for the copy. Listener ids
// belong to the original, so keeping them would let the copy's OnDestroy remove the original's
// listeners.
void LocalizationSelector::OnCloned(const Platform::CloneMap& map) {
    dropdown = map.Remap(dropdown);
    text = map.Remap(text);
    btnPrev = map.Remap(btnPrev);
    btnNext = map.Remap(btnNext);
    btnTemplate = map.Remap(btnTemplate);
    buttonsParent = map.Remap(buttonsParent);
    // The copy makes its own buttons and subscriptions; the original's stay the original's.
    buttonTexts.clear();
    buttonListeners_.clear();
}

void LocalizationSelector::Localize() {
    // Read again on each redraw so that Next and Prev step from the real language, even after a
    // change made elsewhere.
    current = static_cast<int>(LocalizationManager::Language());
    if (dropdown != nullptr) {
        FillDropDown(dropdown);
    }
    if (text != nullptr) {
        if (std::optional<std::string> label =
                Label(std::string(kLabelPrefix) + LanguageName(LocalizationManager::Language()))) {
            text->text = std::move(*label);
        }
    }
    if (btnTemplate != nullptr) {
        FillButtons();
    }
}

void LocalizationSelector::FillDropDown(Platform::Dropdown* target) {
    if (target == nullptr) {
        return;
    }
    std::vector<Platform::Dropdown::OptionData> options;
    for (std::size_t i = 0; i < kLanguageCodes.size(); ++i) {
        const std::string name = LanguageName(kLanguageCodes[i]);
        std::optional<std::string> label = Label(name);
        // A missing text keeps what the option showed before.
        if (!label) {
            // The old options are still in place here because ClearOptions runs only after this
            // loop. A position that had no option yet falls back to the plain language name.
            label = i < target->options.size() ? target->options[i].text : name;
        }
        options.push_back({std::move(*label), nullptr});
    }
    target->ClearOptions();
    target->AddOptions(options);
    // This method runs on every redraw, so without the removal each run would add another
    // ChangeValue listener.
    target->onValueChanged.RemoveAllListeners();
    target->onValueChanged.AddListener([this](int i) { ChangeValue(i); });
    const LanguageCode language = LocalizationManager::Language();
    // A notifying set could lead through ChangeValue and Localize back into this method.
    target->SetValueWithoutNotify(static_cast<int>(language));
    if (target->captionText != nullptr) {
        if (std::optional<std::string> caption =
                Label(std::string(kLabelPrefix) + LanguageName(language))) {
            target->captionText->text = std::move(*caption);
        }
    }
}

void LocalizationSelector::FillButtons() {
    Platform::GameObject* parent = buttonsParent != nullptr ? buttonsParent : gameObject();
    // Buttons are made only while `buttonTexts` is empty; later calls just relabel them.
    if (buttonTexts.empty() && btnTemplate != nullptr && parent != nullptr) {
        for (LanguageCode code : kLanguageCodes) {
            Platform::GameObject* copy = parent->scene()->Instantiate(*btnTemplate, parent);
            copy->SetActive(true);
            if (auto* button = copy->GetComponentInChildren<Platform::Button>(true)) {
                // Drops listeners the copy may have brought from the template, leaving ChangeValue
                // as the button's action.
                button->onClick.RemoveAllListeners();
                Listen(button, [this, code] { ChangeValue(static_cast<int>(code)); });
            } else {
                Platform::Log::Warning("LocalizationSelector on " + name() +
                                       ": the button template has no Button");
            }
            // A null is stored too when the copy has no Text, so that entry i still belongs to
            // kLanguageCodes[i].
            buttonTexts.push_back(copy->GetComponentInChildren<Platform::Text>(true));
        }
    }
    for (std::size_t i = 0; i < buttonTexts.size() && i < kLanguageCodes.size(); ++i) {
        Platform::Text* label = buttonTexts[i];
        if (label == nullptr) {
            continue;
        }
        if (std::optional<std::string> shown = Label(LanguageName(kLanguageCodes[i]))) {
            label->text = std::move(*shown);
        }
    }
}

void LocalizationSelector::ChangeValue(int i) {
    // The check must come before the cast, which would turn any number into a LanguageCode.
    if (i < 0 || i >= LanguageCount()) {
        Platform::Log::Warning("LocalizationSelector on " + name() + ": no language " +
                               std::to_string(i));
        return;
    }
    LocalizationManager::SetLanguage(static_cast<LanguageCode>(i));
    // SetLanguage raises no event when the language is already current, so the redraw is also
    // asked for here.
    Localize();
}

void LocalizationSelector::Next() {
    // With three languages, a step from index 2 gives 0.
    current = Helps::Helpers::GetCycledID(current, LanguageCount(), +1);
    ChangeValue(current);
}

// With three languages, a step back from index 0 gives 2.
void LocalizationSelector::Prev() {
    // A step back, so that with more than two languages it really goes the other way.
    current = Helps::Helpers::GetCycledID(current, LanguageCount(), -1);
    ChangeValue(current);
}

}  // namespace Orvel::Core::LocalizationSystem

/*
 * Connects two buttons and a label to the theme manager. A tap calls Next or Previous there, and
 * the name of the applied theme comes back through `onChangeTheme` into the label. Awake makes the
 * subscriptions and OnDestroy removes them, so a new one needs a line in both.
 */
#include "core/themes/ThemeSelectorUI.h"

#include "core/themes/ThemeManager.h"
#include "platform/Button.h"
#include "platform/CloneMap.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace Orvel::Core::ThemeSystem {

// A field added to the class has to be listed here as well, or a copy gets its default value.
ThemeSelectorUI::ThemeSelectorUI(const ThemeSelectorUI& other)
    : Platform::Component(other),
      textValue(other.textValue),
      btnNext(other.btnNext),
      btnPrevious(other.btnPrevious),
      btnUlock(other.btnUlock),
      btnSelect(other.btnSelect) {}

void ThemeSelectorUI::Awake() {
    // The manager is looked up at each tap, as the one found now may be gone by then.
    if (btnNext) {
        next_.Add(btnNext, btnNext->onClick, [] {
            if (ThemeManager* manager = ThemeManager::instance()) {
                manager->Next();
            }
        });
    }
    if (btnPrevious) {
        previous_.Add(btnPrevious, btnPrevious->onClick, [] {
            if (ThemeManager* manager = ThemeManager::instance()) {
                manager->Previous();
            }
        });
    }
    ThemeManager* manager = ThemeManager::instance();
    // The buttons are already wired at this point and work as soon as a manager can be found.
    if (!manager) {
        Platform::Log::Warning("ThemeSelectorUI: no ThemeManager in the scene");
        return;
    }
    Platform::WeakRef<ThemeSelectorUI> self(this);
    themeListener_.Add(manager, manager->onChangeTheme, [self](const std::string& name) {
        if (ThemeSelectorUI* selector = self.get()) {
            selector->SetTextValue(name);
        }
    });
    // The hook reports later applications only, so a theme that is already current is read once
    // here.
    if (const ThemeTemplate* theme = manager->currentTheme()) {
        SetTextValue(theme->name);
    }
}

void ThemeSelectorUI::OnDestroy() {
    next_.Remove();
    previous_.Remove();
    themeListener_.Remove();
}

void ThemeSelectorUI::OnCloned(const Platform::CloneMap& map) {
    textValue = map.Remap(textValue);
    btnNext = map.Remap(btnNext);
    btnPrevious = map.Remap(btnPrevious);
    btnUlock = map.Remap(btnUlock);
    btnSelect = map.Remap(btnSelect);
}

void ThemeSelectorUI::SetTextValue(const std::string& value) {
    if (textValue) {
        textValue->text = value;
    }
}

}  // namespace Orvel::Core::ThemeSystem

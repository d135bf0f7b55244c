#include "scenes/SettingsScreen.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "core/localization/LocalizationSelector.h"
#include "core/localization/LocalizedText.h"
#include "core/screens/ScreenManager.h"
#include "core/settings/SettingManager.h"
#include "core/sound/SoundController.h"
#include "core/themes/ThemeSelectorUI.h"
#include "core/ui/DuoToggleUI.h"
#include "match/PlayerManager.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "scenes/InterfaceKit.h"
#include "scenes/InterfaceParts.h"
#include "scenes/QuickTweenScreen.h"
#include "scenes/ScreenWiring.h"

namespace ZoneControl::Scenes::Builders {

namespace ZC = Orvel::Game::ZoneControl;
using Orvel::Core::SettingManager;
using Orvel::Core::LocalizationSystem::LocalizedText;
using Orvel::Core::SoundSystem::SoundController;
using Orvel::Core::UIControls::DuoToggleUI;
using Orvel::ScreenSystem::ScreenManager;
using Platform::GameObject;

namespace {

constexpr int kVolumeSteps = 10;

}  // namespace

SettingManager* SettingsScreen(InterfaceKit& kit, InterfaceParts& ui,
                               ZC::PlayerManager& playerManager, SoundController& sounds) {
    ui.settingsScreen = kit.Screen("SettingsScreen", ui.screens, {0.97f, 0.96f, 0.93f, 1.0f});
    GameObject* screen = ui.settingsScreen;
    kit.Text(screen, "Title", At(0, 820, 1000, 120), "Settings/Title", 72);
    auto* settings = screen->AddComponent<SettingManager>();
    ZC::PlayerManager* players = &playerManager;
    struct Switch {
        const char* key;
        const char* label;
        void (ZC::PlayerManager::*set)(bool);
    };
    const std::array<Switch, 4> switches{{
        {"Animations", "Settings/Animations", &ZC::PlayerManager::configAnimations},
        {"AutoDices", "Settings/AutoDices", &ZC::PlayerManager::configAutoDices},
        {"Delays", "Settings/Delays", &ZC::PlayerManager::configDelays},
        {"AnimationsBack", "Settings/AnimationsBack", &ZC::PlayerManager::configAnimationBack},
    }};
    // One row per setting, a label on the left and its control on the right.
    constexpr float kRowStep = 140;
    float y = 580;
    for (const Switch& entry : switches) {
        kit.Text(screen, std::string(entry.key) + "Label", At(-200, y, 560, 100), entry.label, 44,
                 Platform::TextAnchor::MiddleLeft);
        GameObject* object =
            kit.Object(std::string(entry.key) + "Switch", screen, At(330, y, 260, 100));
        auto* toggle = object->AddComponent<DuoToggleUI>();
        toggle->btnOn = kit.Button(object, "On", Fill(), "Settings/On");
        toggle->btnOff = kit.Button(object, "Off", Fill(), "Settings/Off");
        auto set = entry.set;
        toggle->onSetOn.AddAuthoredListener([players, set] { (players->*set)(true); });
        toggle->onSetOff.AddAuthoredListener([players, set] { (players->*set)(false); });
        settings->settings.push_back({entry.key, toggle});
        y -= kRowStep;
    }
    // A choice among named values: the current one between a step back and a step on.
    struct Chooser {
        Platform::Text* value;
        Platform::Button* previous;
        Platform::Button* next;
    };
    auto chooserRow = [&](const std::string& name, const std::string& key) {
        kit.Text(screen, name + "Label", At(-200, y, 560, 100), key, 44,
                 Platform::TextAnchor::MiddleLeft);
        GameObject* row = kit.Object(name + "Chooser", screen, At(310, y, 420, 110));
        Chooser chooser;
        chooser.value = kit.Text(row, name, At(0, 0, 240, 110), "", 40);
        chooser.previous = kit.Button(row, "Previous" + name + "Button", At(-165, 0, 90, 110), "");
        kit.Text(chooser.previous->gameObject(), "Label", Fill(), "", 48)->text = "<";
        chooser.next = kit.Button(row, "Next" + name + "Button", At(165, 0, 90, 110), "");
        kit.Text(chooser.next->gameObject(), "Label", Fill(), "", 48)->text = ">";
        y -= kRowStep;
        return std::pair{row, chooser};
    };
    const auto [language, languageParts] = chooserRow("Language", "Settings/Language");
    auto* chooser = language->AddComponent<Orvel::Core::LocalizationSystem::LocalizationSelector>();
    chooser->localise = true;
    chooser->text = languageParts.value;
    chooser->btnPrev = languageParts.previous;
    chooser->btnNext = languageParts.next;

    // The theme's name is a table key, so the label follows the theme and the language alike;
    // the selector only steps.
    const auto [theme, themeParts] = chooserRow("Theme", "Settings/Theme");
    auto* themes = theme->AddComponent<Orvel::Core::ThemeSystem::ThemeSelectorUI>();
    themes->btnPrevious = themeParts.previous;
    themes->btnNext = themeParts.next;
    ui.themeName = themeParts.value->gameObject()->AddComponent<LocalizedText>();

    // The sound volume in tenths: a store write per step rather than per pixel of a drag, and
    // each step is heard at its new loudness.
    kit.Text(screen, "SoundVolumeLabel", At(-200, y, 560, 100), "Settings/SoundVolume", 44,
             Platform::TextAnchor::MiddleLeft);
    Platform::Slider* volume =
        kit.Slider(screen, "SoundVolumeSlider", At(0, y - 100, 760, 60), 0, kVolumeSteps);
    volume->SetValueWithoutNotify(
        std::round(SoundController::soundVolume() * static_cast<float>(kVolumeSteps)));
    SoundController* controller = &sounds;
    volume->onValueChanged.AddAuthoredListener([controller](float value) {
        SoundController::soundVolume(value / static_cast<float>(kVolumeSteps));
        controller->ReValueAllSounds();
        controller->Play(kClickSound);
    });

    // The consent question can be answered again at any time, as it promises.
    ui.privacyButton =
        kit.Button(screen, "PrivacyButton", At(0, -560, 640, 110), "Settings/Privacy");

    ScreenManager* screens = ui.screenManager;
    Platform::Button* back =
        kit.Button(screen, "BackButton", At(0, -720, 640, 120), "Settings/Back");
    back->onClick.AddAuthoredListener([screens] { screens->Hide(); });
    auto* shown = screen->AddComponent<QuickTweenScreen>();
    shown->hideCurrent = true;
    ui.settings = shown;
    CancelsWith(shown, back);
    return settings;
}

}  // namespace ZoneControl::Scenes::Builders

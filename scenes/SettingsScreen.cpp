#include "scenes/SettingsScreen.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "core/localization/LocalizationSelector.h"
#include "core/localization/LocalizedText.h"
#include "core/screens/ScreenManager.h"
#include "core/settings/FrameRateSetting.h"
#include "core/settings/SettingManager.h"
#include "core/sound/SoundController.h"
#include "core/themes/ThemeSelectorUI.h"
#include "core/ui/DuoToggleUI.h"
#include "match/MatchSettings.h"
#include "match/PlayerManager.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "scenes/FullScreenSwitch.h"
#include "scenes/InterfaceKit.h"
#include "scenes/InterfaceParts.h"
#include "scenes/LandscapeFit.h"
#include "scenes/QuickTweenScreen.h"
#include "scenes/ScreenWiring.h"
#include "scenes/SettingsRows.h"
#include "scenes/ShellLinks.h"

#include "app/FpsLimitSetter.h"
#include "app/OpenUrl.h"

namespace ZoneControl::Scenes::Builders {

namespace ZC = Orvel::Game::ZoneControl;
using Orvel::Core::FrameRateSetting;
using Orvel::Core::SettingManager;
using Orvel::Core::LocalizationSystem::LocalizedText;
using Orvel::Core::SoundSystem::SoundController;
using Orvel::Core::UIControls::DuoToggleUI;
using Orvel::ScreenSystem::ScreenManager;
using Platform::GameObject;

namespace {

constexpr int kVolumeSteps = 10;

void SetFrameRate(int framesPerSecond) {
    Orvel::Core::FpsLimitSetter().SetFPSLimit(framesPerSecond);
}

void ApplyFrameRate(int framesPerSecond) {
    FrameRateSetting::Write(framesPerSecond);
    SetFrameRate(framesPerSecond);
}

// The link opens the privacy policy in the system's browser.
void PolicyLink(Platform::Button* button) {
    auto* link = button->gameObject()->AddComponent<Orvel::Core::OpenUrl>();
    link->URL = kPrivacyPolicyUrl;
    button->onClick.AddAuthoredListener([link] { link->Open(); });
}

}  // namespace

SettingManager* SettingsScreen(InterfaceKit& kit, InterfaceParts& ui,
                               ZC::PlayerManager& playerManager, SoundController& sounds) {
    ui.settingsScreen = kit.Screen("SettingsScreen", ui.screens, {0.97f, 0.96f, 0.93f, 1.0f});
    GameObject* screen = ui.settingsScreen;
    Platform::Text* title = kit.Text(screen, "Title", At(0, 860, 1000, 100), "Settings/Title", 72);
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
    // One row per setting, a label on the left and its control on the right, then the privacy
    // pair and Back: rows of controls a finger can hit, as close as the screen's height needs,
    // so all stay in sight; a label has room for two lines in the narrow landscape column. On a
    // landscape screen they stand in two columns: the match's switches on the left, the rest
    // on the right.
    constexpr float kControlHeight = kTapSide;
    using Column = SettingsRows::Column;
    auto* fit = screen->AddComponent<LandscapeFit>();
    auto* rows = screen->AddComponent<SettingsRows>();
    rows->fit = fit;
    rows->title = title->rectTransform();
    SettingsRows::Row row;
    const auto place = [&](GameObject* object) {
        row.parts.push_back(object->GetComponent<Platform::RectTransform>());
        return object;
    };
    // Ends the row in landscape column `column`; `offered` tells whether it shows.
    auto next = [&](Column column, std::function<bool()> offered = {}) {
        row.column = column;
        row.offered = std::move(offered);
        rows->Add(std::move(row));
        row = {};
    };
    auto label = [&](const std::string& name, const std::string& key) {
        place(kit.Text(screen, name + "Label", At(-200, 0, 580, 110), key, 44,
                       Platform::TextAnchor::MiddleLeft)
                  ->gameObject());
    };
    auto duo = [&](const std::string& name, const char* onKey, const char* offKey) {
        GameObject* object =
            place(kit.Object(name + "Switch", screen, At(330, 0, 260, kControlHeight)));
        auto* toggle = object->AddComponent<DuoToggleUI>();
        toggle->btnOn = kit.Button(object, "On", Fill(), onKey);
        toggle->btnOff = kit.Button(object, "Off", Fill(), offKey);
        return toggle;
    };
    for (const Switch& entry : switches) {
        label(entry.key, entry.label);
        DuoToggleUI* toggle = duo(entry.key, "Settings/On", "Settings/Off");
        auto set = entry.set;
        toggle->onSetOn.AddAuthoredListener([players, set] { (players->*set)(true); });
        toggle->onSetOff.AddAuthoredListener([players, set] { (players->*set)(false); });
        settings->settings.push_back({entry.key, toggle});
        next(Column::Left);
    }
    // Switches the match only reads (at each roll, at each placement): shown as stored now and
    // written straight to the store.
    struct StoredSwitch {
        const char* key;
        const char* label;
        bool (ZC::MatchSettings::*get)() const;
        void (ZC::MatchSettings::*set)(bool) const;
    };
    const std::array<StoredSwitch, 2> storedSwitches{{
        {"PlacementHint", "Settings/PlacementHint", &ZC::MatchSettings::configPlacementHint,
         &ZC::MatchSettings::configPlacementHint},
        {"AllowUndo", "Settings/AllowUndo", &ZC::MatchSettings::configAllowUndo,
         &ZC::MatchSettings::configAllowUndo},
    }};
    const auto stored = [players] {
        return ZC::MatchSettings(players->playerTemplates, players->base_total,
                                 players->base_split);
    };
    for (const StoredSwitch& entry : storedSwitches) {
        label(entry.key, entry.label);
        DuoToggleUI* toggle = duo(entry.key, "Settings/On", "Settings/Off");
        toggle->SetValue((stored().*entry.get)());
        auto set = entry.set;
        toggle->onSetOn.AddAuthoredListener([stored, set] { (stored().*set)(true); });
        toggle->onSetOff.AddAuthoredListener([stored, set] { (stored().*set)(false); });
        settings->settings.push_back({entry.key, toggle});
        next(Column::Left);
    }
    // A choice among named values: the current one between a step back and a step on.
    struct Chooser {
        Platform::Text* value;
        Platform::Button* previous;
        Platform::Button* next;
    };
    auto chooserRow = [&](const std::string& name, const std::string& key) {
        label(name, key);
        GameObject* choice =
            place(kit.Object(name + "Chooser", screen, At(315, 0, 450, kControlHeight)));
        // Square steps at the ends of the row, the value between them.
        constexpr float kStepX = 225 - kControlHeight / 2;
        Chooser chooser;
        chooser.value =
            kit.Text(choice, name, At(0, 0, 2 * kStepX - kControlHeight, kControlHeight), "", 34);
        chooser.previous = kit.Button(choice, "Previous" + name + "Button",
                                      At(-kStepX, 0, kControlHeight, kControlHeight), "");
        kit.Text(chooser.previous->gameObject(), "Label", Fill(), "", 48)->text = "<";
        chooser.next = kit.Button(choice, "Next" + name + "Button",
                                  At(kStepX, 0, kControlHeight, kControlHeight), "");
        kit.Text(chooser.next->gameObject(), "Label", Fill(), "", 48)->text = ">";
        // The steps make up for their row's lesser growth in width, to stay square, and grow
        // outwards, clear of the value.
        constexpr float kStepGrowth = SettingsRows::kGrowth.y / SettingsRows::kGrowth.x;
        for (Platform::Button* step : {chooser.previous, chooser.next}) {
            auto* rect = step->GetComponent<Platform::RectTransform>();
            const Platform::Vec2 at = rect->anchoredPosition();
            const float outwards =
                (at.x < 0 ? -0.5f : 0.5f) * rect->sizeDelta.x * (kStepGrowth - 1);
            fit->Add(rect, {at.x + outwards, at.y}, Platform::Vec2{kStepGrowth, 1});
        }
        next(Column::Right);
        return std::pair{choice, chooser};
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

    // Volumes in tenths: a store write per step rather than per pixel of a drag. Each step of
    // the sound volume is heard at its new loudness; the music is heard as it plays.
    SoundController* controller = &sounds;
    auto volumeRow = [&](const std::string& name, const std::string& key, float stored) {
        label(name, key);
        Platform::Slider* slider =
            kit.Slider(screen, name + "Slider", At(330, 0, 300, kControlHeight), 0, kVolumeSteps);
        place(slider->gameObject());
        slider->SetValueWithoutNotify(std::round(stored * static_cast<float>(kVolumeSteps)));
        next(Column::Right);
        return slider;
    };
    volumeRow("SoundVolume", "Settings/SoundVolume", SoundController::soundVolume())
        ->onValueChanged.AddAuthoredListener([controller](float value) {
            SoundController::soundVolume(value / static_cast<float>(kVolumeSteps));
            controller->ReValueAllSounds();
            controller->Play(kClickSound);
        });
    volumeRow("MusicVolume", "Settings/MusicVolume", SoundController::musicVolume())
        ->onValueChanged.AddAuthoredListener([controller](float value) {
            SoundController::musicVolume(value / static_cast<float>(kVolumeSteps));
            controller->ReValueAllSounds();
        });

    // 60 frames a second, or 30 to spare a phone's battery; the window keeps to it at once.
    label("FrameRate", "Settings/FrameRate");
    DuoToggleUI* frameRate = duo("FrameRate", "Settings/Fps60", "Settings/Fps30");
    const int storedRate = FrameRateSetting::Read();
    frameRate->SetValue(storedRate == FrameRateSetting::kHigh);
    SetFrameRate(storedRate);
    frameRate->onSetOn.AddAuthoredListener([] { ApplyFrameRate(FrameRateSetting::kHigh); });
    frameRate->onSetOff.AddAuthoredListener([] { ApplyFrameRate(FrameRateSetting::kLow); });
    next(Column::Right);

    // Only where the frontend can fill the screen; it shows the window as it is and asks for
    // the change. On a landscape screen it closes the match's column of switches.
    label("FullScreen", "Settings/FullScreen");
    FullScreenSwitch::On(*duo("FullScreen", "Settings/On", "Settings/Off"));
    next(Column::Left, [] { return Platform::Screen::fullScreenAvailable(); });

    // The consent question can be answered again at any time, as it promises, and the policy
    // it refers to is a tap away.
    ui.privacyButton =
        kit.Button(screen, "PrivacyButton", At(-265, 0, 500, kControlHeight), "Settings/Privacy");
    place(ui.privacyButton->gameObject());
    Platform::Button* policy =
        kit.Button(screen, "PolicyButton", At(265, 0, 500, kControlHeight), "Settings/Policy", 34);
    place(policy->gameObject());
    PolicyLink(policy);
    next(Column::Right);

    ScreenManager* screens = ui.screenManager;
    Platform::Button* back =
        kit.Button(screen, "BackButton", At(0, 0, 640, kControlHeight), "Settings/Back");
    place(back->gameObject());
    next(Column::Right);
    back->onClick.AddAuthoredListener([screens] { screens->Hide(); });
    auto* shown = screen->AddComponent<QuickTweenScreen>();
    shown->hideCurrent = true;
    // It opens from the pause as well, so it ranks with the pause to come over it; Back
    // returns to whichever it came from.
    shown->layerPriority = ScreenManager::LayerPriority::Popup;
    ui.settings = shown;
    CancelsWith(shown, back);
    return settings;
}

}  // namespace ZoneControl::Scenes::Builders

#pragma once

namespace Platform {
class Button;
class GameObject;
}  // namespace Platform

namespace Orvel::Core::LocalizationSystem {
class LocalizedText;
}

namespace Orvel::ScreenSystem {
class BaseScreen;
class Popup;
class ScreenManager;
}  // namespace Orvel::ScreenSystem

namespace ZoneControl::Scenes::Builders {

// Everything a drawn scene adds: camera, canvas, the screen stack and its screens.
struct InterfaceParts {
    Platform::GameObject* screens = nullptr;  // the screen stack's object on the canvas
    Orvel::ScreenSystem::ScreenManager* screenManager = nullptr;
    Platform::GameObject* menuScreen = nullptr;
    Platform::GameObject* configScreen = nullptr;
    Platform::GameObject* settingsScreen = nullptr;
    Platform::GameObject* matchScreen = nullptr;
    Platform::GameObject* finishScreen = nullptr;
    Platform::GameObject* pausePopup = nullptr;
    Platform::GameObject* historyPanel = nullptr;
    Platform::GameObject* shopScreen = nullptr;
    Platform::GameObject* recordsScreen = nullptr;
    Orvel::ScreenSystem::BaseScreen* menu = nullptr;
    Orvel::ScreenSystem::BaseScreen* config = nullptr;
    Orvel::ScreenSystem::BaseScreen* settings = nullptr;
    Orvel::ScreenSystem::BaseScreen* match = nullptr;
    Orvel::ScreenSystem::BaseScreen* finish = nullptr;
    Orvel::ScreenSystem::Popup* pause = nullptr;
    Orvel::ScreenSystem::BaseScreen* shop = nullptr;     // the shop state's screen
    Orvel::ScreenSystem::BaseScreen* records = nullptr;  // shown over the menu
    Platform::Button* pauseButton = nullptr;
    Platform::Button* pauseMenuButton = nullptr;     // the pause popup's way to the menu
    Platform::Button* pauseRestartButton = nullptr;  // the pause popup's way to a new match
    Platform::Button* privacyButton = nullptr;       // opens the consent question again
    Platform::Button* howToPlayButton = nullptr;     // the menu's way to the guided match
    // The settings' label of the current theme.
    Orvel::Core::LocalizationSystem::LocalizedText* themeName = nullptr;
};

}  // namespace ZoneControl::Scenes::Builders

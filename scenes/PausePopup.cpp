#include "scenes/PausePopup.h"

#include "core/States.h"
#include "core/screens/ScreenManager.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "scenes/InterfaceKit.h"
#include "scenes/InterfaceParts.h"
#include "scenes/LandscapeFit.h"
#include "scenes/QuickPopup.h"
#include "scenes/ScreenWiring.h"

namespace ZoneControl::Scenes::Builders {

using Orvel::Core::States;
using Orvel::ScreenSystem::ScreenManager;
using Platform::GameObject;

void PausePopup(InterfaceKit& kit, InterfaceParts& ui) {
    ui.pausePopup = kit.Object("PausePopup", ui.screens, Fill());
    GameObject* backdrop = kit.Object("Backdrop", ui.pausePopup, Fill());
    kit.Mark(kit.Image(backdrop, "", {0.0f, 0.0f, 0.0f, 0.55f}), ThemeRole::Backdrop);
    // No taller than the question popups that cover it.
    GameObject* window = kit.Object("Window", ui.pausePopup, At(0, 0, 820, 650));
    kit.Mark(kit.Image(window, "", {0.97f, 0.96f, 0.93f, 1.0f}), ThemeRole::Panel);
    kit.Text(window, "Message", At(0, 255, 760, 90), "", 72);
    Platform::Button* resume =
        kit.Button(window, "ResumeButton", At(0, 140, 640, kTapSide), "Pause/Continue");
    ActivatesState(resume, States::Resume);
    // The settings screen comes over the pause and goes back to it, so nothing needs a player
    // to leave the match.
    Platform::Button* settings =
        kit.Button(window, "PauseSettingsButton", At(0, 10, 640, kTapSide), "Pause/Settings");
    if (ui.settings && ui.screenManager) {
        ScreenManager* screens = ui.screenManager;
        Orvel::ScreenSystem::BaseScreen* screen = ui.settings;
        settings->onClick.AddAuthoredListener([screens, screen] { screens->Show(screen); });
    }
    // Restarting and leaving end the match here, so these buttons only ask; the answers are
    // wired with the questions.
    ui.pauseRestartButton =
        kit.Button(window, "PauseRestartButton", At(0, -120, 640, kTapSide), "Pause/Restart");
    ui.pauseMenuButton =
        kit.Button(window, "PauseMenuButton", At(0, -250, 640, kTapSide), "Pause/Menu");
    ui.pause = ui.pausePopup->AddComponent<QuickPopup>();
    ui.pause->layerPriority = ScreenManager::LayerPriority::Popup;
    CancelsWith(ui.pause, resume);
    ui.pausePopup->AddComponent<LandscapeFit>()->Add(
        ui.pausePopup->GetComponent<Platform::RectTransform>(), {0, 0}, kLandscapeGrowth);
}

}  // namespace ZoneControl::Scenes::Builders

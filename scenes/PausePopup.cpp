#include "scenes/PausePopup.h"

#include "core/States.h"
#include "core/screens/ScreenManager.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "scenes/InterfaceKit.h"
#include "scenes/InterfaceParts.h"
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
    GameObject* window = kit.Object("Window", ui.pausePopup, At(0, 0, 820, 620));
    kit.Mark(kit.Image(window, "", {0.97f, 0.96f, 0.93f, 1.0f}), ThemeRole::Panel);
    kit.Text(window, "Message", At(0, 190, 760, 120), "", 72);
    Platform::Button* resume =
        kit.Button(window, "ResumeButton", At(0, 10, 640, 130), "Pause/Continue");
    ActivatesState(resume, States::Resume);
    // Leaving drops the match, so the button only asks; the answer is wired with the question.
    ui.pauseMenuButton = kit.Button(window, "PauseMenuButton", At(0, -170, 640, 130), "Pause/Menu");
    ui.pause = ui.pausePopup->AddComponent<QuickPopup>();
    ui.pause->layerPriority = ScreenManager::LayerPriority::Popup;
    CancelsWith(ui.pause, resume);
}

}  // namespace ZoneControl::Scenes::Builders

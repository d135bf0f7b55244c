#include "scenes/NavigationBuilder.h"

#include "core/States.h"
#include "core/ads/PolicyChecker.h"
#include "core/localization/LocalizedText.h"
#include "core/screens/ScreenManager.h"
#include "core/sound/SoundController.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "scenes/BackNavigation.h"
#include "scenes/BackgroundAnimation.h"
#include "scenes/ConfirmPopup.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/InterfaceKit.h"
#include "scenes/InterfaceParts.h"
#include "scenes/MatchFlow.h"
#include "scenes/PauseWhenAway.h"
#include "scenes/PrivacyLabel.h"
#include "scenes/SceneCatalogue.h"
#include "scenes/ScreenWiring.h"
#include "scenes/ThemeBuilder.h"

namespace ZoneControl::Scenes::Builders {

using Orvel::Core::States;
using Orvel::ScreenSystem::ScreenManager;
using Platform::GameObject;

void Navigation(InterfaceKit& kit, InterfaceParts& ui, GameScene& scene) {
    ScreenManager* screens = ui.screenManager;

    // Leaving drops the match for good: the pause popup's menu button asks first.
    ConfirmPopup* leave =
        MakeConfirmPopup(kit, ui.screens, "LeaveMatchPopup", "Pause/LeaveQuestion", "LeaveButton",
                         "Pause/Leave", "StayButton", "Pause/Stay");
    ActivatesState(leave->yes, States::MainMenu);
    leave->no->onClick.AddAuthoredListener([screens] { screens->Hide(); });
    if (ui.pauseMenuButton) {
        ui.pauseMenuButton->onClick.AddAuthoredListener([screens, leave] { screens->Show(leave); });
    }

    // Restarting drops the match just as leaving does: the same kind of question first.
    ConfirmPopup* restart =
        MakeConfirmPopup(kit, ui.screens, "RestartMatchPopup", "Pause/RestartQuestion",
                         "RestartYesButton", "Pause/RestartYes", "RestartNoButton", "Pause/Stay");
    restart->no->onClick.AddAuthoredListener([screens] { screens->Hide(); });
    MatchFlow* flow = scene.flow;
    Orvel::Core::SoundSystem::SoundController* sounds = scene.sounds;
    restart->yes->onClick.AddAuthoredListener([flow, sounds] {
        // The pause held the match's sounds; the new match starts with none held.
        if (sounds) {
            sounds->UnPauseAll();
        }
        flow->RestartMatch();
    });
    if (ui.pauseRestartButton) {
        ui.pauseRestartButton->onClick.AddAuthoredListener(
            [screens, restart] { screens->Show(restart); });
    }

    // The back input on the menu asks whether to quit.
    ConfirmPopup* quit =
        MakeConfirmPopup(kit, ui.screens, "QuitPopup", "Menu/QuitQuestion", "QuitButton",
                         "Menu/Quit", "StayInGameButton", "Menu/Stay");
    quit->yes->onClick.AddAuthoredListener([screens] {
        Platform::Application::Quit();
        // Where the frontend cannot close (a browser tab), the game goes on.
        screens->Hide();
    });
    quit->no->onClick.AddAuthoredListener([screens] { screens->Hide(); });

    GameObject* consent = scene.policy ? scene.policy->policyPanel : nullptr;
    auto* back = kit.scene().CreateObject("BackNavigation")->AddComponent<BackNavigation>();
    back->screens = screens;
    back->menu = ui.menu;
    back->quitQuestion = quit;
    back->consent = consent;

    // A match in play pauses when the game goes out of sight (a hidden tab, a minimised window).
    kit.scene().CreateObject("PauseWhenAway")->AddComponent<PauseWhenAway>()->states = scene.states;

    // The privacy button names the answer given so far, and follows a new answer at once.
    if (ui.privacyButton) {
        auto* privacy = ui.privacyButton->gameObject()->AddComponent<PrivacyLabel>();
        GameObject* label = ui.privacyButton->gameObject()->FindChild("Label");
        privacy->label =
            label ? label->GetComponent<Orvel::Core::LocalizationSystem::LocalizedText>() : nullptr;
        if (privacy->label) {
            privacy->label->LocalizationKey = PrivacyLabel::CurrentKey();
        }
        if (consent) {
            for (const char* answer : {"AcceptButton", "DeclineButton"}) {
                if (GameObject* button = consent->FindChild(answer)) {
                    button->GetComponent<Platform::Button>()->onClick.AddAuthoredListener(
                        [privacy] { privacy->Refresh(); });
                }
            }
        }
    }

    // Quiet backgrounds that the background-animation setting switches off: over the whole
    // menu, and on the match screen only where the board is not.
    BackgroundAnimation* menuBack = MakeBackgroundAnimation(kit, ui.menuScreen, 7);
    BackgroundAnimation* matchBack = MakeBackgroundAnimation(kit, ui.matchScreen, 4);
    matchBack->besideTheBoard = true;
    FollowThemeLook(kit, [menuBack, matchBack](const ThemeLook& look) {
        menuBack->Tint(look.text);
        matchBack->Tint(look.textSpecial);
    });

    ThemeScreen(kit, "Menu", ui.menuScreen, menuBack->gameObject());
    ThemeScreen(kit, "Match", ui.matchScreen, matchBack->gameObject());
    ThemeScreen(kit, "LeaveMatch", leave->gameObject());
    ThemeScreen(kit, "Quit", quit->gameObject());
    ThemeScreen(kit, "RestartMatch", restart->gameObject());
    if (GameObject* newMatch = ui.screens->FindChild("NewMatchPopup")) {
        ThemeScreen(kit, "NewMatch", newMatch);
    }
    if (ui.recordsScreen) {
        ThemeScreen(kit, "Records", ui.recordsScreen);
    }
}

}  // namespace ZoneControl::Scenes::Builders

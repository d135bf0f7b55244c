#include "scenes/MatchScreen.h"

#include <string>

#include "core/States.h"
#include "match/GameManager.h"
#include "match/PlayerManager.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/HorizontalLayoutGroup.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/VerticalLayoutGroup.h"
#include "scenes/InterfaceKit.h"
#include "scenes/InterfaceParts.h"
#include "scenes/MatchParts.h"
#include "scenes/ScreenWiring.h"

namespace ZoneControl::Scenes::Builders {

namespace ZC = Orvel::Game::ZoneControl;
using Orvel::Core::States;
using Platform::Color;
using Platform::GameObject;

void MatchScreenLayout(InterfaceKit& kit, InterfaceParts& ui, MatchHolders& holders) {
    holders.score = kit.Object("ScorePanel", ui.matchScreen, At(0, 860, 1040, 180));
    auto* row = holders.score->AddComponent<Platform::HorizontalLayoutGroup>();
    row->spacing = 20;
    row->childControlWidth = true;
    row->childControlHeight = true;

    holders.dice = kit.Object("Dice", ui.matchScreen, At(0, -480, 300, 130));
    for (int i = 0; i < 2; ++i) {
        GameObject* die = kit.Object("Die " + std::to_string(i + 1), holders.dice,
                                     At(i == 0 ? -75.0f : 75.0f, 0, 120, 120));
        // The face's pips tell the value; a number over them would hide them.
        holders.diceImages[static_cast<std::size_t>(i)] =
            kit.Image(die, "Dice/Dice1", Color::White());
    }
    holders.status = kit.Text(ui.matchScreen, "Status", At(0, -360, 1000, 70), "", 38);
    holders.status->color = {0.95f, 0.95f, 0.92f, 1.0f};  // light on the dark backdrop

    ui.historyPanel = kit.Object("HistoryPanel", ui.matchScreen, At(0, 230, 1040, 1040));
    kit.Image(ui.historyPanel, "", {1.0f, 1.0f, 1.0f, 0.96f});
    kit.Text(ui.historyPanel, "Title", At(0, 470, 1000, 80), "History/Title", 48);
    holders.historyContent = kit.Object("Content", ui.historyPanel, At(0, -40, 1000, 920));
    auto* list = holders.historyContent->AddComponent<Platform::VerticalLayoutGroup>();
    list->childControlHeight = true;
    list->childForceExpandHeight = false;
    ui.historyPanel->SetActive(false);
    holders.history = ui.matchScreen;
}

void MatchScreenButtons(InterfaceKit& kit, InterfaceParts& ui, ZC::GameManager& gameManager,
                        ZC::PlayerManager& playerManager) {
    // The roll sounds on its own; the placement sounds when the score goes up.
    gameManager.bntDiceGo = kit.Button(ui.matchScreen, "RollButton", At(-270, -640, 480, 120),
                                       "Match/Roll", 40, "Roll");
    gameManager.btnConfirm = kit.Button(ui.matchScreen, "ConfirmButton", At(270, -640, 480, 120),
                                        "Match/Confirm", 40, nullptr);
    // The rectangle keeps the dice's width and height, so the match has no rotate button.
    gameManager.btnHistory =
        kit.Button(ui.matchScreen, "HistoryButton", At(0, -800, 480, 100), "Match/History");
    ui.pauseButton =
        kit.Button(ui.matchScreen, "PauseButton", At(-390, -800, 220, 100), "Match/Pause");
    ActivatesState(ui.pauseButton, States::Pause);
    ZC::PlayerManager* players = &playerManager;
    GameObject* historyPanel = ui.historyPanel;
    gameManager.bntDiceGo->onClick.AddAuthoredListener([players] { players->PlayerDices(); });
    gameManager.btnConfirm->onClick.AddAuthoredListener([players] { players->PlayerConfirm(); });
    gameManager.btnHistory->onClick.AddAuthoredListener(
        [historyPanel] { historyPanel->SetActive(!historyPanel->activeSelf()); });
    gameManager.bntDiceGo->interactable = false;
    gameManager.btnConfirm->interactable = false;
}

}  // namespace ZoneControl::Scenes::Builders

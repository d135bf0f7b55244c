#include "scenes/FinishScreen.h"

#include "core/States.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/VerticalLayoutGroup.h"
#include "scenes/FinishReveal.h"
#include "scenes/InterfaceKit.h"
#include "scenes/InterfaceParts.h"
#include "scenes/MatchFlow.h"
#include "scenes/MatchParts.h"
#include "scenes/ScreenWiring.h"

namespace ZoneControl::Scenes::Builders {

using Orvel::Core::States;
using Platform::GameObject;

void FinishScreenLayout(InterfaceKit& kit, InterfaceParts& ui, MatchHolders& holders) {
    // One column of the reference layout's size: a landscape screen moves it beside the board.
    holders.finishColumn = kit.Object("FinishColumn", ui.finishScreen, At(0, 0, 1080, 1920));
    // The banner sits above the board of the portrait layout, so the final board stays seen.
    GameObject* banner = kit.Object("Banner", holders.finishColumn, At(0, 858, 1040, 190));
    kit.Mark(kit.Image(banner, "", {0.97f, 0.96f, 0.93f, 1.0f}), ThemeRole::Panel);
    kit.Text(banner, "Title", At(0, 52, 1000, 64), "finish", 40);
    holders.winner = kit.Text(banner, "Winner", At(0, -32, 1000, 96), "", 60);
    holders.winner->bold = true;
    holders.ranking = kit.Object("Ranking", holders.finishColumn, Fill());
    holders.finish = kit.Object("FinishScorePanel", holders.ranking, At(0, 150, 900, 1000));
    auto* column = holders.finish->AddComponent<Platform::VerticalLayoutGroup>();
    column->spacing = 20;
    column->childControlWidth = true;
    column->childControlHeight = true;
}

void FinishScreenButtons(InterfaceKit& kit, InterfaceParts& ui, MatchFlow& flow,
                         Orvel::Game::ZoneControl::PlayerManager& playerManager,
                         MatchHolders& holders) {
    MatchFlow* match = &flow;
    GameObject* column = holders.finishColumn;
    // Below the board of the portrait layout: usable while the board is looked at.
    Platform::Button* reveal =
        kit.Button(column, "RankingButton", At(0, -440, 640, 130), "Finish/Ranking");
    Platform::Button* back =
        kit.Button(column, "BoardButton", At(0, -440, 640, 130), "Finish/Board");
    Platform::Button* restart =
        kit.Button(column, "RestartButton", At(0, -600, 640, 130), "Finish/Restart");
    restart->onClick.AddAuthoredListener(
        [match] { match->nextMatch = MatchFlow::MatchKind::Again; });
    ActivatesState(restart, States::NewGame);
    Platform::Button* menu = kit.Button(column, "MenuButton", At(0, -760, 640, 130), "Finish/Menu");
    ActivatesState(menu, States::MainMenu);
    CancelsWith(ui.finish, menu);

    auto* steps = ui.finishScreen->AddComponent<FinishReveal>();
    steps->playerManager = &playerManager;
    steps->background = ui.finishScreen->GetComponent<Platform::Image>();
    steps->ranking = holders.ranking;
    steps->revealButton = reveal->gameObject();
    steps->boardButton = back->gameObject();
    steps->winnerText = holders.winner;
    reveal->onClick.AddAuthoredListener([steps] { steps->ShowRanking(); });
    back->onClick.AddAuthoredListener([steps] { steps->ShowBoard(); });
    steps->ShowBoard();
}

}  // namespace ZoneControl::Scenes::Builders

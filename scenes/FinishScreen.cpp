#include "scenes/FinishScreen.h"

#include "core/PanelFinish.h"
#include "core/States.h"
#include "core/UIPanelBase.h"
#include "core/localization/LocalizationManager.h"
#include "core/shop/Shop.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/VerticalLayoutGroup.h"
#include "scenes/FinishCoins.h"
#include "scenes/FinishReveal.h"
#include "scenes/FinishSetup.h"
#include "scenes/GameSceneBuilder.h"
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
    // The coins and the best score above the ranked panel.
    holders.finish = kit.Object("FinishScorePanel", holders.ranking, At(0, 100, 900, 900));
    auto* column = holders.finish->AddComponent<Platform::VerticalLayoutGroup>();
    column->spacing = 20;
    column->childControlWidth = true;
    column->childControlHeight = true;
}

Orvel::UIPanelBase* FinishScreenButtons(InterfaceKit& kit, InterfaceParts& ui,
                                        MatchHolders& holders, GameScene& game,
                                        FinishPayout& payout) {
    MatchFlow* match = game.flow;
    GameObject* column = holders.finishColumn;
    // Below the board of the portrait layout: usable while the board is looked at.
    Platform::Button* reveal =
        kit.Button(column, "RankingButton", At(0, -440, 640, 130), "Finish/Ranking");
    Platform::Button* back =
        kit.Button(column, "BoardButton", At(0, -440, 640, 130), "Finish/Board");
    Platform::Button* restart =
        kit.Button(column, "RestartButton", At(-222, -600, 424, 130), "Finish/Restart");
    restart->onClick.AddAuthoredListener(
        [match] { match->nextMatch = MatchFlow::MatchKind::Again; });
    ActivatesState(restart, States::NewGame);
    Platform::Button* setup =
        kit.Button(column, "SetupButton", At(222, -600, 424, 130), "Finish/Setup");
    Platform::Button* menu = kit.Button(column, "MenuButton", At(0, -760, 640, 130), "Finish/Menu");
    ActivatesState(menu, States::MainMenu);
    CancelsWith(ui.finish, menu);

    // Not on the finish screen: it waits for the menu after that screen has gone.
    auto* change = kit.scene().CreateObject("FinishSetup")->AddComponent<FinishSetup>();
    change->states = game.states;
    change->screens = ui.screenManager;
    change->menu = ui.menu;
    change->config = ui.config;
    change->configSelector = game.configSelector;
    change->playerManager = game.playerManager;
    change->map = game.map;
    setup->onClick.AddAuthoredListener([change] { change->Request(); });

    auto* steps = ui.finishScreen->AddComponent<FinishReveal>();
    steps->playerManager = game.playerManager;
    steps->background = ui.finishScreen->GetComponent<Platform::Image>();
    steps->ranking = holders.ranking;
    steps->revealButton = reveal->gameObject();
    steps->boardButton = back->gameObject();
    steps->winnerText = holders.winner;
    reveal->onClick.AddAuthoredListener([steps] { steps->ShowRanking(); });
    back->onClick.AddAuthoredListener([steps] { steps->ShowBoard(); });

    // The coins count up each time the ranking is shown; the finish panel under them stores
    // the scores and pays.
    GameObject* money = kit.Object("FinishMoney", holders.ranking, At(0, 650, 1000, 180));
    auto* coins = money->AddComponent<FinishCoins>();
    coins->payout = &payout;
    coins->coinsText = kit.Text(money, "CoinsEarned", At(0, 42, 960, 84), "", 52);
    coins->coinsText->bold = true;
    coins->bestText = kit.Text(money, "BestScore", At(0, -42, 960, 68), "", 40);
    auto* panel = money->AddComponent<Orvel::Core::PanelFinish>();
    panel->titleLookup = [](std::string_view key) {
        return Orvel::Core::LocalizationSystem::LocalizationManager::TryLocalize(key);
    };
    panel->onMoneyEarned.AddAuthoredListener(
        [](int count) { Orvel::Core::ShopSystem::Shop::AddMoney(count, true); });
    steps->ShowBoard();
    return money->AddComponent<Orvel::UIPanelBase>();
}

}  // namespace ZoneControl::Scenes::Builders

#include "scenes/FinishScreen.h"

#include "core/PanelFinish.h"
#include "core/States.h"
#include "core/UIPanelBase.h"
#include "core/localization/LocalizationManager.h"
#include "core/shop/Shop.h"
#include "match/PlayerScorePanel.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/LayoutElement.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/TextAnchor.h"
#include "platform/VerticalLayoutGroup.h"
#include "scenes/FinishCoins.h"
#include "scenes/FinishRanking.h"
#include "scenes/FinishReveal.h"
#include "scenes/FinishSetup.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/InterfaceKit.h"
#include "scenes/InterfaceParts.h"
#include "scenes/LandscapeFit.h"
#include "scenes/MatchFlow.h"
#include "scenes/MatchParts.h"
#include "scenes/ScreenWiring.h"

namespace ZoneControl::Scenes::Builders {

namespace ZC = Orvel::Game::ZoneControl;
using Orvel::Core::States;
using Platform::GameObject;

namespace {

// The ranking's card in the column of the reference layout: the coins at its top, then one
// row per player, a little taller than its place number. The card stands in the middle of the
// space between the banner and the buttons, as tall as the rows shown.
constexpr float kCardMiddle = (763.0f - 375.0f) * 0.5f;
constexpr float kCardWidth = 1060.0f;
constexpr float kCardInset = 10.0f;
constexpr float kCoinsHeight = 180.0f;
constexpr float kRowsWidth = 1000.0f;
constexpr float kRowHeight = 110.0f;
constexpr float kRowSpacing = 16.0f;
constexpr float kRowsHeight = 4 * kRowHeight + 3 * kRowSpacing;
constexpr float kCardBottomInset = 24.0f;

// On a landscape screen the column beside the board keeps the banner on top, the card in the
// middle and the buttons in two rows at the bottom, each grown to be read and tapped there.
// Rows grow less in width than in height, as the column is no wider than the reference one.
constexpr Platform::Vec2 kBannerGrowth{1.5f, 1.45f};
constexpr Platform::Vec2 kBannerLandscape{0, 820};
constexpr Platform::Vec2 kCardGrowth{1.55f, 1.7f};
constexpr Platform::Vec2 kCardLandscape{0, 83};  // room for four rows
constexpr float kButtonLandscapeWidth = 800;
constexpr float kButtonLandscapeX = 420;
constexpr float kButtonGrowth = 1.68f;  // just a finger's width: the card needs the rest
constexpr float kUpperButtonsY = -625;
constexpr float kLowerButtonsY = -842;

// Puts `button` at `place` on a landscape screen, all buttons as wide there.
void FitButton(LandscapeFit& fit, Platform::Button* button, Platform::Vec2 place) {
    auto* rect = button->GetComponent<Platform::RectTransform>();
    fit.Add(rect, place, {kButtonLandscapeWidth / rect->sizeDelta.x, kButtonGrowth});
}

// A box hung from the top edge of its parent, `top` below it.
Box Below(float top, float width, float height) {
    return Box{{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -top - height * 0.5f}, {width, height}};
}

// Built on each finish row: the bar at its left edge that marks a human's row, and the name
// at its right end, beyond the lives.
void AddRowParts(InterfaceKit& kit, Platform::GameObject* entry, FinishRanking& ranking) {
    if (auto* element = entry->GetComponent<Platform::LayoutElement>()) {
        element->minHeight = kRowHeight;
        element->preferredHeight = kRowHeight;
    }
    FinishRanking::Row row;
    row.entry = entry;
    // The turn highlight's gold: it reads on the card of every theme.
    row.humanMark = kit.Object("HumanMark", entry, At(-kRowsWidth * 0.5f + 36.0f, 0, 14, 70));
    kit.Image(row.humanMark, "", {1.0f, 0.85f, 0.2f, 1.0f});
    row.humanMark->SetActive(false);
    row.name = kit.Text(entry, "Name", At(kRowsWidth * 0.5f - 104.0f, 0, 200, 80), "", 36);
    row.name->bold = true;
    ranking.rows.push_back(row);
}

}  // namespace

void FinishScreenLayout(InterfaceKit& kit, InterfaceParts& ui, MatchHolders& holders) {
    // One column of the reference layout's size: a landscape screen moves it beside the board.
    holders.finishColumn = kit.Object("FinishColumn", ui.finishScreen, At(0, 0, 1080, 1920));
    // The banner sits above the board of the portrait layout, so the final board stays seen.
    GameObject* banner = kit.Object("Banner", holders.finishColumn, At(0, 858, 1040, 190));
    kit.Mark(kit.Image(banner, "", {0.97f, 0.96f, 0.93f, 1.0f}), ThemeRole::Panel);
    kit.Text(banner, "Title", At(0, 52, 1000, 64), "finish", 42);
    holders.winner = kit.Text(banner, "Winner", At(0, -32, 1000, 96), "", 60);
    holders.winner->bold = true;
    auto* fit = ui.finishScreen->AddComponent<LandscapeFit>();
    fit->Add(banner->GetComponent<Platform::RectTransform>(), kBannerLandscape, kBannerGrowth);
    holders.ranking = kit.Object("Ranking", holders.finishColumn, Fill());
    GameObject* card =
        kit.Object("RankingCard", holders.ranking, At(0, kCardMiddle, kCardWidth, kRowsHeight));
    // Behind the coins and the rows; a card of its own, so that a landscape screen shows the
    // ranking beside the board rather than over a full background.
    kit.Mark(kit.Image(card, "", {0.97f, 0.96f, 0.93f, 1.0f}), ThemeRole::Panel);
    fit->Add(card->GetComponent<Platform::RectTransform>(), kCardLandscape, kCardGrowth);
    // Compact rows of one height right under the coins: no rank weighs more.
    holders.finish = kit.Object("FinishScorePanel", card,
                                Below(kCardInset + kCoinsHeight, kRowsWidth, kRowsHeight));
    auto* column = holders.finish->AddComponent<Platform::VerticalLayoutGroup>();
    column->spacing = kRowSpacing;
    column->childAlignment = Platform::TextAnchor::UpperCenter;
    column->childControlWidth = true;
    column->childControlHeight = true;
    column->childForceExpandHeight = false;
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
    if (auto* fit = ui.finishScreen->GetComponent<LandscapeFit>()) {
        FitButton(*fit, reveal, {-kButtonLandscapeX, kUpperButtonsY});
        FitButton(*fit, back, {-kButtonLandscapeX, kUpperButtonsY});
        FitButton(*fit, setup, {kButtonLandscapeX, kUpperButtonsY});
        FitButton(*fit, restart, {-kButtonLandscapeX, kLowerButtonsY});
        FitButton(*fit, menu, {kButtonLandscapeX, kLowerButtonsY});
    }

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

    GameObject* card = holders.finish->parent();
    auto* rows = holders.ranking->AddComponent<FinishRanking>();
    rows->playerManager = game.playerManager;
    rows->card = card->GetComponent<Platform::RectTransform>();
    rows->cardHeightWithoutRows = kCardInset + kCoinsHeight + kCardBottomInset - kRowSpacing;
    rows->rowPitch = kRowHeight + kRowSpacing;
    if (ZC::PlayerScorePanel* ranked = game.finishScorePanel) {
        for (const ZC::PlayerScorePanel::PlayerScoreUI& entry : ranked->playerScoreUIs) {
            if (entry.main) {
                AddRowParts(kit, entry.main, *rows);
            }
        }
        // Rows of one height: no rank weighs more.
        ranked->flexibleSize.assign(ranked->playerScoreUIs.size(), 0.0f);
    }

    // The coins count up each time the ranking is shown; the finish panel under them stores
    // the scores and pays.
    GameObject* money =
        kit.Object("FinishMoney", card, Below(kCardInset, kRowsWidth, kCoinsHeight));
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

#include "scenes/MatchScreen.h"

#include <string>

#include "board/ActionHistory.h"
#include "core/States.h"
#include "core/themes/ThemeManager.h"
#include "core/themes/ThemeTemplate.h"
#include "match/GameManager.h"
#include "match/PlayerManager.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/HorizontalLayoutGroup.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "scenes/HistoryScroll.h"
#include "scenes/InterfaceKit.h"
#include "scenes/InterfaceParts.h"
#include "scenes/LandscapeFit.h"
#include "scenes/LandscapeRoom.h"
#include "scenes/LandscapeSize.h"
#include "scenes/MatchFlow.h"
#include "scenes/MatchPace.h"
#include "scenes/MatchParts.h"
#include "scenes/MatchTaps.h"
#include "scenes/PlaceLabel.h"
#include "scenes/ScreenWiring.h"
#include "scenes/TallColumn.h"
#include "scenes/TurnCue.h"

namespace ZoneControl::Scenes::Builders {

namespace ZC = Orvel::Game::ZoneControl;
using Orvel::Core::States;
using Platform::Color;
using Platform::GameObject;

namespace {

// The history's rows keep this height however many there are.
constexpr float kHistoryRowHeight = 70.0f;

constexpr const char* kPaceButtons[] = {"PaceNormalButton", "PaceDoubleButton",
                                        "PaceQuadrupleButton", "PaceToTheEndButton"};
constexpr const char* kPaceLabels[] = {"Match/PaceNormal", "Match/PaceDouble",
                                       "Match/PaceQuadruple", "Match/PaceToTheEnd"};

// Watching bots alone: the pace buttons in the row of Roll and Place, which have nothing to do.
GameObject* MatchPaceButtons(InterfaceKit& kit, GameObject& column, ZC::GameManager& gameManager,
                             ZC::PlayerManager& playerManager) {
    GameObject* row = kit.Object("PaceRow", &column, At(0, -640, 1060, kTapSide));
    auto* pace = column.AddComponent<MatchPace>();
    pace->playerManager = &playerManager;
    pace->panel = row;
    pace->playButtons = {gameManager.bntDiceGo->gameObject(), gameManager.btnConfirm->gameObject()};
    for (std::size_t i = 0; i < MatchPace::kPaces.size(); ++i) {
        const float x = -405.0f + 270.0f * static_cast<float>(i);
        Platform::Button* button =
            kit.Button(row, kPaceButtons[i], At(x, 0, 250, kTapSide), kPaceLabels[i], 40);
        const MatchPace::Pace chosen = MatchPace::kPaces[i];
        button->onClick.AddAuthoredListener([pace, chosen] { pace->Choose(chosen); });
        pace->buttons[i] = button;
    }
    row->SetActive(false);
    return row;
}

Platform::RectTransform* RectOf(GameObject* object) {
    return object ? object->GetComponent<Platform::RectTransform>() : nullptr;
}

// Landscape: the column keeps the right half at the layout's height, where a part at its
// portrait size is too small to tap or read. Each part grows to a finger's width, rows growing
// less in width than in height so they stay within the half. The parts keep their portrait
// order: the scores at the top, the controls at the foot, the tutorial's finger at Roll hanging
// over History as it does under a portrait board.
constexpr float kLandscapePlaceX = 360.0f;
constexpr float kLandscapeReach = 720.0f;  // the Roll and Place row, the widest
constexpr Platform::Vec2 kLandscapeRow{1.3f, 1.8f};
constexpr Platform::Vec2 kLandscapeButton{1.45f, 1.8f};

void MatchLandscape(GameObject& column, const InterfaceParts& ui, const MatchHolders& holders,
                    const ZC::GameManager& gameManager, GameObject* paceRow,
                    Platform::Button* undo) {
    auto* fit = column.AddComponent<LandscapeFit>();
    fit->Add(RectOf(holders.score), {0, 790}, 1.25f);
    fit->Add(RectOf(holders.dice), {0, -320}, kLandscapeGrowth);
    fit->Add(holders.cue->rectTransform(), {0, 120}, Platform::Vec2{1.3f, 1.7f});
    // The longest status lines need a second line at the grown size.
    fit->Add(holders.status->rectTransform(), {0, -60}, Platform::Vec2{1.3f, 1.7f});
    const Platform::Vec2 status = holders.status->rectTransform()->sizeDelta;
    LandscapeSize::On(*holders.status->gameObject(), {status.x, 2.0f * status.y});
    fit->Add(RectOf(gameManager.bntDiceGo->gameObject()), {-kLandscapePlaceX, -575},
             kLandscapeButton);
    fit->Add(RectOf(gameManager.btnConfirm->gameObject()), {kLandscapePlaceX, -575},
             kLandscapeButton);
    fit->Add(RectOf(paceRow), {0, -575}, kLandscapeRow);
    // History between pause and undo at the foot, so its panel can open above them at a
    // readable size and close again.
    // The narrow Pause and Undo give their words the width their grown letters need, taken
    // from History, which has room to spare.
    fit->Add(RectOf(gameManager.btnHistory->gameObject()), {0, -820}, Platform::Vec2{1.0f, 1.8f});
    fit->Add(RectOf(ui.pauseButton->gameObject()), {-440, -820}, Platform::Vec2{1.6f, 1.8f});
    fit->Add(RectOf(undo->gameObject()), {440, -820}, Platform::Vec2{1.6f, 1.8f});
    fit->Add(RectOf(ui.historyPanel), {0, 128}, Platform::Vec2{1.3f, 1.6f});
    GameObject* card = holders.handOverButton ? holders.handOverButton->parent() : nullptr;
    fit->Add(RectOf(card), {0, 0}, kLandscapeGrowth);
    // Drawn for a 16:9 screen; a nearly square one narrows it.
    auto* room = column.AddComponent<LandscapeRoom>();
    room->fit = fit;
    room->designedReach = kLandscapeReach;
    // A screen taller than the layout: the scores rise to its top, the controls sink to its foot.
    auto* tall = column.AddComponent<TallColumn>();
    tall->fit = fit;
    tall->Add(RectOf(holders.score), true);
    for (GameObject* part :
         {holders.dice, holders.cue->gameObject(), holders.status->gameObject(),
          gameManager.bntDiceGo->gameObject(), gameManager.btnConfirm->gameObject(), paceRow,
          gameManager.btnHistory->gameObject(), ui.pauseButton->gameObject(), undo->gameObject()}) {
        tall->Add(RectOf(part), false);
    }
    if (auto* flow = column.scene()->FindFirst<MatchFlow>(Platform::FindInactive::Include)) {
        flow->columnFit = room;
        flow->tallColumn = tall;
    }
}

}  // namespace

void MatchScreenLayout(InterfaceKit& kit, InterfaceParts& ui, MatchHolders& holders) {
    // One column of the reference layout's size: a landscape screen moves it beside the board.
    GameObject* column = kit.Object("MatchColumn", ui.matchScreen, At(0, 0, 1080, 1920));
    holders.matchColumn = column;
    holders.score = kit.Object("ScorePanel", column, At(0, 860, 1040, 180));
    auto* row = holders.score->AddComponent<Platform::HorizontalLayoutGroup>();
    row->spacing = 20;
    row->childControlWidth = true;
    row->childControlHeight = true;

    holders.dice = kit.Object("Dice", column, At(0, -505, 300, 130));
    // A clear picture over both dice takes the tap that stops a roll.
    kit.Image(holders.dice, "", {1.0f, 1.0f, 1.0f, 0.0f});
    for (int i = 0; i < 2; ++i) {
        GameObject* die = kit.Object("Die " + std::to_string(i + 1), holders.dice,
                                     At(i == 0 ? -75.0f : 75.0f, 0, 120, 120));
        // The face's pips tell the value; a number over them would hide them.
        holders.diceImages[static_cast<std::size_t>(i)] =
            kit.Image(die, "Dice/Dice1", Color::White());
    }
    // Whose turn and what to do on a line of its own (two lines when long), the last action
    // under it.
    holders.cue = kit.Text(column, "TurnCue", At(0, -340, 1000, 96), "", 36);
    holders.cue->color = {0.95f, 0.95f, 0.92f, 1.0f};  // light on the dark backdrop
    holders.cue->bold = true;
    holders.status = kit.Text(column, "Status", At(0, -414, 1000, 48), "", 36);
    holders.status->color = {0.95f, 0.95f, 0.92f, 1.0f};

    ui.historyPanel = kit.Object("HistoryPanel", column, At(0, 230, 1040, 1040));
    kit.Mark(kit.Image(ui.historyPanel, "", {1.0f, 1.0f, 1.0f, 0.96f}), ThemeRole::Panel);
    kit.Text(ui.historyPanel, "Title", At(0, 470, 1000, 80), "History/Title", 48);
    holders.historyContent = kit.Object("Content", ui.historyPanel, At(0, -40, 1000, 920));
    ui.historyPanel->SetActive(false);
    holders.history = ui.matchScreen;
}

void MatchScreenButtons(InterfaceKit& kit, InterfaceParts& ui, MatchHolders& holders,
                        ZC::GameManager& gameManager, ZC::PlayerManager& playerManager,
                        Orvel::MultiMap::ActionHistory& history) {
    GameObject* column = holders.matchColumn;
    // The roll sounds on its own; the placement sounds when the score goes up.
    gameManager.bntDiceGo =
        kit.Button(column, "RollButton", At(-270, -640, 480, kTapSide), "Match/Roll", 40, "Roll");
    // Its label is written by PlaceLabel, which adds the gain to the plain text.
    gameManager.btnConfirm =
        kit.Button(column, "ConfirmButton", At(270, -640, 480, kTapSide), "", 40, nullptr);
    Platform::Text* placeLabel =
        kit.Text(gameManager.btnConfirm->gameObject(), "Label",
                 Box{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-32.0f, -8.0f}}, "", 40);
    auto* placeText = gameManager.btnConfirm->gameObject()->AddComponent<PlaceLabel>();
    placeText->map = playerManager.map;
    placeText->button = gameManager.btnConfirm;
    placeText->label = placeLabel;
    // The rectangle keeps the dice's width and height, so the match has no rotate button.
    gameManager.btnHistory =
        kit.Button(column, "HistoryButton", At(0, -800, 480, kTapSide), "Match/History");
    ui.pauseButton =
        kit.Button(column, "PauseButton", At(-390, -800, 220, kTapSide), "Match/Pause");
    ActivatesState(ui.pauseButton, States::Pause);
    ZC::PlayerManager* players = &playerManager;
    // Beside the history button, opposite the pause: only while undo is allowed, and usable
    // while there is a placement to take back.
    Platform::Button* undo =
        kit.Button(column, "UndoButton", At(390, -800, 220, kTapSide), "Match/Undo");
    undo->onClick.AddAuthoredListener([players] { players->Undo(); });
    undo->interactable = false;
    undo->gameObject()->SetActive(false);
    auto* undoSwitch = column->AddComponent<UndoButton>();
    undoSwitch->playerManager = players;
    undoSwitch->button = undo;
    GameObject* historyPanel = ui.historyPanel;
    gameManager.bntDiceGo->onClick.AddAuthoredListener([players] { players->PlayerDices(); });
    gameManager.btnConfirm->onClick.AddAuthoredListener([players] { players->PlayerConfirm(); });
    gameManager.btnHistory->onClick.AddAuthoredListener(
        [historyPanel] { historyPanel->SetActive(!historyPanel->activeSelf()); });
    gameManager.bntDiceGo->interactable = false;
    gameManager.btnConfirm->interactable = false;

    auto* buttons = column->AddComponent<ButtonRow>();
    buttons->roll = gameManager.bntDiceGo->gameObject();
    buttons->place = gameManager.btnConfirm->GetComponent<Platform::RectTransform>();
    GameObject* paceRow = MatchPaceButtons(kit, *column, gameManager, playerManager);

    auto* scroll = historyPanel->AddComponent<HistoryScroll>();
    scroll->history = &history;
    scroll->viewport = holders.historyContent->GetComponent<Platform::RectTransform>();
    scroll->rowHeight = kHistoryRowHeight;

    // Between two humans' turns on one device: the next player takes it and says so.
    holders.handOver = kit.Object("HandOverPanel", ui.matchScreen, Fill());
    kit.Mark(kit.Image(holders.handOver, "", {0.0f, 0.0f, 0.0f, 0.55f}), ThemeRole::Backdrop);
    GameObject* card = kit.Object("Card", holders.handOver, At(0, 0, 920, 520));
    kit.Mark(kit.Image(card, "", {0.97f, 0.96f, 0.93f, 1.0f}), ThemeRole::Panel);
    holders.handOverText = kit.Text(card, "Message", At(0, 90, 840, 220), "", 52);
    holders.handOverText->bold = true;
    Platform::Button* ready =
        kit.Button(card, "HandOverButton", At(0, -150, 700, 130), "Match/HandOverReady", 40);
    holders.handOverButton = ready->gameObject();
    ready->onClick.AddAuthoredListener([players] { players->ConfirmHandOver(); });
    holders.handOver->SetActive(false);

    auto* cue = column->AddComponent<TurnCue>();
    cue->playerManager = &playerManager;
    cue->confirmButton = gameManager.btnConfirm;
    cue->cueText = holders.cue;
    cue->handOverPanel = holders.handOver;
    cue->handOverText = holders.handOverText;

    MatchLandscape(*column, ui, holders, gameManager, paceRow, undo);
}

void ThemedHistoryRows(Orvel::MultiMap::ActionHistory& history) {
    using Orvel::Core::ThemeSystem::ThemeManager;
    auto* themes =
        history.gameObject()->scene()->FindFirst<ThemeManager>(Platform::FindInactive::Include);
    if (!themes) {
        return;
    }
    Orvel::MultiMap::ActionHistory* rows = &history;
    themes->onChangeTheme.AddAuthoredListener([rows, themes](const std::string& /*name*/) {
        const Orvel::Core::ThemeSystem::ThemeTemplate* theme = themes->currentTheme();
        GameObject* model = rows->elementTemplate;
        auto* modelImage = model ? model->GetComponent<Platform::Image>() : nullptr;
        if (!theme || !modelImage) {
            return;
        }
        // A row darker than the template's colour is a striped one.
        const Color before = modelImage->color;
        const Color row = theme->colorImage;
        const Color striped{row.r * 0.8f, row.g * 0.8f, row.b * 0.8f, row.a * 0.8f};
        const auto paint = [&](GameObject* object) {
            if (auto* image = object->GetComponent<Platform::Image>()) {
                image->color = image->color == before ? row : striped;
            }
            for (Platform::Text* text : object->GetComponentsInChildren<Platform::Text>(true)) {
                text->color = theme->colorText;
            }
        };
        for (const auto& entry : rows->entries()) {
            if (GameObject* object = entry.entryRow.get()) {
                paint(object);
            }
        }
        paint(model);
    });
}

}  // namespace ZoneControl::Scenes::Builders

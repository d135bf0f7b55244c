/*
 * Guides a player through a fast match, one tutorial stage at a time. MatchStarted decides whether
 * to guide and resets the counters; then Refresh, run on phase changes and on every update, counts
 * human turns, asks Wanted for the stage and hands a changed answer to Report. Report aims the
 * finger, runs the stage in TutorialManager and shows the card. HideAll merely clears the display,
 * while End also stops the guiding.
 */
#include "scenes/TutorialCoach.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "board/MapManager.h"
#include "core/PlayerData.h"
#include "core/localization/LocalizationManager.h"
#include "core/screens/BaseScreen.h"
#include "core/screens/ScreenManager.h"
#include "core/tutorial/TutorialFinger.h"
#include "core/tutorial/TutorialManager.h"
#include "match/PlayerInfo.h"
#include "match/PlayerManager.h"
#include "match/PlayerTemplateScriptable.h"
#include "model/BotSearch.h"
#include "model/MatchRules.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Grid.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "scenes/MatchFlow.h"

namespace ZoneControl::Scenes {

namespace ZC = Orvel::Game::ZoneControl;
using Orvel::Core::PlayerData;
using Orvel::Core::LocalizationSystem::LocalizationManager;
using Orvel::Core::Tutorial::TutorialManager;
using Phase = ZC::PlayerManager::TurnPhase;
using ZoneControl::Model::Cell;

void TutorialCoach::Start() {
    if (playerManager) {
        phaseChanged_.Add(playerManager, playerManager->onTurnPhaseChanged, [this] { Refresh(); });
    }
}

void TutorialCoach::Update() {
    // The drag stage follows the rectangle, and the card follows the language.
    Refresh(false);
    FollowScreen();
}

void TutorialCoach::FollowScreen() {
    if (!overlay) {
        return;
    }
    // Without a screen manager the match screen itself counts as the top one. The overlay shows
    // only while that screen is on top and not in transition, and SetActive is called just when
    // the answer changes.
    const Orvel::ScreenSystem::BaseScreen* top = screens ? screens->Current : matchScreen;
    const bool up = guiding_ && top && top == matchScreen && !top->Transition();
    if (overlay->activeSelf() != up) {
        overlay->SetActive(up);
    }
}

void TutorialCoach::RepairStore() {
    // Both values are read before either is repaired. A stored finished value of 2 therefore still
    // leads to the stage check, and both may be reset in one call. When finished is 1 the stage is
    // left as it is.
    const int stage = PlayerData::GetInt(PlayerData::Keys::tutorialStage, 0);
    const int finished = PlayerData::GetInt(PlayerData::Keys::tutorialFinished, 0);
    if (finished != 0 && finished != 1) {
        Platform::Log::Warning("TutorialCoach: stored tutorialFinished " +
                               std::to_string(finished) + " is neither 0 nor 1, using 0");
        TutorialManager::finished(false);
    }
    // An unfinished tutorial stands at one of the stages before the last.
    if (finished != 1 && (stage < Roll || stage > Lives)) {
        Platform::Log::Warning("TutorialCoach: stored tutorialStage " + std::to_string(stage) +
                               " is not a stage to resume from, using 0");
        TutorialManager::currentStage(Roll);
    }
}

void TutorialCoach::MatchStarted() {
    if (!flow || !playerManager || !manager) {
        return;
    }
    // "Play again" replays the kind of the match before it; a continued match is of the kind
    // it was saved as, so a guided match left or killed is guided again where it stood.
    const bool resumed = flow->nextMatch == MatchFlow::MatchKind::Resume;
    if (resumed) {
        lastWasFast_ = playerManager->fast();
    } else if (flow->nextMatch != MatchFlow::MatchKind::Again) {
        lastWasFast_ = flow->nextMatch == MatchFlow::MatchKind::Fast;
    }
    // Cleared before the early return, so that a match of the other kind does not inherit the card
    // of a guided one.
    guiding_ = false;
    HideAll();
    if (!lastWasFast_) {
        return;
    }
    // The store is repaired before the finished flag is read, since that flag decides whether this
    // match is guided.
    RepairStore();
    guiding_ = !TutorialManager::finished();
    reported_ = kNone;
    reportedConfirm_ = false;
    // A continued match has to know how many human turns were already played. The current step is
    // left out: seenStep_ is reset to -1, so the first Refresh counts it.
    humanTurns_ = resumed ? HumanTurnsBefore(playerManager->currentStep) : 0;
    seenStep_ = -1;
    laidAt_.reset();
    livesReached_ = resumed && TutorialManager::currentStage() >= Lives;
    // Shows the first stage now instead of waiting for the next phase change.
    Refresh();
}

int TutorialCoach::HumanTurnsBefore(int step) const {
    // Seats take their turns in order, the first at step 1.
    const auto& players = playerManager->playerInfos;
    // Limited to the seats that have an entry, which keeps the index in range; zero seats skip the
    // loop and its division. With a human first, a bot second and step 4, steps 1 and 3 count,
    // giving 2.
    const int seats = std::min(playerManager->CountPlayers(), static_cast<int>(players.size()));
    int turns = 0;
    for (int before = 1; seats > 0 && before < step; ++before) {
        const auto& player = players[static_cast<std::size_t>((before - 1) % seats)];
        if (player && player->type == ZC::PlayerInfo::Type::Player) {
            ++turns;
        }
    }
    return turns;
}

void TutorialCoach::Replay() {
    // The stage and the flag are reset before the match starts, because MatchStarted reads them to
    // decide on guiding.
    TutorialManager::currentStage(Roll);
    TutorialManager::finished(false);
    if (flow) {
        flow->StartFastMatch();
    }
}

void TutorialCoach::Skip() {
    if (!manager) {
        return;
    }
    // Goes straight to the final stage without Report, so no card is shown for it, and End then
    // closes the guide.
    manager->CustomPreAction(TutorialManager::kFinalStage);
    manager->SetState(TutorialManager::kFinalStage);
    End();
}

void TutorialCoach::GotIt() {
    // An already finished tutorial just closes. Otherwise the tap counts only on the lives card,
    // where it reports the final stage.
    if (TutorialManager::finished()) {
        End();
    } else if (shown_ == Lives) {
        Report(Done);
    }
}

// For a human followed by a bot, the stages run Roll, Place and BotTurn in the first round. The
// second human turn shows nothing for its roll, then Drag, and Lives once that turn is over.
// Callers must have checked playerManager.
int TutorialCoach::Wanted() const {
    const Phase phase = playerManager->turnPhase();
    // Once reached, the explanation of lives stays wanted in whatever phase follows, until the
    // match ends or the player closes it.
    if (livesReached_) {
        return Lives;
    }
    const auto& players = playerManager->playerInfos;
    const int id = playerManager->currentID;
    // An id outside the list gives no current player, which then counts as not human.
    const ZC::PlayerInfo* current =
        id >= 0 && id < static_cast<int>(players.size()) ? players[id].get() : nullptr;
    const bool human = current && current->type == ZC::PlayerInfo::Type::Player;
    // Two human turns show the roll, the corner, the bot and the drag; whatever comes after
    // the second (a placement or a skip) explains lives and the end.
    switch (phase) {
        case Phase::HandOver:
        case Phase::WaitingForRoll:
        case Phase::Rolling:
            if (humanTurns_ >= 3) {
                return Lives;
            }
            return human && humanTurns_ == 1 ? Roll : kNone;
        case Phase::Placing:
            if (humanTurns_ >= 3) {
                return Lives;
            }
            return humanTurns_ == 1 ? Place : Drag;
        case Phase::BotTurn:
            // A bot that moves before the human's first turn is not explained.
            if (humanTurns_ == 0) {
                return kNone;
            }
            return humanTurns_ == 1 ? BotTurn : Lives;
        case Phase::BetweenTurns:
            // After the first human turn the pause between turns says nothing, since the bot's
            // stage is still to come.
            return humanTurns_ >= 2 ? Lives : kNone;
        case Phase::None:
        case Phase::Finished:
            break;
    }
    return kNone;
}

bool TutorialCoach::ReadyToConfirm() const {
    // laidAt_ is where the rectangle lay when the drag was first asked for. The player is told to
    // confirm once it lies elsewhere and the button accepts a press; dragging it back to the start
    // withdraws that.
    return laidAt_ && map && map->SelectionRect() != laidAt_ && confirmButton &&
           confirmButton->IsInteractable();
}

void TutorialCoach::Refresh(bool askStore) {
    if (!guiding_ || !playerManager || !manager) {
        return;
    }
    // Update passes false, so the stored flag is not read on every frame; a phase change does ask,
    // and ends a guide that was finished in the meantime.
    if (askStore && TutorialManager::finished()) {
        End();
        return;
    }
    const Phase phase = playerManager->turnPhase();
    if (phase == Phase::None) {
        // The match was left: the next quick match resumes from the stored stage.
        guiding_ = false;
        HideAll();
        return;
    }
    if (phase == Phase::Finished) {
        // The end of the match is the end of its explanation, once that was reached.
        if (livesReached_) {
            Report(Done);
        }
        guiding_ = false;
        HideAll();
        return;
    }
    // Refresh runs many times within one step, so the turn is counted only when the step changes.
    // The rectangle's starting place is forgotten at the same moment.
    if (playerManager->currentStep != seenStep_) {
        seenStep_ = playerManager->currentStep;
        laidAt_.reset();
        const auto& players = playerManager->playerInfos;
        const int id = playerManager->currentID;
        if (id >= 0 && id < static_cast<int>(players.size()) && players[id] &&
            players[id]->type == ZC::PlayerInfo::Type::Player) {
            ++humanTurns_;
        }
    }
    const int wanted = Wanted();
    if (wanted == Lives) {
        livesReached_ = true;
    }
    // Taken once per step. While there is no selection yet the value stays empty, and the next
    // refresh tries again.
    if (wanted == Drag && !laidAt_ && map) {
        laidAt_ = map->SelectionRect();
    }
    const bool confirm = wanted == Drag && ReadyToConfirm();
    // Nothing new to report: only the words are compared, so a change of language reaches the card
    // without restarting the stage or its finger.
    if (wanted == reported_ && confirm == reportedConfirm_) {
        if (shown_ != kNone && message) {
            std::string text = MessageFor(shown_);
            if (message->text != text) {
                message->text = std::move(text);
            }
        }
        return;
    }
    // Remembered before reporting, so a stage that Report declines to show is not tried again on
    // each frame.
    reported_ = wanted;
    reportedConfirm_ = confirm;
    if (wanted == kNone) {
        HideAll();
    } else {
        Report(wanted);
    }
}

void TutorialCoach::Report(int stage) {
    // The stage is also the index into the manager's states, so a number outside them is ignored.
    if (stage < 0 || stage >= static_cast<int>(manager->states.size())) {
        return;
    }
    TutorialManager::State& authored = manager->states[static_cast<std::size_t>(stage)];
    using Type = TutorialManager::State::Type;
    // Where the finger goes is only known in the match: which roll control is there, and
    // where the rolled rectangle fits.
    if (stage == Roll) {
        // The finger points at the roll button if it is active, otherwise at the dice.
        Platform::GameObject* target = rollButton && rollButton->activeSelf() ? rollButton : dice;
        authored.objects.assign(1, target);
    } else if (stage == Drag) {
        if (reportedConfirm_ && confirmButton) {
            authored.type = Type::Tap;
            authored.objects.assign(1, confirmButton->gameObject());
            // The points of an earlier drag are dropped, just as the drag branch drops the tapped
            // object, so one stage never carries both targets.
            authored.points.clear();
        } else {
            authored.type = Type::MoveDrag;
            authored.objects.clear();
            authored.points = DragPath();
        }
    }
    // A drag cut short leaves the finger pressed; every stage starts from the released one.
    if (auto* finger = manager->finger.get()) {
        finger->ChangeSprite(false);
    }
    manager->Action(stage);
    // The last stage has no card. The guide closes once the manager has recorded the tutorial as
    // finished.
    if (stage == Done) {
        if (TutorialManager::finished()) {
            End();
        }
        return;
    }
    if (TutorialManager::currentStage() != stage) {
        // A stage already passed in an earlier match: nothing to show.
        HideAll();
        return;
    }
    // Set only after the manager has accepted the stage, so GotIt and the text update act on a
    // card that is really up.
    shown_ = stage;
    if (card) {
        card->SetActive(true);
    }
    if (message) {
        message->text = MessageFor(stage);
    }
    if (skipButton) {
        // On the lives card the skip button gives way to the done button; the two are not shown
        // together.
        skipButton->SetActive(stage != Lives);
    }
    if (doneButton) {
        doneButton->SetActive(stage == Lives);
    }
}

// Leaves guiding_ and reported_ alone, so the guide goes on with the next stage that differs.
void TutorialCoach::HideAll() {
    shown_ = kNone;
    if (card) {
        card->SetActive(false);
    }
    if (manager) {
        if (auto* finger = manager->finger.get(); finger && finger->gameObject()) {
            finger->gameObject()->SetActive(false);
        }
    }
}

void TutorialCoach::End() {
    guiding_ = false;
    if (manager) {
        // Every stage is made interactive again, not just the one shown, because the guide may end
        // at any of them.
        for (TutorialManager::State& stage : manager->states) {
            stage.SetInteractive(true);
        }
    }
    HideAll();
}

std::string TutorialCoach::MessageFor(int stage) const {
    const auto text = [](const char* key) { return LocalizationManager::Localize(key); };
    switch (stage) {
        case Roll:
            return text("Tutorial/Welcome") + "\n" +
                   text(rollButton && rollButton->activeSelf() ? "Tutorial/Roll"
                                                               : "Tutorial/RollAuto");
        case Place:
            return text("Tutorial/Confirm");
        case BotTurn:
            return text("Tutorial/BotTurn");
        case Drag:
            // The drag is where a player first meets others' cells: a walled-off area is not
            // safe, since a rectangle may cover them and takes only the free ones.
            return ReadyToConfirm() ? text("Tutorial/Confirm")
                                    : text("Tutorial/Drag") + "\n" + text("Tutorial/Overlap");
        case Lives:
            return text("Tutorial/Lives") + " " + text("Tutorial/Goal");
        default:
            return {};
    }
}

// Finds how far the rolled rectangle must move to reach a legal place, counted in cells. The
// result is empty when the board, the player or a fitting place is missing.
std::optional<Cell> TutorialCoach::LegalOffset() const {
    if (!map || !playerManager) {
        return std::nullopt;
    }
    const auto& players = playerManager->playerInfos;
    const int id = playerManager->currentID;
    if (id < 0 || id >= static_cast<int>(players.size()) || !players[id] ||
        !players[id]->playerTemplate) {
        return std::nullopt;
    }
    const ZoneControl::Model::Board* board = map->ModelBoard();
    const int player = map->ModelPlayer(players[id]->playerTemplate->data.tile);
    if (!board || player == ZoneControl::Model::Board::kNone) {
        return std::nullopt;
    }
    ZoneControl::Model::Cells selection;
    for (const Platform::CellPos& cell : map->GetSelection()) {
        selection.push_back({cell.x, cell.y});
    }
    ZoneControl::Model::BotSearch search;
    const ZoneControl::Model::Cells& offsets =
        search.Find(*board, player, selection,
                    ZoneControl::Model::PlacementOf(playerManager->currentConfig.Rules()));
    // The nearest place the rectangle must move to; staying put only when nothing else fits.
    std::optional<Cell> best;
    int bestDistance = std::numeric_limits<int>::max();
    for (const Cell& offset : offsets) {
        // Distance is the sum of the steps along both axes. Of the offsets (0,0), (2,1) and
        // (-1,0), the ranks are near the maximum, 3 and 1, so (-1,0) wins. The zero offset ranks
        // one below the starting value, so it is still taken when it is alone. On a tie the first
        // one found stays.
        const int distance = std::abs(offset.x) + std::abs(offset.y);
        const int rank = distance == 0 ? std::numeric_limits<int>::max() - 1 : distance;
        if (rank < bestDistance) {
            bestDistance = rank;
            best = offset;
        }
    }
    return best;
}

std::vector<Platform::Vec3> TutorialCoach::DragPath() const {
    if (!map || !map->grid || !boardCamera || !canvas) {
        return {};
    }
    const std::optional<ZoneControl::Model::Rect> rect = map->SelectionRect();
    if (!rect) {
        return {};
    }
    // Without a legal place the offset is zero, and the path starts and ends on the same spot.
    const Cell offset = LegalOffset().value_or(Cell{});
    const Platform::Vec2 cell = map->grid->cellSize;
    // The middle of the rectangle's middle cell: a press there always grabs it.
    const Platform::Vec3 from = map->grid->GetCellCenterWorld(
        {rect->x + (rect->width - 1) / 2, rect->y + (rect->height - 1) / 2, 0});
    // The offset is turned from cells into world units: (2,-1) moves two cell widths along x and
    // one cell height back along y.
    const Platform::Vec3 to{from.x + static_cast<float>(offset.x) * cell.x,
                            from.y + static_cast<float>(offset.y) * cell.y, from.z};
    const float scale = canvas->scaleFactor();
    const auto onCanvas = [&](Platform::Vec3 world) {
        // The camera gives pixels, while the finger moves in canvas units: pixel 540 at a scale
        // factor of 0.5 is 1080.
        const Platform::Vec3 screen = boardCamera->WorldToScreenPoint(world);
        return Platform::Vec3{screen.x / scale, screen.y / scale, 0.0f};
    };
    // The path tween reads cubic curves: a straight one from the rectangle to its place.
    const Platform::Vec3 start = onCanvas(from);
    const Platform::Vec3 end = onCanvas(to);
    // Each end doubles as its own control point, which keeps the cubic on the straight line
    // between them.
    return {start, start, end, end};
}

}  // namespace ZoneControl::Scenes

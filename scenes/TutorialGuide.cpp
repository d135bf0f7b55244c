#include "scenes/TutorialGuide.h"

#include <cstddef>

#include "core/tutorial/TutorialAction.h"
#include "core/tutorial/TutorialFinger.h"
#include "core/tutorial/TutorialManager.h"
#include "core/ui/CountPanel.h"
#include "match/DiceManager.h"
#include "match/GameManager.h"
#include "match/PlayerScorePanel.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "scenes/ContinueOffer.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/InterfaceKit.h"
#include "scenes/InterfaceParts.h"
#include "scenes/LandscapeFit.h"
#include "scenes/LandscapeSize.h"
#include "scenes/MatchFlow.h"
#include "scenes/TallColumn.h"
#include "scenes/ThemeBuilder.h"
#include "scenes/TutorialCoach.h"

namespace ZoneControl::Scenes::Builders {

using Orvel::Core::Tutorial::TutorialAction;
using Orvel::Core::Tutorial::TutorialFinger;
using Orvel::Core::Tutorial::TutorialManager;
using Platform::GameObject;
using Type = TutorialManager::State::Type;

namespace {

// The card stands on the dice, in the turn cue's place between the board and them; on a
// landscape screen it grows by kLandscapeScale and takes more lines.
constexpr float kCardY = -366.0f;
constexpr Platform::Vec2 kCardSize{1060.0f, 146.0f};
constexpr Platform::Vec2 kLandscapeCardSize{1060.0f, 220.0f};
constexpr float kLandscapeGap = 20.0f;
constexpr Platform::Vec2 kLandscapeScale{1.5f, 1.8f};
constexpr float kMessageInset = 40.0f;
constexpr float kSkipX = -375.0f;

// Where the dice stand in the match column in either shape.
struct DiceSpot {
    Platform::Vec2 portrait;
    Platform::Vec2 landscape;
    float landscapeHeight = 0.0f;
};

DiceSpot DiceSpotOf(const GameScene& game, GameObject* column) {
    const auto* rect = game.dice ? game.dice->GetComponent<Platform::RectTransform>() : nullptr;
    if (!rect) {
        // No dice to stand on: the way out goes just under the card.
        const float under = kCardY - kCardSize.y;
        return {{0.0f, under}, {0.0f, under}, kCardSize.y};
    }
    DiceSpot spot{rect->anchoredPosition(), rect->anchoredPosition(), rect->sizeDelta.y};
    // The column moves the dice on a landscape screen: the card follows where they go.
    if (const auto* fit = column ? column->GetComponent<LandscapeFit>() : nullptr) {
        for (const LandscapeFit::Place& place : fit->places) {
            if (place.rect == rect) {
                spot = {place.portrait, place.landscape,
                        rect->sizeDelta.y * place.landscapeScale.y};
            }
        }
    }
    return spot;
}

// A score entry's object, or its hearts when it has them; none for a slot without an entry.
GameObject* ScoreEntry(const GameScene& game, std::size_t slot, bool lives) {
    const auto* panel = game.scorePanel;
    if (!panel || slot >= panel->playerScoreUIs.size()) {
        return nullptr;
    }
    const auto& entry = panel->playerScoreUIs[slot];
    if (lives && entry.lifePanel) {
        return entry.lifePanel->gameObject();
    }
    return entry.main;
}

TutorialManager::State Stage(const char* name, Type type, GameObject* parent, GameObject* target) {
    TutorialManager::State stage;
    stage.name = name;
    stage.type = type;
    stage.parent = parent;
    // Near the target's lower-right corner, clear of its centred label.
    stage.aim = Platform::Vec2{0.9f, 0.12f};
    if (target) {
        stage.objects.emplace_back(target);
    }
    return stage;
}

}  // namespace

void TutorialGuide(InterfaceKit& kit, InterfaceParts& ui, GameScene& game) {
    if (!game.canvas || !game.playerManager || !game.gameManager || !game.flow) {
        return;
    }
    Platform::Scene& scene = kit.scene();
    // Last on the canvas, so the finger lies over every screen. It takes no touch: a tap on
    // the finger is a tap on what it points at. Its units are canvas units from the screen's
    // lower-left corner, which is where its anchor is.
    GameObject* overlay = kit.Object("TutorialOverlay", game.canvas->gameObject(), Fill());
    GameObject* fingerObject = kit.Object("TutorialFinger", overlay,
                                          Box{{0.0f, 0.0f}, {0.0f, 0.0f}, {}, {104.0f, 104.0f}});
    // The point shown is the finger's upper-left corner, its tip: the finger then hangs below and
    // to the right of what it points at rather than over the middle, where the label is.
    fingerObject->GetComponent<Platform::RectTransform>()->pivot = {0.0f, 1.0f};
    Platform::Image* fingerImage = kit.Image(fingerObject, "UI/Finger", {1.0f, 0.78f, 0.2f, 0.8f});
    fingerImage->raycastTarget = false;
    auto* finger = fingerObject->AddComponent<TutorialFinger>();
    finger->unpressed = fingerImage->sprite;
    finger->pressed = kit.sprites().Get("UI/Circle");
    fingerObject->SetActive(false);
    // Where the finger goes when the tutorial is over: out of sight.
    GameObject* rest = kit.Object("TutorialFingerRest", overlay, Fill());
    rest->SetActive(false);
    overlay->SetActive(false);

    // The stage's words take the place of the turn's cue, between the board and the dice, so
    // the buttons under them stay in reach; they move with the match column on a landscape
    // screen and go with the match screen. The words take the card's whole width, and its way
    // out stands beside the dice, left of them, where the finger never points.
    GameObject* column = ui.matchScreen ? ui.matchScreen->FindChild("MatchColumn") : nullptr;
    GameObject* card = kit.Object("TutorialCard", column ? column : ui.matchScreen,
                                  At(0, kCardY, kCardSize.x, kCardSize.y));
    kit.Mark(kit.Image(card, "", {0.97f, 0.96f, 0.93f, 0.97f}), ThemeRole::Panel);
    Platform::Text* message = kit.Text(
        card, "TutorialMessage", At(0, 0, kCardSize.x - kMessageInset, kCardSize.y - 6.0f), "", 34);
    const DiceSpot dice = DiceSpotOf(game, column);
    const Box beside = At(kSkipX, dice.portrait.y - kCardY, 300, 130);
    Platform::Button* skip = kit.Button(card, "TutorialSkipButton", beside, "Tutorial/Skip", 34);
    Platform::Button* done = kit.Button(card, "TutorialDoneButton", beside, "Tutorial/Done", 34);
    card->SetActive(false);
    // Landscape: the card grows to a finger's size, with room for more lines, and stands on
    // the dice as in an upright window; its way out stays beside them.
    LandscapeSize::On(*card, kLandscapeCardSize);
    LandscapeSize::On(*message->gameObject(),
                      {kLandscapeCardSize.x - kMessageInset, kLandscapeCardSize.y - 6.0f});
    const float landscapeY = dice.landscape.y + dice.landscapeHeight * 0.5f + kLandscapeGap +
                             kLandscapeCardSize.y * kLandscapeScale.y * 0.5f;
    const Platform::Vec2 landscapeBeside{kSkipX,
                                         (dice.landscape.y - landscapeY) / kLandscapeScale.y};
    auto* fit = card->AddComponent<LandscapeFit>();
    fit->Add(card->GetComponent<Platform::RectTransform>(), {0, landscapeY}, kLandscapeScale);
    fit->Add(skip->GetComponent<Platform::RectTransform>(), landscapeBeside, 1.0f);
    fit->Add(done->GetComponent<Platform::RectTransform>(), landscapeBeside, 1.0f);
    // On a screen taller than the layout the dice sink to its foot; the card goes with them.
    auto* tall = card->AddComponent<TallColumn>();
    tall->fit = fit;
    tall->Add(card->GetComponent<Platform::RectTransform>(), false);
    ThemeScreen(kit, "TutorialCard", card);

    auto* manager = scene.CreateObject("TutorialManager")->AddComponent<TutorialManager>();
    manager->finger = finger;
    manager->canvas = game.canvas;
    Orvel::Game::ZoneControl::GameManager& match = *game.gameManager;
    GameObject* rollButton = match.bntDiceGo ? match.bntDiceGo->gameObject() : nullptr;
    GameObject* confirmButton = match.btnConfirm ? match.btnConfirm->gameObject() : nullptr;
    // Quick matches seat the human first and the bot second.
    manager->states = {
        Stage("Roll", Type::Tap, overlay, rollButton),
        Stage("Place", Type::Tap, overlay, confirmButton),
        Stage("BotTurn", Type::Tap, overlay, ScoreEntry(game, 1, false)),
        Stage("Drag", Type::MoveDrag, overlay, nullptr),
        Stage("Lives", Type::Tap, overlay, ScoreEntry(game, 0, true)),
        Stage("Done", Type::None, rest, nullptr),
    };

    auto* coach = manager->gameObject()->AddComponent<TutorialCoach>();
    coach->manager = manager;
    coach->playerManager = game.playerManager;
    coach->map = game.map;
    coach->flow = game.flow;
    coach->boardCamera = game.camera;
    coach->canvas = game.canvas;
    coach->card = card;
    coach->message = message;
    coach->skipButton = skip->gameObject();
    coach->doneButton = done->gameObject();
    coach->overlay = overlay;
    coach->screens = ui.screenManager;
    coach->matchScreen = ui.match;
    coach->rollButton = rollButton;
    coach->dice = game.dice ? game.dice->gameObject() : nullptr;
    coach->confirmButton = match.btnConfirm;

    game.flow->onMatchStarted.AddAuthoredListener([coach] { coach->MatchStarted(); });
    if (ui.howToPlayButton) {
        // A guided match over an unfinished one asks first, as a new match does.
        auto* offer = ui.menuScreen ? ui.menuScreen->GetComponent<ContinueOffer>() : nullptr;
        ui.howToPlayButton->onClick.AddAuthoredListener([coach, offer] {
            if (offer) {
                offer->StartOver([coach] { coach->Replay(); });
            } else {
                coach->Replay();
            }
        });
    }
    skip->onClick.AddAuthoredListener([coach] { coach->Skip(); });
    // The last stage's button reports the final action; the coach then puts the card away.
    auto* gotIt = done->gameObject()->AddComponent<TutorialAction>();
    gotIt->actionID = TutorialCoach::Done;
    done->onClick.AddAuthoredListener([coach, gotIt] {
        if (coach->shown() == TutorialCoach::Lives) {
            gotIt->Activate();
        }
        coach->GotIt();
    });
}

}  // namespace ZoneControl::Scenes::Builders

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
#include "scenes/MatchFlow.h"
#include "scenes/ThemeBuilder.h"
#include "scenes/TutorialCoach.h"

namespace ZoneControl::Scenes::Builders {

using Orvel::Core::Tutorial::TutorialAction;
using Orvel::Core::Tutorial::TutorialFinger;
using Orvel::Core::Tutorial::TutorialManager;
using Platform::GameObject;
using Type = TutorialManager::State::Type;

namespace {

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
    // screen and go with the match screen.
    GameObject* column = ui.matchScreen ? ui.matchScreen->FindChild("MatchColumn") : nullptr;
    GameObject* card =
        kit.Object("TutorialCard", column ? column : ui.matchScreen, At(0, -366, 1060, 146));
    kit.Mark(kit.Image(card, "", {0.97f, 0.96f, 0.93f, 0.97f}), ThemeRole::Panel);
    Platform::Text* message = kit.Text(card, "TutorialMessage", At(-110, 0, 800, 140), "", 28);
    Platform::Button* skip =
        kit.Button(card, "TutorialSkipButton", At(415, 0, 210, 124), "Tutorial/Skip", 28);
    Platform::Button* done =
        kit.Button(card, "TutorialDoneButton", At(415, 0, 210, 124), "Tutorial/Done", 32);
    card->SetActive(false);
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

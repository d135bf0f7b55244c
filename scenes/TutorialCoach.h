#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/Board.h"
#include "platform/Component.h"
#include "platform/HookSubscription.h"
#include "platform/Math.h"

namespace Platform {
class Button;
class Camera;
class Canvas;
class GameObject;
class Text;
}  // namespace Platform

namespace Orvel::Core::Tutorial {
class TutorialManager;
}

namespace Orvel::Game::ZoneControl {
class PlayerManager;
}

namespace Orvel::MultiMap {
class MapManager;
}

namespace Orvel::ScreenSystem {
class BaseScreen;
class ScreenManager;
}  // namespace Orvel::ScreenSystem

namespace ZoneControl::Scenes {

class MatchFlow;

// Guides a new player's first quick match: it watches the turns and reports the tutorial's
// actions as the match reaches them, points the finger at what to touch (the drag at a real
// legal place for the roll) and shows the stage's words with a way out. The tutorial's store
// decides where a match resumes: a stage already passed is not shown again. A continued quick
// match is guided again from the turn it stands at.
class TutorialCoach : public Platform::Component {
public:
    // The stages as authored in the scene, in the order a match meets them.
    enum Stage : int {
        Roll = 0,     // the first roll: the roll button, or the dice when they roll themselves
        Place = 1,    // the first rectangle lies on the corner: confirm it
        BotTurn = 2,  // the bot rolls and places by itself
        Drag = 3,     // the second rectangle: drag it onto a marker, then confirm
        Lives = 4,    // skips cost lives, the match ends at no lives, most cells win
        Done = 5,     // the tutorial is over
    };
    static constexpr int kNone = -1;

    Orvel::Core::Tutorial::TutorialManager* manager = nullptr;
    Orvel::Game::ZoneControl::PlayerManager* playerManager = nullptr;
    Orvel::MultiMap::MapManager* map = nullptr;
    MatchFlow* flow = nullptr;
    // The board's camera and the interface canvas turn board cells into the finger's units.
    Platform::Camera* boardCamera = nullptr;
    Platform::Canvas* canvas = nullptr;
    // The card with the stage's words, and its two ways out.
    Platform::GameObject* card = nullptr;
    Platform::Text* message = nullptr;
    Platform::GameObject* skipButton = nullptr;
    Platform::GameObject* doneButton = nullptr;
    // The finger's layer, above every screen: shown only while the match screen is on top.
    Platform::GameObject* overlay = nullptr;
    Orvel::ScreenSystem::ScreenManager* screens = nullptr;
    Orvel::ScreenSystem::BaseScreen* matchScreen = nullptr;
    // What the finger points at.
    Platform::GameObject* rollButton = nullptr;
    Platform::GameObject* dice = nullptr;
    Platform::Button* confirmButton = nullptr;

    // Wired to the match flow's start: guides a quick match while the tutorial is unfinished.
    void MatchStarted();
    // "How to play": the tutorial from its first stage, in a new quick match.
    void Replay();
    // Ends the tutorial at once, stored as done.
    void Skip();
    // The last stage's button: the tutorial is done.
    void GotIt();

    bool guiding() const { return guiding_; }
    // The stage whose card is up; kNone when none is.
    int shown() const { return shown_; }
    // The words of a stage as the card shows them now.
    std::string MessageFor(int stage) const;
    // The finger's drag in canvas units from the screen's lower-left corner: from the middle
    // cell of the rectangle to the same cell of the nearest place where the rectangle covers a
    // marker. Empty without a rectangle.
    std::vector<Platform::Vec3> DragPath() const;

protected:
    void Start() override;
    void Update() override;

private:
    // The stage the match stands at, kNone when nothing is to be shown.
    int Wanted() const;
    // `askStore`: also whether the tutorial was finished meanwhile, a query of the store; the
    // frame's own refresh leaves that to the turn phase's changes.
    void Refresh(bool askStore = true);
    // The finger's layer follows the match screen: not over the menu before the match is up,
    // nor over a popup.
    void FollowScreen();
    void Report(int stage);
    void HideAll();
    void End();
    // The current human's rectangle moved by the nearest legal offset; none without one.
    std::optional<ZoneControl::Model::Cell> LegalOffset() const;
    // Whether the drag stage now asks for the confirmation rather than the drag.
    bool ReadyToConfirm() const;
    // Human turns begun before the turn `step` of a continued match.
    int HumanTurnsBefore(int step) const;
    // Stored values that the tutorial cannot resume from are set back, with one warning each.
    static void RepairStore();

    bool guiding_ = false;
    bool lastWasFast_ = false;
    int shown_ = kNone;
    int reported_ = kNone;
    bool reportedConfirm_ = false;
    // Human turns of this match so far, and the turn last counted.
    int humanTurns_ = 0;
    int seenStep_ = -1;
    // The rectangle as it was laid, to tell a drag from a rectangle left where it lay.
    std::optional<ZoneControl::Model::Rect> laidAt_;
    bool livesReached_ = false;
    Platform::HookSubscription<> phaseChanged_;
};

}  // namespace ZoneControl::Scenes

#pragma once

#include <array>

namespace Platform {
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace Platform

namespace Orvel::Game::ZoneControl {
class DiceManager;
class PlayerScorePanel;
}  // namespace Orvel::Game::ZoneControl

namespace ZoneControl::Scenes::Builders {

class InterfaceKit;
struct InterfaceParts;
struct SpriteSource;

// Where the parts the match drives live: on the match and finish screens of a drawn scene,
// in bare objects otherwise.
struct MatchHolders {
    Platform::GameObject* score = nullptr;
    Platform::GameObject* finish = nullptr;
    Platform::GameObject* dice = nullptr;
    Platform::GameObject* history = nullptr;
    Platform::GameObject* historyContent = nullptr;
    Platform::Text* status = nullptr;              // drawn only
    std::array<Platform::Image*, 2> diceImages{};  // drawn only
    // Drawn only: the columns a landscape screen moves beside the board, the turn cue, the
    // hand-over panel and the finish screen's parts.
    Platform::GameObject* matchColumn = nullptr;
    Platform::GameObject* finishColumn = nullptr;
    Platform::Text* cue = nullptr;
    Platform::GameObject* handOver = nullptr;
    Platform::Text* handOverText = nullptr;
    Platform::GameObject* handOverButton = nullptr;
    Platform::GameObject* ranking = nullptr;
    Platform::Text* winner = nullptr;
};

// The holders of an undrawn scene, with a finish screen to hold the ranked panel.
MatchHolders BareHolders(Platform::Scene& scene, InterfaceParts& ui);

// Dice: two dice, every face set; the first set shows until the scene picks another.
Orvel::Game::ZoneControl::DiceManager* MakeDice(Platform::GameObject& holder,
                                                const std::array<Platform::Image*, 2>& faces,
                                                const SpriteSource& sprites);

// One score entry per slot; bare objects without a `kit`. `ranked` entries carry a rank
// number and a layout weight.
void MakeScoreEntries(Orvel::Game::ZoneControl::PlayerScorePanel& panel, InterfaceKit* kit,
                      bool ranked);

// The history's entry row: a number, the entry text and (when drawn) a background to stripe.
Platform::GameObject* MakeHistoryRow(Platform::Scene& scene, Platform::GameObject* templates,
                                     InterfaceKit* kit);

}  // namespace ZoneControl::Scenes::Builders

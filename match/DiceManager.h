#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Sequence.h"

namespace Platform {
class Image;
class Text;
struct Sprite;
}  // namespace Platform

namespace Orvel::Game::ZoneControl {

// The match's dice. A roll flickers every die through random faces for a random time and hands
// the first two dice's last faces to the caller. Every sequence of a roll runs on this
// component, so ResetDices stops a roll before it delivers.
class DiceManager : public Platform::Component {
public:
    using RollCallback = std::function<void(int, Platform::IntPair)>;

    // A face set: entry v - 1 of `sprites` shows the value v.
    struct DiceSkin {
        std::string name;
        std::vector<const Platform::Sprite*> sprites;
    };

    struct Dice {
        int diceSkin = 0;
        Platform::Text* diceText = nullptr;    // optional
        Platform::Image* diceImage = nullptr;  // optional

        int DiceValue() const { return diceValue; }
        // Shows the value on the text and the matching face of this die's skin on the image.
        void DiceValue(int value);

        // Face 1 with an empty text.
        void Reset();

        // Flickers `count` random faces, `delay` game seconds apart, and stops on the last.
        // NOTE: the sequence refers to this die in place; the manager's own rolls find their
        // dice by index instead, so they survive `dices` being replaced.
        Platform::Sequence Go(int count, float delay);

        // The flicker: each new face goes to `action` at once, then the die waits
        // `delayChange`; after the last wait one more frame passes. `dice` is not used.
        static Platform::Sequence RandomDice(Platform::Image* dice, int countChange,
                                             float delayChange, std::function<void(int)> action);

    private:
        int diceValue = 1;
    };

    DiceManager() = default;
    // A copy (a cloned scene object) keeps the skins, dice and options, not the rolls.
    DiceManager(const DiceManager& other);

    static DiceManager* instance();

    std::vector<DiceSkin> diceSkins;
    std::vector<Dice> dices;

    // Starts GoDice on this component.
    void Go(int id, RollCallback action, bool fast);
    // A roll that calls `action(id, (first, second))` once when the dice have stopped; a fast
    // roll skips the flicker and delivers on the next frame.
    Platform::Sequence GoDice(int id, RollCallback action, bool fast);

    // A roll for show: the dice flicker and stop, nothing is delivered.
    void Go();
    // Animates every die and waits until the roll is over: the sum of every die's count times
    // delay (not the longest of them), or one frame when fast.
    Platform::Sequence GoDices(bool fast);

    // Stops every roll in progress without delivering, then shows face 1 on every die.
    void ResetDices();

    // Ends a running roll at once: the final faces show and the callback runs as usual.
    void CompleteRoll();
    bool rolling() const { return *activeRolls_ > 0; }
    // Off by default; when on, the dice show no faces until a roll starts.
    bool blankBeforeRoll = false;

protected:
    void OnCloned(const Platform::CloneMap& map) override;

private:
    struct PendingRoll {
        std::uint64_t roll = 0;
        int id = 0;
        RollCallback action;
    };
    // Shows every die again when the dice were blank.
    void ShowFaces();
    static Platform::IntPair Faces(const std::vector<Dice>& dices);

    // The rolls that still owe their callback, oldest first.
    std::vector<PendingRoll> pending_;
    std::uint64_t nextRoll_ = 0;
    // Animations running; shared with each roll's frame, which may outlive this component.
    std::shared_ptr<int> activeRolls_ = std::make_shared<int>(0);
};

}  // namespace Orvel::Game::ZoneControl

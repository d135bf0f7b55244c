#include "match/DiceManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/CloneMap.h"
#include "platform/Image.h"
#include "platform/Instance.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Text.h"

namespace Orvel::Game::ZoneControl {

void DiceManager::Dice::DiceValue(int value) {
    diceValue = value;
    if (diceText) {
        diceText->text = std::to_string(value);
    }
    if (diceImage) {
        // A skin index or face the scene does not provide leaves the image as it is.
        const DiceManager* manager = DiceManager::instance();
        if (!manager || diceSkin < 0 ||
            static_cast<std::size_t>(diceSkin) >= manager->diceSkins.size()) {
            return;
        }
        const std::vector<const Platform::Sprite*>& sprites =
            manager->diceSkins[static_cast<std::size_t>(diceSkin)].sprites;
        if (value >= 1 && static_cast<std::size_t>(value) <= sprites.size()) {
            diceImage->sprite = sprites[static_cast<std::size_t>(value - 1)];
        }
    }
}

void DiceManager::Dice::Reset() {
    DiceValue(1);
    if (diceText) {
        diceText->text.clear();
    }
}

Platform::Sequence DiceManager::Dice::Go(int count, float delay) {
    co_await RandomDice(diceImage, count, delay, [this](int value) { DiceValue(value); });
}

Platform::Sequence DiceManager::Dice::RandomDice(Platform::Image* /*dice*/, int countChange,
                                                 float delayChange,
                                                 std::function<void(int)> action) {
    const Platform::Wait::Seconds wait{delayChange};
    for (int i = 0; i < countChange; ++i) {
        action(Platform::Random::Range(1, 7));
        co_await wait;
    }
    co_await Platform::Wait::Frame{};
}

DiceManager::DiceManager(const DiceManager& other)
    : Platform::Component(other),
      diceSkins(other.diceSkins),
      dices(other.dices),
      blankBeforeRoll(other.blankBeforeRoll) {}

DiceManager* DiceManager::instance() {
    return Platform::Instance<DiceManager>::Get();
}

void DiceManager::Go(int id, RollCallback action, bool fast) {
    StartSequence(GoDice(id, std::move(action), fast));
}

Platform::Sequence DiceManager::GoDice(int id, RollCallback action, bool fast) {
    // Registered before the animation, so CompleteRoll can deliver it at any point of it.
    const std::uint64_t roll = ++nextRoll_;
    pending_.push_back({roll, id, std::move(action)});
    co_await GoDices(fast);
    const auto found =
        std::find_if(pending_.begin(), pending_.end(),
                     [roll](const PendingRoll& entry) { return entry.roll == roll; });
    if (found == pending_.end()) {
        co_return;  // delivered by CompleteRoll
    }
    PendingRoll entry = std::move(*found);
    pending_.erase(found);
    if (dices.size() < 2) {
        Platform::Log::Error("DiceManager: a roll needs two dice, the scene has " +
                             std::to_string(dices.size()));
        co_return;
    }
    if (entry.action) {
        entry.action(entry.id, Faces(dices));
    }
}

Platform::IntPair DiceManager::Faces(const std::vector<Dice>& dices) {
    return Platform::IntPair{dices[0].DiceValue(), dices[1].DiceValue()};
}

void DiceManager::CompleteRoll() {
    if (!rolling() && pending_.empty()) {
        return;
    }
    // The faces showing now are the result: what the player saw when tapping is what counts.
    StopAllSequences();
    ShowFaces();
    std::vector<PendingRoll> due;
    due.swap(pending_);
    if (dices.size() < 2) {
        if (!due.empty()) {
            Platform::Log::Error("DiceManager: a roll needs two dice, the scene has " +
                                 std::to_string(dices.size()));
        }
        return;
    }
    for (PendingRoll& entry : due) {
        if (entry.action) {
            entry.action(entry.id, Faces(dices));
        }
    }
}

void DiceManager::ShowFaces() {
    for (Dice& dice : dices) {
        if (dice.diceImage) {
            dice.diceImage->enabled(true);
        }
        dice.DiceValue(dice.DiceValue());
    }
}

void DiceManager::Go() {
    StartSequence(GoDices(false));
}

Platform::Sequence DiceManager::GoDices(bool fast) {
    // Counts this animation while its frame lives: to its end, or until it is stopped.
    struct Running {
        std::shared_ptr<int> count;
        explicit Running(std::shared_ptr<int> shared) : count(std::move(shared)) { ++*count; }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
        ~Running() { --*count; }
    };
    const Running running(activeRolls_);
    ShowFaces();
    float sum = 0.0f;
    for (std::size_t i = 0; i < dices.size(); ++i) {
        // Both are drawn in fast rolls too, so a seed gives the same counts and delays either way.
        const int count = Platform::Random::Range(5, 10);
        const float delay = Platform::Random::Range(0.1f, 0.3f);
        // The flicker finds its die by index each time, so replacing `dices` during a roll
        // leaves no sequence pointing at a die that is gone.
        auto show = [this, i](int value) {
            if (i < dices.size()) {
                dices[i].DiceValue(value);
            }
        };
        StartSequence(fast ? Dice::RandomDice(dices[i].diceImage, 1, 0.0f, show)
                           : Dice::RandomDice(dices[i].diceImage, count, delay, show));
        sum += delay * static_cast<float>(count);
    }
    // NOTE: a wait of 0 still resumes on the next frame, which is what makes a fast roll
    // deliver after the caller has returned.
    co_await Platform::Wait::Seconds{fast ? 0.0f : sum};
}

void DiceManager::ResetDices() {
    StopAllSequences();
    pending_.clear();
    for (Dice& dice : dices) {
        dice.Reset();
        if (blankBeforeRoll) {
            if (dice.diceImage) {
                dice.diceImage->enabled(false);
            }
        }
    }
}

void DiceManager::OnCloned(const Platform::CloneMap& map) {
    for (Dice& dice : dices) {
        dice.diceText = map.Remap(dice.diceText);
        dice.diceImage = map.Remap(dice.diceImage);
    }
}

}  // namespace Orvel::Game::ZoneControl

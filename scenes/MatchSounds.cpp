/*
 * Turns changes in a player's score or lives into sounds by comparing each reported value with the
 * last one kept for that slot. Listen stores the starting values and subscribes to every slot; the
 * two handlers then compare, play and store.
 */
#include "scenes/MatchSounds.h"

#include "core/sound/SoundController.h"
#include "match/PlayerInfo.h"
#include "match/PlayerManager.h"
#include "platform/WeakRef.h"

namespace ZoneControl::Scenes {

using Orvel::Core::SoundSystem::SoundController;

namespace {

void Play(const char* key) {
    // Without a SoundController instance the key is dropped silently.
    if (SoundController* sounds = SoundController::instance()) {
        sounds->Play(key);
    }
}

}  // namespace

void MatchSounds::Listen() {
    scores_.clear();
    lives_.clear();
    if (!playerManager) {
        return;
    }
    // The listeners hold a weak reference, so a slot that reports after this component is gone
    // does nothing.
    const Platform::WeakRef<MatchSounds> self(this);
    for (std::size_t slot = 0; slot < playerManager->playerInfos.size(); ++slot) {
        Orvel::Game::ZoneControl::PlayerInfo& player = *playerManager->playerInfos[slot];
        scores_.push_back(player.Score());
        lives_.push_back(player.Life());
        // The slots go with the next match start, and their listeners with them.
        player.onUpdateScore.AddListener([self, slot](int score) {
            if (MatchSounds* sounds = self.get()) {
                sounds->ScoreChanged(slot, score);
            }
        });
        player.onUpdateLife.AddListener([self, slot](int life) {
            if (MatchSounds* sounds = self.get()) {
                sounds->LifeChanged(slot, life);
            }
        });
    }
}

void MatchSounds::ScoreChanged(std::size_t slot, int score) {
    if (slot >= scores_.size()) {
        return;
    }
    if (score > scores_[slot]) {
        Play("Place");
    }
    // Stored even when silent: from 12 down to 9 plays nothing, but a later 12 counts as a rise
    // and sounds.
    scores_[slot] = score;
}

void MatchSounds::LifeChanged(std::size_t slot, int life) {
    if (slot >= lives_.size()) {
        return;
    }
    if (life < lives_[slot]) {
        Play("Skip");
    }
    lives_[slot] = life;
}

}  // namespace ZoneControl::Scenes

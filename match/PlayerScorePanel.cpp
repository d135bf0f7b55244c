/*
 * Shows each player slot's score and lives in a row of panel entries, with entry i standing for
 * slot i throughout. Init binds entries to slots and subscribes to their hooks, after which
 * ChangeScore, ChangeLife and ShowOut are driven by those listeners. ApplySort moves only the
 * displayed objects and never the entry list, so slot indexes stay valid. DeInit has to run while
 * the bound slots still exist, since it unsubscribes through them.
 */
#include "match/PlayerScorePanel.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

#include "core/ui/CountPanel.h"
#include "match/PlayerInfo.h"
#include "match/PlayerTemplateScriptable.h"
#include "platform/CanvasGroup.h"
#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/LayoutElement.h"
#include "platform/Text.h"

namespace Orvel::Game::ZoneControl {

namespace {

constexpr int kStartLives = 3;

// Unbound entries rank last.
std::pair<int, int> RankKey(const PlayerScorePanel::PlayerScoreUI& entry) {
    if (!entry.playerInfo) {
        return {INT_MIN, INT_MIN};
    }
    // Pairs compare score first and lives second: (5, 1) beats (4, 3), and (5, 2) beats (5, 1).
    return {entry.playerInfo->Score(), entry.playerInfo->Life()};
}

}  // namespace

void PlayerScorePanel::PlayerScoreUI::ChangeScore(int newValue) {
    if (scoreText) {
        scoreText->text = std::to_string(newValue);
    }
}

void PlayerScorePanel::PlayerScoreUI::ChangeLife(int newValue) {
    if (lifePanel) {
        lifePanel->SetCount(newValue);
    }
}

void PlayerScorePanel::PlayerScoreUI::ShowOut(bool out) {
    if (!main) {
        return;
    }
    auto* group = main->GetComponent<Platform::CanvasGroup>();
    // The group is added only when an entry first has to be dimmed; without one there is no
    // dimming to lift.
    if (!group && out) {
        group = main->AddComponent<Platform::CanvasGroup>();
    }
    if (group) {
        group->alpha = out ? 0.4f : 1.0f;
    }
}

PlayerScorePanel::PlayerScorePanel(const PlayerScorePanel& other)
    : Platform::Component(other),
      playerScoreUIs(other.playerScoreUIs),
      useSortByScore(other.useSortByScore),
      flexibleSize(other.flexibleSize),
      flexibleHeight(other.flexibleHeight),
      markOut(other.markOut),
      ranking(other.ranking) {
    // The copied ids name subscriptions whose listeners update the source panel. Zeroing them
    // keeps a later Detach on the copy from removing those.
    for (PlayerScoreUI& entry : playerScoreUIs) {
        entry.scoreListener_ = 0;
        entry.lifeListener_ = 0;
    }
}

void PlayerScorePanel::Init(const std::vector<std::unique_ptr<PlayerInfo>>& playerInfos,
                            int countPlayers) {
    // The slots outlive neither the panel nor the match, so the listeners find their entry
    // through the panel rather than through a pointer into the entry list.
    Platform::WeakRef<PlayerScorePanel> self(this);
    ranking.clear();
    // Binds only as many entries as both lists have; a null slot leaves its entry as it was. An
    // entry still bound to a different slot is not unsubscribed here, so DeInit must come before
    // the slots are replaced.
    for (std::size_t i = 0; i < playerScoreUIs.size() && i < playerInfos.size(); ++i) {
        PlayerInfo* slot = playerInfos[i].get();
        if (!slot) {
            continue;
        }
        PlayerScoreUI& entry = playerScoreUIs[i];
        // Bound again to the same slot without DeInit: one subscription, not two.
        if (entry.playerInfo == slot) {
            Detach(entry);
        }
        entry.playerInfo = slot;
        if (entry.playerImage) {
            entry.playerImage->sprite = slot->sprite;
        }
        if (entry.lifePanel) {
            entry.lifePanel->SetSprites(
                slot->playerTemplate ? slot->playerTemplate->data.scoreSelector : nullptr, nullptr);
        }
        // The index is captured instead of an entry pointer, so the listener survives a
        // reallocation of the list; the bounds check covers a list that has shrunk.
        entry.scoreListener_ = slot->onUpdateScore.AddListener([self, i](int value) {
            if (PlayerScorePanel* panel = self.get(); panel && i < panel->playerScoreUIs.size()) {
                panel->playerScoreUIs[i].ChangeScore(value);
            }
        });
        entry.lifeListener_ = slot->onUpdateLife.AddListener([self, i](int value) {
            if (PlayerScorePanel* panel = self.get(); panel && i < panel->playerScoreUIs.size()) {
                panel->playerScoreUIs[i].ChangeLife(value);
                if (panel->markOut) {
                    panel->playerScoreUIs[i].ShowOut(value <= 0);
                }
            }
        });
        // Lifts dimming left from before this binding; with markOut off, the life listener would
        // not touch it.
        entry.ShowOut(false);
        // Set after subscribing, so whatever these setters announce already reaches the entry.
        slot->Score(0);
        slot->Life(kStartLives);
    }
    // Visibility depends on countPlayers, not on binding: with four entries and a count of 2,
    // entries 0 and 1 show while 2 and 3 are hidden, even if bound to slots.
    for (std::size_t i = 0; i < playerScoreUIs.size(); ++i) {
        if (playerScoreUIs[i].main) {
            playerScoreUIs[i].main->SetActive(static_cast<int>(i) < countPlayers);
        }
    }
}

// Leaves playerInfo set; Init overwrites it and DeInit clears it.
void PlayerScorePanel::Detach(PlayerScoreUI& entry) {
    if (entry.playerInfo) {
        entry.playerInfo->onUpdateScore.RemoveListener(entry.scoreListener_);
        entry.playerInfo->onUpdateLife.RemoveListener(entry.lifeListener_);
    }
    entry.scoreListener_ = 0;
    entry.lifeListener_ = 0;
}

void PlayerScorePanel::DeInit() {
    for (PlayerScoreUI& entry : playerScoreUIs) {
        // Must precede clearing the pointer, because Detach reaches the hooks through it.
        Detach(entry);
        // The slots are about to be replaced; an unbound entry must not point at them.
        entry.playerInfo = nullptr;
    }
}

void PlayerScorePanel::SetCurrentPlayer(int id) {
    for (std::size_t i = 0; i < playerScoreUIs.size(); ++i) {
        if (playerScoreUIs[i].selector) {
            // An id that matches no entry, such as -1, switches every selector off.
            playerScoreUIs[i].selector->SetActive(static_cast<int>(i) == id);
        }
    }
}

void PlayerScorePanel::ApplySort() {
    // Pointers are sorted instead of the entries, because the listeners and SetCurrentPlayer
    // address playerScoreUIs by slot index.
    std::vector<PlayerScoreUI*> ranked;
    ranked.reserve(playerScoreUIs.size());
    for (PlayerScoreUI& entry : playerScoreUIs) {
        ranked.push_back(&entry);
    }
    // Higher score first, equal scores by more lives; full ties keep slot order.
    std::stable_sort(
        ranked.begin(), ranked.end(),
        [](const PlayerScoreUI* a, const PlayerScoreUI* b) { return RankKey(*a) > RankKey(*b); });
    if (!ranking.empty()) {
        // The ranked slots first, in the rules' order; the rest keep the order above.
        std::vector<PlayerScoreUI*> ordered;
        for (int slot : ranking) {
            // Slots without an entry are passed over. With four entries, a ranking of {2, 0} and a
            // score order of 1, 0, 2, 3, the result is 2, 0, 1, 3.
            if (slot >= 0 && static_cast<std::size_t>(slot) < playerScoreUIs.size()) {
                ordered.push_back(&playerScoreUIs[static_cast<std::size_t>(slot)]);
            }
        }
        for (PlayerScoreUI* entry : ranked) {
            if (std::find(ordered.begin(), ordered.end(), entry) == ordered.end()) {
                ordered.push_back(entry);
            }
        }
        ranked = std::move(ordered);
    }
    for (std::size_t k = 0; k < ranked.size(); ++k) {
        PlayerScoreUI& entry = *ranked[k];
        if (entry.main) {
            entry.main->SetSiblingIndex(k);
        }
        if (entry.playerImage && entry.playerInfo) {
            // Takes the slot's sprite as it is now, so one changed since Init shows up.
            entry.playerImage->sprite = entry.playerInfo->sprite;
        }
        if (entry.numberText) {
            entry.numberText->text = std::to_string(k + 1);
        }
        auto* layout = entry.main ? entry.main->GetComponent<Platform::LayoutElement>() : nullptr;
        // Size follows rank, not slot: with the default list the first place gets 2.0 and the
        // second 1.5. Places beyond the list keep the size they have.
        if (layout && k < flexibleSize.size()) {
            (flexibleHeight ? layout->flexibleHeight : layout->flexibleWidth) = flexibleSize[k];
        }
    }
}

void PlayerScorePanel::UpdateScoresUI() {
    // Entries already present are kept, so a second call adds no duplicates.
    if (!playerScoreUIs.empty() || !gameObject()) {
        return;
    }
    for (GameObject* child : gameObject()->children()) {
        PlayerScoreUI entry;
        entry.main = child;
        entry.scoreText = child->GetComponentInChildren<Platform::Text>(true);
        entry.playerImage = child->GetComponentInChildren<Platform::Image>(true);
        entry.lifePanel = child->GetComponent<Core::UIControls::CountPanel>();
        for (GameObject* part : child->children()) {
            // The mark is found by exact name among direct children only; without a match selector
            // stays null and SetCurrentPlayer skips the entry.
            if (part->name() == "Selector") {
                entry.selector = part;
                break;
            }
        }
        playerScoreUIs.push_back(entry);
    }
}

void PlayerScorePanel::OnEnable() {
    // Sorting happens on enabling, so a ranking has to be set before then; later score changes do
    // not reorder the panel until ApplySort runs again.
    if (useSortByScore) {
        ApplySort();
    }
}

void PlayerScorePanel::OnCloned(const Platform::CloneMap& map) {
    // The copied entries still point at the source's objects until they are remapped to the
    // clone's own. playerInfo is not remapped.
    for (PlayerScoreUI& entry : playerScoreUIs) {
        entry.main = map.Remap(entry.main);
        entry.numberText = map.Remap(entry.numberText);
        entry.scoreText = map.Remap(entry.scoreText);
        entry.playerImage = map.Remap(entry.playerImage);
        entry.selector = map.Remap(entry.selector);
        entry.lifePanel = map.Remap(entry.lifePanel);
    }
}

}  // namespace Orvel::Game::ZoneControl

/*
 * Swaps the finish screen between the final board and the ranking, and words the winner line.
 * ShowBoard and ShowRanking set the panel and the two buttons, while the background is worked out
 * again every frame from the ranking's state and the screen's shape. Judge depends only on the
 * players it is given; FinishPayout compares its keys to decide whether a match was won, so a
 * renamed key must change there too.
 */
#include "scenes/FinishReveal.h"

#include <algorithm>
#include <utility>

#include "core/localization/LocalizationManager.h"
#include "match/PlayerInfo.h"
#include "match/PlayerManager.h"
#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "scenes/ScreenFit.h"

namespace ZoneControl::Scenes {

namespace ZC = Orvel::Game::ZoneControl;
using Orvel::Core::LocalizationSystem::LocalizationManager;
using Type = ZC::PlayerInfo::Type;

FinishReveal::Verdict FinishReveal::Judge(const std::vector<const ZC::PlayerInfo*>& players) {
    Verdict verdict;
    const ZC::PlayerInfo* best = nullptr;
    int bestSlot = -1;
    int sharing = 0;
    int humans = 0;
    // Pairs compare by score first: 12 points with 1 life beat 10 points with 3, and lives decide
    // only between equal scores.
    const auto rank = [](const ZC::PlayerInfo* p) { return std::pair(p->Score(), p->Life()); };
    for (std::size_t i = 0; i < players.size(); ++i) {
        const ZC::PlayerInfo* player = players[i];
        // A skipped slot still takes up its index, so the winner's number stays that of the slot.
        if (!player || player->type == Type::None) {
            continue;
        }
        humans += player->type == Type::Player ? 1 : 0;
        // A new best starts the sharing count again: two players on 5 points followed by one on 8
        // end with one winner, not a tie.
        if (!best || rank(player) > rank(best)) {
            best = player;
            bestSlot = static_cast<int>(i);
            sharing = 1;
        } else if (rank(player) == rank(best)) {
            ++sharing;
        }
    }
    if (!best) {
        return verdict;
    }
    if (sharing > 1) {
        verdict.key = "Finish/Tie";
    } else if (best->type == Type::Player && humans == 1) {
        verdict.key = "Finish/YouWon";
    } else {
        // Reached by a bot, or by a human who had other humans in the match; a win from slot 2 is
        // announced as number 3.
        verdict.key = best->type == Type::Player ? "Finish/Winner" : "Finish/BotWinner";
        verdict.values = {std::to_string(bestSlot + 1)};
    }
    return verdict;
}

void FinishReveal::ShowBoard() {
    if (background) {
        background->enabled(false);
    }
    if (ranking) {
        ranking->SetActive(false);
    }
    if (revealButton) {
        revealButton->SetActive(true);
    }
    if (boardButton) {
        boardButton->SetActive(false);
    }
    // Judged and translated on each call, not every frame. With nobody to judge the key is empty
    // and the line is cleared.
    if (winnerText && playerManager) {
        std::vector<const ZC::PlayerInfo*> players;
        for (const auto& player : playerManager->playerInfos) {
            players.push_back(player.get());
        }
        const Verdict verdict = Judge(players);
        winnerText->text =
            verdict.key.empty()
                ? std::string()
                : LocalizationManager::TryLocalize(verdict.key, verdict.values).value_or("");
    }
}

void FinishReveal::ShowRanking() {
    if (ranking) {
        ranking->SetActive(true);
    }
    if (revealButton) {
        revealButton->SetActive(false);
    }
    if (boardButton) {
        boardButton->SetActive(true);
    }
    // Has to follow the ranking's activation, since rankingShown reads that flag; any earlier and
    // the background would stay off until the next Update.
    FitBackground();
}

void FinishReveal::FitBackground() {
    // A landscape screen has the ranking beside the final board, which stays in sight.
    if (background) {
        background->enabled(rankingShown() && !ScreenFit::Landscape());
    }
}

bool FinishReveal::rankingShown() const {
    return ranking && ranking->activeSelf();
}

void FinishReveal::OnEnable() {
    ShowBoard();
}

void FinishReveal::Update() {
    FitBackground();  // the window may turn while the ranking is shown
}

// Each pointer this component holds goes through the map, so a new one needs its own line here.
void FinishReveal::OnCloned(const Platform::CloneMap& map) {
    playerManager = map.Remap(playerManager);
    background = map.Remap(background);
    ranking = map.Remap(ranking);
    revealButton = map.Remap(revealButton);
    boardButton = map.Remap(boardButton);
    winnerText = map.Remap(winnerText);
}

}  // namespace ZoneControl::Scenes

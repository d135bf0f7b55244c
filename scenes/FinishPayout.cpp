#include "scenes/FinishPayout.h"

#include <algorithm>
#include <utility>

#include "board/MapManager.h"
#include "core/GameManager.h"
#include "core/PanelFinish.h"
#include "core/StateManager.h"
#include "core/shop/Shop.h"
#include "match/MatchRecord.h"
#include "match/PlayerInfo.h"
#include "match/PlayerManager.h"
#include "platform/CloneMap.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/WeakRef.h"
#include "scenes/FinishReveal.h"
#include "scenes/RecordsBook.h"

namespace ZoneControl::Scenes {

namespace ZC = Orvel::Game::ZoneControl;
using Orvel::Core::GameManager;
using Orvel::Core::PanelFinish;
using Type = ZC::PlayerInfo::Type;

int FinishPayout::BestHuman(const std::vector<const ZC::PlayerInfo*>& players) {
    int best = -1;
    const auto rank = [](const ZC::PlayerInfo* p) { return std::pair(p->Score(), p->Life()); };
    for (std::size_t i = 0; i < players.size(); ++i) {
        const ZC::PlayerInfo* player = players[i];
        if (!player || player->type != Type::Player) {
            continue;
        }
        // Pairs compare the score first and the lives second, so (12, 1) beats (9, 3). The strict
        // comparison keeps the earlier slot when two humans are equal.
        if (best < 0 || rank(player) > rank(players[static_cast<std::size_t>(best)])) {
            best = static_cast<int>(i);
        }
    }
    return best;
}

void FinishPayout::MatchEnded() {
    GameManager* core = GameManager::instance();
    if (!core || !playerManager) {
        Platform::Log::Error(
            "FinishPayout: no core game manager or player manager; the match "
            "ends unpaid");
        if (Orvel::Core::StateManager* states = Orvel::Core::StateManager::instance()) {
            states->ChangeState(Orvel::Core::States::Finish);
        }
        return;
    }
    std::vector<const ZC::PlayerInfo*> players;
    for (const auto& player : playerManager->playerInfos) {
        players.push_back(player.get());
    }
    const int human = BestHuman(players);
    outcome = Outcome{};
    if (human < 0) {
        core->SetScore(0);
        core->Loose();
        return;
    }
    const int score = players[static_cast<std::size_t>(human)]->Score();
    const int high = core->GetHighScore();
    highScore_ = high;
    outcome.human = true;
    outcome.saved = true;
    outcome.coins = score;
    outcome.newBest = score > high;
    outcome.best = std::max(score, high);

    // Won when a human ranks first alone; with several humans, any of them.
    const std::string verdict = FinishReveal::Judge(players).key;
    RecordsBook::Match match;
    match.boardSize = map ? map->mapSize.x : 0;
    match.players = playerManager->CountPlayers();
    match.won = verdict == "Finish/YouWon" || verdict == "Finish/Winner";
    match.turns = playerManager->currentStep;

    // The money, the records, the progress, the scores and the saved match's removal are one
    // change: a kill or a full disk between them would lose the coins or pay them twice. The
    // transaction may have joined one the match opened; the outcome comes when it ends.
    Platform::PreferenceStore::Transaction finish;
    Platform::PreferenceStore::Current().WhenTransactionEnds(
        [self = Platform::WeakRef<FinishPayout>(this)](bool saved) {
            if (FinishPayout* payout = self.get(); payout && !saved) {
                payout->NotSaved();
            }
        });
    ZC::MatchRecord::Remove();
    RecordsBook::Add(match, score);
    core->SetScore(score);
    core->Win();
    finish.Commit();
}

void FinishPayout::NotSaved() {
    outcome.saved = false;
    outcome.coins = 0;
    outcome.newBest = false;
    outcome.best = highScore_;
    // The money shown is the stored one again.
    Orvel::Core::ShopSystem::Shop::UpdateMoney();
}

void FinishPayout::Win() {
    // The default win, with the best score read once (a damaged one logs once).
    PanelFinish* panel = WinPanelFinish();
    GameManager* core = GameManager::instance();
    if (panel) {
        panel->Init(PanelFinish::State::Win);
        if (core) {
            // highScore_ belongs to this match only if a human took part; otherwise the core
            // manager is asked.
            panel->InitScore(core->score, outcome.human ? highScore_ : core->GetHighScore());
        }
    }
    if (Orvel::Core::StateManager* states = Orvel::Core::StateManager::instance()) {
        states->ChangeState(Orvel::Core::States::Finish);
    }
    // Paid as the finish shows rather than when it closes, so that a player who quits on
    // the finish screen keeps the coins; the panel's own payment on closing then finds 0.
    if (panel) {
        panel->AddScore();
    }
}

void FinishPayout::Loose() {
    if (Orvel::Core::StateManager* states = Orvel::Core::StateManager::instance()) {
        states->ChangeState(Orvel::Core::States::Finish);
    }
    if (PanelFinish* panel = WinPanelFinish()) {
        panel->Init(PanelFinish::State::Loose);
    }
}

void FinishPayout::OnCloned(const Platform::CloneMap& clones) {
    playerManager = clones.Remap(playerManager);
    map = clones.Remap(map);
}

}  // namespace ZoneControl::Scenes

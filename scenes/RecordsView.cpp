/*
 * Fills the texts of the records screen from three sources: the game manager's scores, the saved
 * progress's points and the stored match records. It refreshes on being enabled and again on each
 * language change while enabled. Cloning remaps the manager and each text pointer.
 */
#include "scenes/RecordsView.h"

#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/GameProgress.h"
#include "core/localization/LocalizationManager.h"
#include "platform/CloneMap.h"
#include "platform/Text.h"

namespace ZoneControl::Scenes {

using Orvel::Core::LocalizationSystem::LocalizationManager;

namespace {

// Passes the numbers as text arguments to the translation. If none is found, the key itself is
// shown; a null text is skipped.
void Put(Platform::Text* text, const std::string& key, const std::vector<int>& values) {
    if (!text) {
        return;
    }
    std::vector<std::string> args;
    for (int value : values) {
        args.push_back(std::to_string(value));
    }
    text->text = LocalizationManager::TryLocalize(key, args).value_or(key);
}

}  // namespace

void RecordsView::Refresh() {
    // One loaded book serves the whole refresh, so the totals and the cells agree.
    const RecordsBook book = RecordsBook::Load();
    Put(bestText, "Records/Best", {core ? core->GetHighScore() : 0});
    Put(lastText, "Records/Last", {core ? core->GetLastScore() : 0});
    Put(pointsText, "Records/Points",
        {Orvel::Core::GameProgress::LoadFromDisk().PilotExperience()});
    Put(matchesText, "Records/Matches", {book.TotalPlayed(), book.TotalWon()});
    Put(longestText, "Records/Longest", {book.LongestMatch()});
    for (std::size_t row = 0; row < kSizes; ++row) {
        for (std::size_t column = 0; column < kCounts; ++column) {
            if (Platform::Text* cell = cells[row][column]) {
                const int size = RecordsBook::kBoardSizes[row];
                const int players = RecordsBook::kPlayerCounts[column];
                // Won comes first: 3 wins in 7 matches shows as 3/7.
                cell->text = std::to_string(book.Won(size, players)) + "/" +
                             std::to_string(book.Played(size, players));
            }
        }
    }
}

void RecordsView::OnEnable() {
    Refresh();
    // The listener captures this object, so OnDisable has to remove it by the kept handle;
    // otherwise refreshes would go on while disabled and could outlive the object.
    language_ = LocalizationManager::LocalizationChanged().AddListener([this] { Refresh(); });
}

void RecordsView::OnDisable() {
    LocalizationManager::LocalizationChanged().RemoveListener(language_);
    language_ = 0;
}

void RecordsView::OnCloned(const Platform::CloneMap& map) {
    core = map.Remap(core);
    bestText = map.Remap(bestText);
    lastText = map.Remap(lastText);
    pointsText = map.Remap(pointsText);
    matchesText = map.Remap(matchesText);
    longestText = map.Remap(longestText);
    for (auto& row : cells) {
        for (Platform::Text*& cell : row) {
            cell = map.Remap(cell);
        }
    }
}

}  // namespace ZoneControl::Scenes

/*
 * Keeps a match as one text in the preference store and decides whether it can be taken up again.
 * Write serialises a state; Read parses the text, compares it with the running game's lists and
 * returns the state or sets the text aside. ListsOf builds the lists on both sides of that
 * comparison, when a match is captured and when it is read.
 */
#include "match/MatchRecord.h"

#include <algorithm>

#include "core/PlayerData.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace Orvel::Game::ZoneControl {

using Core::PlayerData;
using Keys = Core::PlayerData::Keys;

MatchRecord::Lists MatchRecord::ListsOf(const std::vector<Platform::IntPair>& boardSizes,
                                        const PlayerTemplateScriptable::Catalogue& catalogue) {
    Lists lists;
    for (const Platform::IntPair size : boardSizes) {
        lists.boardSizes.push_back(std::to_string(size.x) + "x" + std::to_string(size.y));
    }
    for (const PlayerTemplateScriptable* entry : catalogue) {
        // A null entry becomes an empty name instead of being left out, so the later names keep
        // their positions.
        lists.templates.push_back(entry ? entry->name : std::string());
    }
    return lists;
}

bool MatchRecord::Exists() {
    return Platform::PreferenceStore::Current().HasKey(Keys::savedMatch);
}

void MatchRecord::Write(const State& state) {
    PlayerData::SetString(Keys::savedMatch, ::ZoneControl::Model::WriteMatchState(state));
}

void MatchRecord::Remove() {
    Platform::PreferenceStore& store = Platform::PreferenceStore::Current();
    if (store.HasKey(Keys::savedMatch)) {
        store.DeleteKey(Keys::savedMatch);
        store.Save();
    }
}

std::string MatchRecord::Mismatch(const State& state, const Lists& lists) {
    // Order and length count too: the same sizes in another order are a mismatch.
    if (state.game.boardSizes != lists.boardSizes) {
        return "it was saved with other board sizes";
    }
    if (state.game.templates != lists.templates) {
        return "it was saved with other player templates";
    }
    const std::string size =
        std::to_string(state.board.Width()) + "x" + std::to_string(state.board.Height());
    // Equal lists do not prove that the state's own board and players use names from them, so
    // these are looked up as well.
    if (std::find(lists.boardSizes.begin(), lists.boardSizes.end(), size) ==
        lists.boardSizes.end()) {
        return "its board of " + size + " is not one of the game's sizes";
    }
    for (const ::ZoneControl::Model::PlayerState& player : state.players) {
        if (std::find(lists.templates.begin(), lists.templates.end(), player.templateName) ==
            lists.templates.end()) {
            return "its template '" + player.templateName + "' is not in the game";
        }
    }
    return {};
}

std::optional<MatchRecord::State> MatchRecord::Read(const Lists& lists) {
    Platform::PreferenceStore& store = Platform::PreferenceStore::Current();
    if (!store.HasKey(Keys::savedMatch)) {
        return std::nullopt;
    }
    const std::string text = store.GetString(Keys::savedMatch, "");
    State state;
    // An empty text means success. The lists are compared only after a successful parse, as
    // `state` is not usable before that.
    std::string problem = ::ZoneControl::Model::ReadMatchState(text, state);
    if (problem.empty()) {
        problem = Mismatch(state, lists);
    }
    if (problem.empty()) {
        return state;
    }
    // Set aside before the record goes, so a kill in between loses nothing.
    PlayerData::SetString(Keys::savedMatchDamaged, text);
    store.DeleteKey(Keys::savedMatch);
    store.Save();
    Platform::Log::Warning("MatchRecord: the saved match cannot be continued (" + problem +
                           "); it is kept under '" + std::string(Keys::savedMatchDamaged) + "'");
    return std::nullopt;
}

}  // namespace Orvel::Game::ZoneControl

/*
 * Keeps an unfinished match as text under one preference key and decides on reading whether the
 * present game can go on with it. Read tests in stages: the stored kind, the model's parsing, the
 * phase, then Mismatch against the game's names; the first problem ends the testing. A record that
 * fails leaves the main key, so it is not offered again, while one that lost only its history is
 * stored anew and returned.
 */
#include "match/MatchRecord.h"

#include <algorithm>
#include <string_view>

#include "core/PlayerData.h"
#include "platform/Log.h"
#include "platform/LogQuote.h"
#include "platform/PreferenceStore.h"

namespace Orvel::Game::ZoneControl {

using Core::PlayerData;
using Keys = Core::PlayerData::Keys;

namespace {

// An empty answer lets Read go on to the text. The other answers are worded to stand in its
// warning line.
std::string ProblemOfKind(Platform::PreferenceStore::Kind kind) {
    using Kind = Platform::PreferenceStore::Kind;
    switch (kind) {
        case Kind::Missing:
        case Kind::String:
            return {};
        case Kind::Int:
            return "it is a whole number, not text";
        case Kind::Float:
            return "it is a number, not text";
        case Kind::Unreadable:
            break;
    }
    return "it is a value the store cannot read back";
}

}  // namespace

MatchRecord::Lists MatchRecord::ListsOf(const std::vector<Platform::IntPair>& boardSizes,
                                        const PlayerTemplateScriptable::Catalogue& catalogue) {
    Lists lists;
    for (const Platform::IntPair size : boardSizes) {
        lists.boardSizes.push_back(std::to_string(size.x) + "x" + std::to_string(size.y));
    }
    for (const PlayerTemplateScriptable* entry : catalogue) {
        // A null entry becomes an empty name instead of being left out, so the names after it keep
        // their catalogue positions.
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
    // Testing for the key first spares a save when there is nothing to remove.
    if (store.HasKey(Keys::savedMatch)) {
        store.DeleteKey(Keys::savedMatch);
        store.Save();
    }
}

std::string MatchRecord::Mismatch(const State& state, const Lists& lists) {
    // The lists are compared whole and in order, ahead of the match's own board and templates. A
    // game that gained one size, or lists the same sizes in another order, refuses the match even
    // if its board size is still there.
    if (state.game.boardSizes != lists.boardSizes) {
        return "it was saved with other board sizes";
    }
    if (state.game.templates != lists.templates) {
        return "it was saved with other player templates";
    }
    // This must be spelled as in ListsOf, width first: a board 15 wide and 20 high is looked up as
    // "15x20". A change of the format has to be made in both places.
    const std::string size =
        std::to_string(state.board.Width()) + "x" + std::to_string(state.board.Height());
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
    const Platform::PreferenceStore::Kind kind = store.KindOf(Keys::savedMatch);
    std::string problem = ProblemOfKind(kind);
    // The text is fetched only from a row that holds text. For another kind it stays empty, and
    // the problem set above keeps it from being parsed.
    const std::string text = kind == Platform::PreferenceStore::Kind::String
                                 ? store.GetString(Keys::savedMatch, "")
                                 : std::string();
    State state;
    std::string droppedHistory;
    if (problem.empty()) {
        // The later tests look at state only while problem is empty, that is, after the parser has
        // accepted the text.
        problem = ::ZoneControl::Model::ReadMatchState(text, state, &droppedHistory);
    }
    if (problem.empty() && state.phase == ::ZoneControl::Model::TurnPhase::Finished) {
        // It would be offered on every start and fail each time.
        problem = "the match has ended";
    }
    if (problem.empty()) {
        problem = Mismatch(state, lists);
    }
    if (problem.empty()) {
        if (!droppedHistory.empty()) {
            // The text is kept aside as it was and the match stored again without its history,
            // in one write, so the next read does not tell it again.
            store.Transact([&] {
                // This replaces a text set aside earlier, so the second key holds just the latest
                // one.
                store.SetString(Keys::savedMatchDamaged, text);
                store.SetString(Keys::savedMatch, ::ZoneControl::Model::WriteMatchState(state));
            });
            Platform::Log::Warning("MatchRecord: the saved match's history cannot be read (" +
                                   Platform::LogQuote(droppedHistory) +
                                   "); the match goes on without it, the text is kept under '" +
                                   std::string(Keys::savedMatchDamaged) + "'");
        }
        return state;
    }
    // Moved aside in one write, so a kill loses nothing; the row keeps its bytes and kind.
    const bool keptAside = store.MoveKey(Keys::savedMatch, Keys::savedMatchDamaged);
    // A row that cannot be moved is deleted. If it stayed, Exists would go on answering true and
    // the same failure would come back at the next read.
    if (!keptAside) {
        store.DeleteKey(Keys::savedMatch);
        store.Save();
    }
    const std::string where = "'" + std::string(Keys::savedMatchDamaged) + "'";
    Platform::Log::Warning(
        "MatchRecord: the saved match cannot be continued (" + Platform::LogQuote(problem) + "); " +
        (keptAside ? "it is kept under " + where
                   : "its kind cannot be kept under " + where + ", so it is dropped"));
    return std::nullopt;
}

}  // namespace Orvel::Game::ZoneControl

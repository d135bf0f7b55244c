/*
 * Writes the progress of a bot match to a stream as plain text. OnTurn reports one turn and may
 * add the board, and OnFinish closes with the outcome and the ranking. Both read the players from
 * the game scene they are given and keep nothing between calls. Letters and colours come from the
 * slot index through TerminalBoard, so a player's mark in the text matches its cells on the board.
 */
#include "frontend/headless/TerminalMatchView.h"

#include <cstdio>
#include <vector>

#include "board/MapManager.h"
#include "frontend/headless/TerminalBoard.h"
#include "match/PlayerInfo.h"
#include "match/PlayerManager.h"
#include "scenes/GameSceneBuilder.h"

namespace ZoneControl::Frontend::Headless {
namespace {

using Orvel::Game::ZoneControl::PlayerInfo;

// Indexed by the corner numbers in MatchResult, so the order matters.
constexpr const char* kCorners[] = {"lower left", "upper left", "upper right", "lower right"};

// Returns null for a slot outside the player list, so the caller must check before reading the
// player.
const PlayerInfo* Slot(const Scenes::GameScene& game, int slot) {
    const auto& players = game.playerManager->playerInfos;
    if (slot < 0 || slot >= static_cast<int>(players.size())) {
        return nullptr;
    }
    return players[static_cast<std::size_t>(slot)].get();
}

// Pads on the left with spaces; a value wider than the width is written in full. With width 4, 12
// becomes two spaces and "12".
std::string Padded(int value, int width) {
    char text[32];
    std::snprintf(text, sizeof text, "%*d", width, value);
    return text;
}

}  // namespace

TerminalMatchView::TerminalMatchView(std::ostream& out, bool colour, bool quiet)
    : out_(out), colour_(colour), quiet_(quiet) {}

std::string TerminalMatchView::PlayerMark(int slot) const {
    const PlayerGlyph glyph = TerminalBoard::GlyphFor(slot, nullptr);
    if (!colour_) {
        return std::string(1, glyph.letter);
    }
    return "\x1b[" + std::to_string(glyph.ansiColour) + "m" + glyph.letter + "\x1b[0m";
}

void TerminalMatchView::DrawBoard(const Scenes::GameScene& game) {
    std::vector<PlayerGlyph> glyphs;
    const auto& players = game.playerManager->playerInfos;
    for (std::size_t slot = 0; slot < players.size(); ++slot) {
        const PlayerInfo& player = *players[slot];
        // Slots without a player or template add no glyph, but the others keep their own slot
        // index, so a gap does not shift the letters.
        if (player.type != PlayerInfo::Type::None && player.playerTemplate) {
            glyphs.push_back(
                TerminalBoard::GlyphFor(static_cast<int>(slot), player.playerTemplate->data.tile));
        }
    }
    out_ << TerminalBoard::Render(*game.map->layer_players, game.map->mapSize, glyphs, colour_);
}

void TerminalMatchView::OnTurn(const TurnEvent& turn, const Scenes::GameScene& game) {
    out_ << "Turn " << Padded(turn.turn, 4) << "  " << PlayerMark(turn.slot) << " rolled "
         << turn.dice.x << " x " << turn.dice.y << "  ";
    if (turn.skipped) {
        out_ << "no room: skips and loses a life";
    } else {
        out_ << "placed";
    }
    out_ << "  (score " << turn.score << ", lives " << turn.lives << ")\n";
    if (!quiet_ && !turn.skipped) {
        DrawBoard(game);
        out_ << "\n";
    }
}

void TerminalMatchView::OnFinish(const MatchResult& result, const Scenes::GameScene& game) {
    // With quiet off, OnTurn has already drawn the board after each placement, so a finished match
    // does not repeat it here.
    if (quiet_ || !result.finished) {
        out_ << "\n";
        DrawBoard(game);
    }
    out_ << "\n";
    if (!result.finished) {
        out_ << "Stopped after " << result.turns << " turns without a finish.\n";
    } else {
        out_ << "Match over after " << result.turns << " turns.\n";
    }
    out_ << "Final ranking:\n";
    // The ranking holds slot numbers by place, while score, lives and corner are indexed by slot.
    for (int place = 0; place < result.players; ++place) {
        const int slot = result.ranking[static_cast<std::size_t>(place)];
        const PlayerInfo* player = Slot(game, slot);
        if (!player) {
            continue;
        }
        const auto at = static_cast<std::size_t>(slot);
        const int corner = result.corner[at];
        // Places and seats are counted from 1 for the reader, and a corner outside 0 to 3 reads
        // "no corner".
        out_ << "  " << place + 1 << ". " << PlayerMark(slot) << "  " << player->name << ", seat "
             << slot + 1 << ", " << (corner >= 0 && corner < 4 ? kCorners[corner] : "no corner")
             << ": " << result.score[at] << " cells, " << result.lives[at]
             << (result.lives[at] == 1 ? " life" : " lives") << " left\n";
    }
}

}  // namespace ZoneControl::Frontend::Headless

#pragma once

#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Tile.h"
#include "platform/TileLayer.h"

namespace ZoneControl::Frontend::Headless {

// How one player's cells look in the terminal.
struct PlayerGlyph {
    Platform::TileRef tile = nullptr;
    char letter = '?';
    int ansiColour = 37;  // SGR foreground colour code, 30 to 37 or 90 to 97
};

// Draws a territory layer as text, top row first (the board's y grows upwards), one
// character per cell: the owner's letter, or '.' for a free cell. With colour on, every
// owned cell carries its player's ANSI colour.
class TerminalBoard {
public:
    static std::string Render(const Platform::TileLayer& territory, Platform::IntPair size,
                              const std::vector<PlayerGlyph>& players, bool colour);

    // The glyph of player slot `index`: letters A to D with distinct colours.
    static PlayerGlyph GlyphFor(int index, Platform::TileRef tile);
};

}  // namespace ZoneControl::Frontend::Headless

/*
 * Turns a tile layer into text by matching the tile in each cell against the tiles of the given
 * player glyphs. GlyphFor picks a letter and colour from the slot index, and Render reads the
 * glyphs in the order given, so the first match wins. A cell whose tile belongs to no glyph shows
 * as '#'.
 */
#include "frontend/headless/TerminalBoard.h"

namespace ZoneControl::Frontend::Headless {

PlayerGlyph TerminalBoard::GlyphFor(int index, Platform::TileRef tile) {
    static constexpr int kColours[] = {91, 94, 92, 93, 95, 96};
    // Letters and colours wrap separately: index 7 gives 'H' with colour 94. A negative index
    // falls back to slot 0.
    const int slot = index < 0 ? 0 : index % 6;
    return PlayerGlyph{tile, static_cast<char>('A' + (index < 0 ? 0 : index % 26)), kColours[slot]};
}

std::string TerminalBoard::Render(const Platform::TileLayer& territory, Platform::IntPair size,
                                  const std::vector<PlayerGlyph>& players, bool colour) {
    std::string text;
    text.reserve(static_cast<std::size_t>(size.x * size.y * (colour ? 10 : 2) + size.y));
    for (int y = size.y - 1; y >= 0; --y) {
        for (int x = 0; x < size.x; ++x) {
            const Platform::TileRef tile = territory.GetTile({x, y, 0});
            const PlayerGlyph* owner = nullptr;
            for (const PlayerGlyph& glyph : players) {
                // The null check keeps a free cell from matching a glyph whose tile is null.
                if (tile && glyph.tile == tile) {
                    owner = &glyph;
                    break;
                }
            }
            if (!owner) {
                text += tile ? '#' : '.';
            } else if (colour) {
                text += "\x1b[" + std::to_string(owner->ansiColour) + "m";
                text += owner->letter;
                text += "\x1b[0m";
            } else {
                text += owner->letter;
            }
            if (x + 1 < size.x) {
                text += ' ';
            }
        }
        text += '\n';
    }
    return text;
}

}  // namespace ZoneControl::Frontend::Headless

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/artgen/ArtCanvas.h"

namespace ZoneControl::Tools::Artgen {

// The game's pictures, drawn from code: board tiles, the looks of the player templates,
// dice faces, lives, buttons and the tutorial's finger. Every player has its own colour and
// its own symbol, so players can be told apart without telling colours apart.
class SpriteSet {
public:
    enum class Symbol : std::int32_t {
        Stripes = 0,
        Dots = 1,
        Cross = 2,
        Triangle = 3,
        Ring = 4,
        Diamond = 5,
        Star = 6,
        Checker = 7,
        Heart = 8,
        Hexagon = 9,
    };

    // Face sets of the dice beyond the classic one, sold in the shop.
    enum class DiceStyle : std::int32_t { Classic = 0, Gold = 1, Night = 2 };

    struct PlayerLook {
        std::string name;
        ArtColor color;
        Symbol symbol;
    };

    // One colour and one symbol each. The colours started from Okabe and Ito's palette for
    // colour-blind readers and were moved apart until any two looks, free or sold, differ by
    // at least 20 in CIEDE2000 as the board shows a territory (the tile's mean colour, which
    // the board tints with the look's colour once more): at the end of a match two players
    // must not read as one. A new look has to keep that distance to every other one.
    static const std::vector<PlayerLook>& Players();
    // The looks sold in the shop, after the free ones; only ever added to at the end.
    static const std::vector<PlayerLook>& ShopPlayers();

    // Writes every picture under `spritesFolder` (the resources' "Sprites" folder). Returns
    // the files written; a file that cannot be written goes to `errors`.
    static std::vector<std::filesystem::path> WriteAll(const std::filesystem::path& spritesFolder,
                                                       std::vector<std::string>& errors);

    // A player's symbol filling the square (x0, y0) .. (x0 + size, y0 + size).
    static Shape SymbolShape(Symbol symbol, float x0, float y0, float size);
    // The shade a symbol is drawn in over a player's colour.
    static ArtColor Contrast(ArtColor color);

    // The single pictures, for tests and previews.
    static ArtCanvas Territory(const PlayerLook& look);
    static ArtCanvas Marker(const PlayerLook& look);
    static ArtCanvas Selector(const PlayerLook& look);
    static ArtCanvas Icon(const PlayerLook& look);
    static ArtCanvas Life(const PlayerLook& look);
    static ArtCanvas DiceFace(int value);
    static ArtCanvas DiceFace(int value, DiceStyle style);
    static ArtCanvas Coin();
    static ArtCanvas StarToken();
};

}  // namespace ZoneControl::Tools::Artgen

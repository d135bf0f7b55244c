/*
 * Paints the game's pictures in memory and saves them as PNG files under one folder. A drawing
 * function makes a canvas, fills shapes on it from back to front and returns it, so the order of
 * the fills decides what ends up on top. Player pictures share SymbolShape for the emblem and
 * Contrast for its shade, which keeps a look the same on tiles, markers, frames and icons.
 * WriteAll runs all the drawing functions and hands each canvas to Write, which sorts the outcome
 * into the list of written files or the list of errors. Nothing has to be set up first, and the
 * single pictures can be drawn without writing a file.
 */
#include "tools/artgen/SpriteSet.h"

#include <cmath>
#include <functional>
#include <utility>

#include "tools/artgen/PngFile.h"
#include "tools/artgen/Shapes.h"

namespace ZoneControl::Tools::Artgen {
namespace {

// Canvas sizes in pixels. Many coordinates below are plain numbers worked out for these sizes,
// such as the centre 32 on a tile or 64 on an icon, so a change here needs those numbers changed
// with it.
constexpr int kTile = 64;
constexpr int kIcon = 128;
constexpr int kDice = 128;

const ArtColor kInk = ArtColor::Hex(0x1E2228);
const ArtColor kWhite = ArtColor::Hex(0xFFFFFF);

ArtCanvas Square(int size) {
    return ArtCanvas(size, size);
}

// A failed picture adds its path and the reason to `errors` and nothing to `written`; the caller
// carries on with the next one, so one bad file does not stop the set.
void Write(const ArtCanvas& canvas, const std::filesystem::path& file,
           std::vector<std::filesystem::path>& written, std::vector<std::string>& errors) {
    std::string error;
    if (PngFile::Write(canvas, file, error)) {
        written.push_back(file);
    } else {
        errors.push_back(file.string() + ": " + error);
    }
}

// Board tiles. The selection and its diagonal copy are white so the layer tint (green or
// red) gives them their colour.
ArtCanvas BackTile() {
    ArtCanvas canvas = Square(kTile);
    canvas.Fill(Shapes::Box(0, 0, kTile, kTile), ArtColor::Hex(0xC9D0DA));
    // The face leaves a 2-pixel rim of the darker grey, so two tiles side by side show a 4-pixel
    // line between them.
    canvas.Fill(Shapes::Box(2, 2, kTile - 2, kTile - 2), ArtColor::Hex(0xE6EAF0));
    return canvas;
}

ArtCanvas SelectionTile() {
    ArtCanvas canvas = Square(kTile);
    canvas.Fill(Shapes::Box(0, 0, kTile, kTile), kWhite.WithAlpha(0.45f));
    // The opaque 5-pixel frame goes over the translucent wash, so the edge stays crisp while the
    // tile below shows through the middle.
    canvas.Fill(
        Shapes::Without(Shapes::Box(0, 0, kTile, kTile), Shapes::Box(5, 5, kTile - 5, kTile - 5)),
        kWhite);
    return canvas;
}

ArtCanvas DiagonalsTile() {
    ArtCanvas canvas = Square(kTile);
    canvas.Fill(Shapes::Stripes(16.0f, 5.0f), kWhite.WithAlpha(0.85f));
    return canvas;
}

ArtCanvas DebugTile() {
    ArtCanvas canvas = Square(kTile);
    canvas.Fill(Shapes::Circle(32, 32, 16), kWhite.WithAlpha(0.9f));
    // Three pixels smaller in radius than the white disc, which leaves a white rim to set the dot
    // off from the ground.
    canvas.Fill(Shapes::Circle(32, 32, 13), ArtColor::Hex(0xE000E0, 0.85f));
    return canvas;
}

ArtCanvas WhiteTile() {
    ArtCanvas canvas = Square(kTile);
    canvas.Fill(Shapes::Box(0, 0, kTile, kTile), kWhite);
    return canvas;
}

// A dark heart with a smaller one on the same centre: widths 92 and 80 leave a rim of 6 pixels at
// each side. An empty heart is grey whatever `color` is, and returns before the highlight is
// added.
ArtCanvas Heart(ArtColor color, bool empty) {
    ArtCanvas canvas = Square(96);
    canvas.Fill(Shapes::Heart(48, 50, 92), kInk);
    if (empty) {
        canvas.Fill(Shapes::Heart(48, 50, 80), ArtColor::Hex(0xD5D9DF));
        return canvas;
    }
    canvas.Fill(Shapes::Heart(48, 50, 80), color);
    // A small highlight so it reads as a shiny token at any size.
    canvas.Fill(Shapes::Circle(30, 34, 7), kWhite.WithAlpha(0.55f));
    return canvas;
}

ArtCanvas ButtonBackground(bool disabled) {
    ArtCanvas canvas(256, 96);
    const ArtColor face = disabled ? ArtColor::Hex(0xB4B8BF) : ArtColor::Hex(0xFFFFFF);
    const ArtColor edge = disabled ? ArtColor::Hex(0x8A8F97) : ArtColor::Hex(0xA9B0BA);
    canvas.Fill(Shapes::RoundedBox(0, 0, 256, 96, 30), edge);
    // The face stops 3 pixels short of the edge at the top and sides but 10 short at the bottom
    // (96 - 86), which gives the button a thick lower lip. Its corner radius is 30 - 3 = 27, so
    // the rim keeps its width around the upper corners.
    canvas.Fill(Shapes::RoundedBox(3, 3, 253, 86, 27), face);
    if (!disabled) {
        canvas.Fill(Shapes::RoundedBox(12, 8, 244, 30, 11), kWhite.WithAlpha(0.6f));
    }
    return canvas;
}

ArtCanvas Finger() {
    ArtCanvas canvas = Square(128);
    canvas.Fill(Shapes::Circle(64, 64, 60), kInk.WithAlpha(0.25f));
    canvas.Fill(Shapes::Circle(64, 64, 52), kWhite.WithAlpha(0.85f));
    // Covers the outer 8 pixels of the white disc, so the pointer has a dark outline on light
    // ground and a light body on dark ground.
    canvas.Fill(Shapes::Ring(64, 64, 44, 52), kInk.WithAlpha(0.8f));
    canvas.Fill(Shapes::Circle(64, 64, 14), kInk.WithAlpha(0.8f));
    return canvas;
}

// Interface glyphs: white on clear, 96 pixels, for the scene to tint.
enum class Glyph : std::int32_t { Check, Close, Pause, Play, Back, Menu, Plus, Minus, Roll };

// Most glyphs are built as one shape in the switch and filled once at the end. Strokes have round
// ends that reach w / 2 = 7 pixels past their end points: the check's left tip at x = 18 starts at
// 11. Keep end points at least 7 pixels from the canvas edge.
ArtCanvas GlyphIcon(Glyph glyph) {
    ArtCanvas canvas = Square(96);
    const float w = 14.0f;  // stroke width
    Shape shape = Shapes::Box(0, 0, 0, 0);
    switch (glyph) {
        case Glyph::Check:
            // Both strokes share the point (40, 72), where their round ends merge into a smooth
            // corner.
            shape = Shapes::Either(Shapes::Segment(18, 50, 40, 72, w),
                                   Shapes::Segment(40, 72, 80, 26, w));
            break;
        case Glyph::Close:
            shape = Shapes::Either(Shapes::Segment(22, 22, 74, 74, w),
                                   Shapes::Segment(74, 22, 22, 74, w));
            break;
        case Glyph::Pause:
            shape = Shapes::Either(Shapes::RoundedBox(24, 18, 42, 78, 4),
                                   Shapes::RoundedBox(54, 18, 72, 78, 4));
            break;
        case Glyph::Play:
            shape = Shapes::Polygon({{28, 16}, {80, 48}, {28, 80}});
            break;
        case Glyph::Back:
            shape = Shapes::Either(Shapes::Segment(20, 48, 78, 48, w),
                                   Shapes::Either(Shapes::Segment(20, 48, 46, 22, w),
                                                  Shapes::Segment(20, 48, 46, 74, w)));
            break;
        case Glyph::Menu:
            shape = Shapes::Either(Shapes::Segment(20, 26, 76, 26, w),
                                   Shapes::Either(Shapes::Segment(20, 48, 76, 48, w),
                                                  Shapes::Segment(20, 70, 76, 70, w)));
            break;
        case Glyph::Plus:
            shape = Shapes::Either(Shapes::Segment(48, 18, 48, 78, w),
                                   Shapes::Segment(18, 48, 78, 48, w));
            break;
        case Glyph::Minus:
            shape = Shapes::Segment(18, 48, 78, 48, w);
            break;
        // Needs several colours, so it fills the canvas itself and returns, skipping the single
        // white fill below. The back die is fainter, which keeps the two apart once they are
        // tinted alike.
        case Glyph::Roll: {
            // Two dice, one tilted behind the other.
            Shape back = Shapes::Polygon({{46, 8}, {88, 20}, {76, 62}, {34, 50}});
            Shape front = Shapes::RoundedBox(8, 38, 58, 88, 9);
            canvas.Fill(back, kWhite.WithAlpha(0.75f));
            canvas.Fill(front, kWhite);
            // The first element spells out std::pair so that the bare braces after it take the
            // same type. The pips run along the front die's diagonal through its centre (33, 63).
            for (const auto& [x, y] : {std::pair{22.0f, 52.0f}, {33.0f, 63.0f}, {44.0f, 74.0f}}) {
                canvas.Fill(Shapes::Circle(x, y, 5.5f), kInk);
            }
            return canvas;
        }
    }
    canvas.Fill(shape, kWhite);
    return canvas;
}

ArtCanvas RoundButton() {
    ArtCanvas canvas = Square(128);
    canvas.Fill(Shapes::Circle(64, 64, 63), ArtColor::Hex(0xA9B0BA));
    // Raised by 2 pixels against the grey disc, so the rim is 2 pixels thick at the top and 6 at
    // the bottom, like the lip of the wide button.
    canvas.Fill(Shapes::Circle(64, 62, 59), kWhite);
    return canvas;
}

ArtCanvas Panel() {
    ArtCanvas canvas = Square(64);
    canvas.Fill(Shapes::RoundedBox(0, 0, 64, 64, 16), kWhite);
    return canvas;
}

ArtCanvas Circle() {
    ArtCanvas canvas = Square(64);
    canvas.Fill(Shapes::Circle(32, 32, 32), kWhite);
    return canvas;
}

}  // namespace

// Dark on light colours, light on dark ones, so a symbol stands out by brightness and not by
// hue alone.
ArtColor SpriteSet::Contrast(ArtColor color) {
    // The result keeps some of the player's colour instead of turning plain black or white. The
    // yellow 0xE8EC36 is bright and is mixed with ink; the blue 0x0058AB is dark and is mixed with
    // white.
    return color.Luminance() > 0.45f ? color.Mix(kInk, 0.65f) : color.Mix(kWhite, 0.7f);
}

// Lays each symbol out in fractions of its square, so one description serves every picture size.
Shape SpriteSet::SymbolShape(Symbol symbol, float x0, float y0, float size) {
    // Turns fractions of the square into canvas pixels: with x0 = y0 = 10 and size = 44, at(0.5,
    // 0.5) is (32, 32), the centre of a tile.
    const auto at = [&](float fx, float fy) {
        return std::make_pair(x0 + fx * size, y0 + fy * size);
    };
    const auto px = [&](float f) { return f * size; };
    switch (symbol) {
        case Symbol::Stripes:
            // The bands have no bounds of their own, so they are cut to the symbol's square. They
            // take no origin either: moving the square changes which part of the bands it shows.
            return Shapes::Both(Shapes::Stripes(px(0.36f), px(0.14f)),
                                Shapes::Box(x0, y0, x0 + size, y0 + size));
        case Symbol::Dots: {
            Shape dots = Shapes::Circle(at(0.27f, 0.27f).first, at(0.27f, 0.27f).second, px(0.15f));
            for (const auto& [fx, fy] : {std::pair{0.73f, 0.27f}, {0.27f, 0.73f}, {0.73f, 0.73f}}) {
                const auto [cx, cy] = at(fx, fy);
                dots = Shapes::Either(dots, Shapes::Circle(cx, cy, px(0.15f)));
            }
            return dots;
        }
        case Symbol::Cross:
            return Shapes::Either(Shapes::Box(at(0.38f, 0.08f).first, at(0.38f, 0.08f).second,
                                              at(0.62f, 0.92f).first, at(0.62f, 0.92f).second),
                                  Shapes::Box(at(0.08f, 0.38f).first, at(0.08f, 0.38f).second,
                                              at(0.92f, 0.62f).first, at(0.92f, 0.62f).second));
        case Symbol::Triangle:
            return Shapes::Polygon({at(0.5f, 0.08f), at(0.94f, 0.88f), at(0.06f, 0.88f)});
        case Symbol::Ring: {
            const auto [cx, cy] = at(0.5f, 0.5f);
            return Shapes::Ring(cx, cy, px(0.24f), px(0.44f));
        }
        case Symbol::Diamond:
            return Shapes::Polygon(
                {at(0.5f, 0.04f), at(0.96f, 0.5f), at(0.5f, 0.96f), at(0.04f, 0.5f)});
        case Symbol::Star: {
            // The centre sits a little low because a five-pointed star reaches less far down than
            // up. The top tip is at 0.54 - 0.5 = 0.04, and the lower tips at about 0.54 + 0.5 *
            // cos(36°) = 0.94.
            const auto [cx, cy] = at(0.5f, 0.54f);
            return Shapes::Star(cx, cy, px(0.5f), px(0.21f), 5);
        }
        case Symbol::Checker:
            return Shapes::Either(Shapes::Box(at(0.1f, 0.1f).first, at(0.1f, 0.1f).second,
                                              at(0.5f, 0.5f).first, at(0.5f, 0.5f).second),
                                  Shapes::Box(at(0.5f, 0.5f).first, at(0.5f, 0.5f).second,
                                              at(0.9f, 0.9f).first, at(0.9f, 0.9f).second));
        case Symbol::Heart: {
            const auto [cx, cy] = at(0.5f, 0.52f);
            return Shapes::Heart(cx, cy, px(0.9f));
        }
        case Symbol::Hexagon: {
            std::vector<Shapes::Point> corners;
            const auto [cx, cy] = at(0.5f, 0.5f);
            for (int k = 0; k < 6; ++k) {
                // Steps of 60 degrees starting at the right, so corners point left and right and
                // the top and bottom are flat.
                const float angle = 3.14159265f / 3.0f * static_cast<float>(k);
                corners.emplace_back(cx + px(0.46f) * std::cos(angle),
                                     cy + px(0.46f) * std::sin(angle));
            }
            return Shapes::Without(Shapes::Polygon(corners), Shapes::Circle(cx, cy, px(0.16f)));
        }
    }
    // Reached only by a value outside the enum, which gets a box without area.
    return Shapes::Box(0, 0, 0, 0);
}

const std::vector<SpriteSet::PlayerLook>& SpriteSet::Players() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. WriteAll makes file names from `name`: renaming a look renames its pictures, and a
    // name used twice, here or among the shop's looks, would overwrite the first one's files.
    static const std::vector<PlayerLook> players = {
        {"Red", ArtColor::Hex(0xD1601C), Symbol::Stripes},
        {"Blue", ArtColor::Hex(0x0058AB), Symbol::Dots},
        {"Green", ArtColor::Hex(0x00AF2A), Symbol::Cross},
        {"Yellow", ArtColor::Hex(0xE8EC36), Symbol::Triangle},
        {"Pink", ArtColor::Hex(0xF987B0), Symbol::Ring},
        {"Sky", ArtColor::Hex(0x5DC5FE), Symbol::Diamond},
        {"Orange", ArtColor::Hex(0xFFA802), Symbol::Star},
        {"Grey", ArtColor::Hex(0x6D6769), Symbol::Checker},
    };
    return players;
}

// The shop's money and the star it exchanges, in gold with a dark rim.
ArtCanvas SpriteSet::Coin() {
    ArtCanvas canvas = Square(kIcon);
    canvas.Fill(Shapes::Circle(64, 64, 60), ArtColor::Hex(0x8A5A00));
    canvas.Fill(Shapes::Circle(64, 64, 54), ArtColor::Hex(0xF2C14E));
    canvas.Fill(Shapes::Ring(64, 64, 36, 42), ArtColor::Hex(0xC98F1A));
    return canvas;
}

ArtCanvas SpriteSet::StarToken() {
    ArtCanvas canvas = Square(kIcon);
    // Centred at 68 rather than 64 for the same reason as the star symbol: it brings the star
    // nearer the middle of the canvas by eye.
    canvas.Fill(Shapes::Star(64, 68, 62, 28, 5), ArtColor::Hex(0x8A5A00));
    canvas.Fill(Shapes::Star(64, 68, 54, 23, 5), ArtColor::Hex(0xF2C14E));
    return canvas;
}

const std::vector<SpriteSet::PlayerLook>& SpriteSet::ShopPlayers() {
    static const std::vector<PlayerLook> players = {
        {"Violet", ArtColor::Hex(0xB903FF), Symbol::Heart},
        {"Teal", ArtColor::Hex(0x007067), Symbol::Hexagon},
    };
    return players;
}

// The symbol's square runs from 10 to 54, an equal margin all round. Rim width, symbol size and
// the contrast mix all feed the tile's mean colour, which the distance between looks is judged by,
// so changing one of them means checking the palette again.
ArtCanvas SpriteSet::Territory(const PlayerLook& look) {
    ArtCanvas canvas = Square(kTile);
    canvas.Fill(Shapes::Box(0, 0, kTile, kTile), look.color.Mix(kInk, 0.35f));
    canvas.Fill(Shapes::Box(3, 3, kTile - 3, kTile - 3), look.color);
    canvas.Fill(SymbolShape(look.symbol, 10, 10, 44), Contrast(look.color));
    return canvas;
}

ArtCanvas SpriteSet::Marker(const PlayerLook& look) {
    ArtCanvas canvas = Square(kTile);
    // White outside ink outside colour: one of the two outlines stands out whether the ground is
    // dark or light.
    canvas.Fill(Shapes::Circle(32, 32, 23), kWhite.WithAlpha(0.9f));
    canvas.Fill(Shapes::Circle(32, 32, 20), kInk);
    canvas.Fill(Shapes::Circle(32, 32, 17), look.color);
    // The square from 20 to 44 has its corners about 17 pixels from the centre, so the circle of
    // 16 trims symbols that fill it, such as the stripes, and a thin ring of the player's colour
    // stays around them.
    canvas.Fill(Shapes::Both(SymbolShape(look.symbol, 20, 20, 24), Shapes::Circle(32, 32, 16)),
                Contrast(look.color));
    return canvas;
}

// Draws a frame with a clear middle. The ink band is 12 pixels thick and the coloured one covers
// pixels 2 to 10 of it, which leaves 2 pixels of ink on either side.
ArtCanvas SpriteSet::Selector(const PlayerLook& look) {
    ArtCanvas canvas = Square(kTile);
    canvas.Fill(Shapes::Without(Shapes::RoundedBox(0, 0, 64, 64, 12),
                                Shapes::RoundedBox(12, 12, 52, 52, 3)),
                kInk);
    canvas.Fill(Shapes::Without(Shapes::RoundedBox(2, 2, 62, 62, 10),
                                Shapes::RoundedBox(10, 10, 54, 54, 4)),
                look.color);
    // The player's symbol small in one corner, for readers who cannot tell the frames apart.
    canvas.Fill(SymbolShape(look.symbol, 44, 2, 18), Contrast(look.color));
    return canvas;
}

ArtCanvas SpriteSet::Icon(const PlayerLook& look) {
    ArtCanvas canvas = Square(kIcon);
    const float c = kIcon / 2.0f;
    canvas.Fill(Shapes::Circle(c, c, 63), kInk);
    canvas.Fill(Shapes::Circle(c, c, 59), kWhite);
    canvas.Fill(Shapes::Circle(c, c, 54), look.color);
    // The symbol's corners lie about 48 pixels from the centre, within the circle of 50, so it
    // shows whole; a square wider than about 70 would start to lose its corners.
    canvas.Fill(
        Shapes::Both(SymbolShape(look.symbol, c - 34, c - 34, 68), Shapes::Circle(c, c, 50)),
        Contrast(look.color));
    return canvas;
}

ArtCanvas SpriteSet::Life(const PlayerLook& look) {
    return Heart(look.color, false);
}

ArtCanvas SpriteSet::DiceFace(int value) {
    return DiceFace(value, DiceStyle::Classic);
}

ArtCanvas SpriteSet::DiceFace(int value, DiceStyle style) {
    // Rim, face, pips and the single pip of a one, per set.
    struct Colours {
        // The sets below fill these by position, so the order here and there must match.
        ArtColor rim, face, pip, one;
    };
    // Any style other than Gold and Night gets the classic colours.
    const Colours colours =
        style == DiceStyle::Gold ? Colours{ArtColor::Hex(0x8A5A00), ArtColor::Hex(0xF2C14E), kInk,
                                           ArtColor::Hex(0x7A1F00)}
        : style == DiceStyle::Night
            ? Colours{ArtColor::Hex(0x0B0D12), ArtColor::Hex(0x2B3445), ArtColor::Hex(0xE8F1FF),
                      ArtColor::Hex(0x56B4E9)}
            : Colours{ArtColor::Hex(0x3A3F47), kWhite, kInk, ArtColor::Hex(0xC0392B)};
    ArtCanvas canvas = Square(kDice);
    canvas.Fill(Shapes::RoundedBox(2, 2, 126, 126, 22), colours.rim);
    canvas.Fill(Shapes::RoundedBox(6, 6, 122, 122, 19), colours.face);
    // Pip positions, 30 pixels either side of the centre at 64. They serve as both x and y.
    const float low = 34.0f;
    const float mid = 64.0f;
    const float high = 94.0f;
    std::vector<std::pair<float, float>> pips;
    switch (value) {
        case 1:
            pips = {{mid, mid}};
            break;
        case 2:
            pips = {{high, low}, {low, high}};
            break;
        case 3:
            pips = {{high, low}, {mid, mid}, {low, high}};
            break;
        case 4:
            pips = {{low, low}, {high, low}, {low, high}, {high, high}};
            break;
        case 5:
            pips = {{low, low}, {high, low}, {mid, mid}, {low, high}, {high, high}};
            break;
        // Six, and also any value outside 1 to 5, so a call with 0 draws a six.
        default:
            pips = {{low, low}, {high, low}, {low, mid}, {high, mid}, {low, high}, {high, high}};
            break;
    }
    // A one gets a larger pip in its own colour; the other faces share the common pip.
    for (const auto& [x, y] : pips) {
        canvas.Fill(Shapes::Circle(x, y, value == 1 ? 14.0f : 11.0f),
                    value == 1 ? colours.one : colours.pip);
    }
    return canvas;
}

// Returns the files in the order they are drawn, and the preview sheet places its pictures in that
// order. With nothing failing that is 92 files: 5 tiles, 5 for each of 10 looks, 18 dice faces and
// 19 interface pictures.
std::vector<std::filesystem::path> SpriteSet::WriteAll(const std::filesystem::path& folder,
                                                       std::vector<std::string>& errors) {
    std::vector<std::filesystem::path> written;
    const auto put = [&](const ArtCanvas& canvas, const std::filesystem::path& relative) {
        Write(canvas, folder / relative, written, errors);
    };
    put(BackTile(), "Tiles/Back.png");
    put(SelectionTile(), "Tiles/Selection.png");
    put(DiagonalsTile(), "Tiles/Diagonals.png");
    put(DebugTile(), "Tiles/Debug.png");
    put(WhiteTile(), "Tiles/White.png");
    // A copy, so the shop's looks can be appended without touching the shared list.
    std::vector<PlayerLook> looks = Players();
    looks.insert(looks.end(), ShopPlayers().begin(), ShopPlayers().end());
    for (const PlayerLook& look : looks) {
        const std::string file = look.name + ".png";
        put(Territory(look), std::filesystem::path("Players/Tiles") / file);
        put(Marker(look), std::filesystem::path("Players/Markers") / file);
        put(Selector(look), std::filesystem::path("Players/Selectors") / file);
        put(Icon(look), std::filesystem::path("Players/Icons") / file);
        put(Life(look), std::filesystem::path("Players/Lives") / file);
    }
    for (int value = 1; value <= 6; ++value) {
        const std::string file = "Dice" + std::to_string(value) + ".png";
        put(DiceFace(value), "Dice/" + file);
        put(DiceFace(value, DiceStyle::Gold), "Dice/Gold/" + file);
        put(DiceFace(value, DiceStyle::Night), "Dice/Night/" + file);
    }
    put(Heart(ArtColor::Hex(0xE0245E), false), "UI/Heart.png");
    put(Heart(ArtColor::Hex(0xE0245E), true), "UI/HeartEmpty.png");
    put(ButtonBackground(false), "UI/Button.png");
    put(ButtonBackground(true), "UI/ButtonDisabled.png");
    put(RoundButton(), "UI/ButtonRound.png");
    // Pairs each glyph with its file name. A new glyph needs an entry here as well as a case in
    // GlyphIcon, or no file is written for it.
    const std::pair<Glyph, const char*> glyphs[] = {
        {Glyph::Check, "Check"}, {Glyph::Close, "Close"}, {Glyph::Pause, "Pause"},
        {Glyph::Play, "Play"},   {Glyph::Back, "Back"},   {Glyph::Menu, "Menu"},
        {Glyph::Plus, "Plus"},   {Glyph::Minus, "Minus"}, {Glyph::Roll, "Roll"},
    };
    for (const auto& [glyph, name] : glyphs) {
        put(GlyphIcon(glyph), std::filesystem::path("UI/Icons") / (std::string(name) + ".png"));
    }
    put(Finger(), "UI/Finger.png");
    put(Coin(), "UI/Coin.png");
    put(StarToken(), "UI/Star.png");
    put(Panel(), "UI/Panel.png");
    put(Circle(), "UI/Circle.png");
    return written;
}

}  // namespace ZoneControl::Tools::Artgen

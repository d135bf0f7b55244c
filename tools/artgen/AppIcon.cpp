#include "tools/artgen/AppIcon.h"

#include <utility>

#include "tools/artgen/PngFile.h"
#include "tools/artgen/Shapes.h"
#include "tools/artgen/SpriteSet.h"

namespace ZoneControl::Tools::Artgen {
namespace {

// The board is kCells x kCells; each player holds an L of cells in its corner, written as
// (column, row) from the upper left, with the corner cell first.
constexpr int kCells = 6;
constexpr std::pair<int, int> kCorner[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}};

// Symbols stay legible down to about this many pixels a cell.
constexpr float kSymbolCell = 20.0f;

const ArtColor kInk = ArtColor::Hex(0x1E2228);
const ArtColor kWhite = ArtColor::Hex(0xFFFFFF);

}  // namespace

ArtCanvas AppIcon::Draw(int size, Form form) {
    ArtCanvas canvas(size, size);
    // Drawn on a 512-unit square; the maskable form shrinks the drawing about the middle so
    // that the board's corners stay inside the safe circle (radius 0.4 of the side).
    const float scale = form == Form::Maskable ? 0.72f : 1.0f;
    const float u = static_cast<float>(size) / 512.0f * scale;
    const float shift = static_cast<float>(size) * (1.0f - scale) / 2.0f;
    const auto at = [&](float units) { return shift + units * u; };
    // The match screen's dark ground behind a light board, as the game shows it.
    const ArtColor ground = ArtColor::Hex(0x2A3140);
    if (form == Form::Maskable) {
        const float edge = static_cast<float>(size);
        canvas.Fill(Shapes::RoundedBox(0, 0, edge, edge, 0), ground);
    } else {
        canvas.Fill(Shapes::RoundedBox(at(16), at(16), at(496), at(496), 96 * u), ground);
    }
    canvas.Fill(Shapes::RoundedBox(at(56), at(56), at(456), at(456), 40 * u),
                ArtColor::Hex(0xC9D0DA));
    const float origin = at(64);
    const float cell = 384 * u / kCells;
    for (int row = 0; row < kCells; ++row) {
        for (int column = 0; column < kCells; ++column) {
            const float x = origin + column * cell;
            const float y = origin + row * cell;
            canvas.Fill(
                Shapes::RoundedBox(x + 2 * u, y + 2 * u, x + cell - 2 * u, y + cell - 2 * u, 6 * u),
                ArtColor::Hex(0xE6EAF0));
        }
    }
    // Red from the lower left, Blue the upper right, Green the lower right, Yellow the upper
    // left: the first four seats' looks, each mirrored into its own corner.
    const auto& players = SpriteSet::Players();
    const std::pair<int, int> mirror[] = {{0, 1}, {1, 0}, {1, 1}, {0, 0}};
    for (int seat = 0; seat < 4; ++seat) {
        const SpriteSet::PlayerLook& look = players[static_cast<std::size_t>(seat)];
        for (const auto& [c, r] : kCorner) {
            const int column = mirror[seat].first ? kCells - 1 - c : c;
            const int row = mirror[seat].second ? kCells - 1 - r : r;
            const float x = origin + column * cell;
            const float y = origin + row * cell;
            canvas.Fill(
                Shapes::RoundedBox(x + 1 * u, y + 1 * u, x + cell - 1 * u, y + cell - 1 * u, 6 * u),
                look.color.Mix(kInk, 0.35f));
            canvas.Fill(
                Shapes::RoundedBox(x + 5 * u, y + 5 * u, x + cell - 5 * u, y + cell - 5 * u, 4 * u),
                look.color);
            if (cell >= kSymbolCell) {
                const float inset = cell * 0.2f;
                canvas.Fill(
                    SpriteSet::SymbolShape(look.symbol, x + inset, y + inset, cell - 2 * inset),
                    SpriteSet::Contrast(look.color));
            }
        }
    }
    // A die showing five in the middle, with a soft shadow so it lifts off the board.
    canvas.Fill(Shapes::RoundedBox(at(170), at(182), at(354), at(366), 36 * u),
                kInk.WithAlpha(0.35f));
    canvas.Fill(Shapes::RoundedBox(at(160), at(160), at(352), at(352), 38 * u),
                ArtColor::Hex(0x3A3F47));
    canvas.Fill(Shapes::RoundedBox(at(168), at(168), at(344), at(344), 32 * u), kWhite);
    const float low = at(210);
    const float high = at(302);
    const float mid = at(256);
    for (const auto& [x, y] :
         {std::pair{low, low}, {high, low}, {mid, mid}, {low, high}, {high, high}}) {
        canvas.Fill(Shapes::Circle(x, y, 19 * u), kInk);
    }
    return canvas;
}

std::vector<std::filesystem::path> AppIcon::WriteAll(const std::filesystem::path& folder,
                                                     const std::string& name,
                                                     std::vector<std::string>& errors) {
    std::vector<std::filesystem::path> written;
    for (const int size : kSizes) {
        const std::string edge = std::to_string(size);
        const std::filesystem::path file = folder / (edge + "x" + edge) / (name + ".png");
        std::string error;
        if (PngFile::Write(Draw(size), file, error)) {
            written.push_back(file);
        } else {
            errors.push_back(file.string() + ": " + error);
        }
    }
    return written;
}

std::vector<std::filesystem::path> AppIcon::WriteWeb(const std::filesystem::path& folder,
                                                     const std::string& name,
                                                     std::vector<std::string>& errors) {
    struct WebIcon {
        std::string file;
        int size;
        Form form;
    };
    const WebIcon icons[] = {{name + "-192.png", 192, Form::Rounded},
                             {name + "-512.png", 512, Form::Rounded},
                             {name + "-maskable-512.png", 512, Form::Maskable},
                             {"apple-touch-icon.png", 180, Form::Maskable}};
    std::vector<std::filesystem::path> written;
    for (const WebIcon& icon : icons) {
        const std::filesystem::path file = folder / icon.file;
        std::string error;
        if (PngFile::Write(Draw(icon.size, icon.form), file, error)) {
            written.push_back(file);
        } else {
            errors.push_back(file.string() + ": " + error);
        }
    }
    return written;
}

}  // namespace ZoneControl::Tools::Artgen

#include "core/LevelProgress.h"

#include <charconv>
#include <optional>
#include <vector>

#include "platform/Log.h"

namespace Orvel::Core {
namespace {

// A count: decimal digits only, no sign, within the int range.
std::optional<int> ParseCount(std::string_view piece) {
    if (piece.empty() || piece.front() < '0' || piece.front() > '9') {
        return std::nullopt;
    }
    int value = 0;
    const char* end = piece.data() + piece.size();
    const auto [stop, ec] = std::from_chars(piece.data(), end, value);
    if (ec != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (;;) {
        const std::size_t at = text.find(separator);
        pieces.push_back(text.substr(0, at));
        if (at == std::string_view::npos) {
            return pieces;
        }
        text.remove_prefix(at + 1);
    }
}

}  // namespace

std::string LevelProgress::ToString() const {
    return "LP " + std::to_string(mScore) + " " + std::to_string(mStars);
}

void LevelProgress::SetFromString(std::string_view s) {
    const std::vector<std::string_view> pieces = Split(s, ' ');
    std::optional<int> score;
    std::optional<int> stars;
    if (pieces.size() == 3 && pieces[0] == "LP") {
        score = ParseCount(pieces[1]);
        stars = ParseCount(pieces[2]);
    }
    if (!score || !stars) {
        Platform::Log::Error("Failed to parse level progress from: " + std::string(s));
        mScore = 0;
        mStars = 0;
        return;
    }
    mScore = *score;
    mStars = *stars;
}

LevelProgress LevelProgress::FromString(std::string_view s) {
    LevelProgress progress;
    progress.SetFromString(s);
    return progress;
}

bool LevelProgress::MergeWith(const LevelProgress& other) {
    bool changed = false;
    if (other.mScore > mScore) {
        mScore = other.mScore;
        changed = true;
    }
    if (other.mStars > mStars) {
        mStars = other.mStars;
        changed = true;
    }
    return changed;
}

}  // namespace Orvel::Core

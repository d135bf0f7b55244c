/*
 * Writes one level's score and stars as a short text, reads them back and merges two results.
 * Reading replaces both numbers together, while merging treats them separately.
 */
#include "core/LevelProgress.h"

#include <optional>
#include <vector>

#include "core/ProgressText.h"
#include "platform/Log.h"
#include "platform/LogQuote.h"

namespace Orvel::Core {
namespace {

using ProgressText::ParseInteger;
using ProgressText::Split;

}  // namespace

std::string LevelProgress::ToString() const {
    return "LP " + std::to_string(mScore) + " " + std::to_string(mStars);
}

void LevelProgress::SetFromString(std::string_view s) {
    const std::vector<std::string_view> pieces = Split(s, ' ');
    std::optional<int> score;
    std::optional<int> stars;
    if (pieces.size() == 3 && pieces[0] == "LP") {
        score = ParseInteger(pieces[1]);
        stars = ParseInteger(pieces[2]);
    }
    // Both numbers are parsed before either is stored, so "LP 300 x" gives 0 and 0 rather than a
    // score of 300 with old stars.
    if (!score || !stars) {
        Platform::Log::Error("Failed to parse level progress from: " + Platform::LogQuote(s));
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

// Merging 200 points and 3 stars into 300 points and 1 star gives 300 and 3, and returns true.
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

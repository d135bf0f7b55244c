#pragma once

#include <string>
#include <string_view>

namespace Orvel::Core {

// One level's best score and stars. Text form: "LP <score> <stars>".
struct LevelProgress {
    LevelProgress() = default;
    LevelProgress(int score, int stars) : mScore(score), mStars(stars) {}

    int mScore = 0;
    int mStars = 0;

    int Score() const { return mScore; }
    void Score(int value) { mScore = value; }
    int Stars() const { return mStars; }
    void Stars(int value) { mStars = value; }
    bool Cleared() const { return mScore > 0; }

    std::string ToString() const;
    // NOTE: any text that is not "LP", a space, a score, a space and stars (each a decimal
    // integer, '-' allowed in front, within the int range) logs one error and reads as
    // score 0, stars 0.
    void SetFromString(std::string_view s);
    static LevelProgress FromString(std::string_view s);

    // Keeps the higher score and the higher stars, each on its own; true when either rose.
    bool MergeWith(const LevelProgress& other);
};

}  // namespace Orvel::Core

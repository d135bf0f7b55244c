#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameConsts.h"
#include "core/LevelProgress.h"
#include "core/PlayerData.h"

namespace Orvel::Core {

// Saved progress: per-level best score and stars, pilot experience (which gives a pilot level
// from 1 to 10) and the total playing time. Text form:
//   "GPv3:<experience>:LP <score> <stars>:<playing time in milliseconds>"
class GameProgress {
public:
    using TimeSpan = std::chrono::duration<double, std::milli>;
    using DateTime = std::chrono::system_clock::time_point;
    // Where the record reads the time; the wall clock unless one is given.
    using Clock = std::function<DateTime()>;
    static DateTime SystemNow() { return std::chrono::system_clock::now(); }

    static constexpr std::string_view PlayerPrefsKey = PlayerData::Keys::gameProgress;
    static constexpr int LevelCount = GameConsts::MaxLevel;
    // The longest playing time a stored text may hold (what a 64-bit count of 100 ns ticks
    // can hold); a longer one marks the text as damaged.
    static constexpr double MaxPlayingTimeMs = 922337203685477.0;

    // A fresh record; its playing time starts counting now, by `clock`.
    explicit GameProgress(Clock clock = SystemNow);

    int mPilotExp = 0;
    std::vector<LevelProgress> mProgress;
    TimeSpan mPlayingTime{0};
    DateTime mLoadedTime;
    bool mDirty = false;
    Clock mClock;

    // Null when `level` is not a level.
    LevelProgress* GetLevelProgress(int level);
    const LevelProgress* GetLevelProgress(int level) const;
    // Raises the stored score and stars, never lowers them.
    void SetLevelProgress(int level, int score, int stars);
    bool IsLevelUnlocked(int level) const;
    bool AreAllLevelsCleared() const;
    int TotalScore() const;
    int TotalStars() const;

    int PilotExperience() const { return mPilotExp; }
    int PilotLevel() const { return GetPilotLevel(mPilotExp); }
    static int GetPilotLevel(int expPoints);
    // False, changing nothing, for fewer than one point; else true when the level rose.
    // NOTE: the experience stops at the integer maximum instead of wrapping round.
    bool AddPilotExperience(int points);
    bool IsMaxLevel() const;
    // -1 at the maximum level.
    int GetExpForNextLevel() const;
    // Both do nothing where there is no level to move to.
    void ForceLevelUp();
    void ForceLevelDown();

    // The stored playing time plus the time since the record was read.
    TimeSpan TotalPlayingTime() const;

    // Keeps the better level, the higher experience and the longer stored playing time;
    // dirty when the level or the experience changed.
    void MergeWith(const GameProgress& other);

    std::string ToString() const;
    std::vector<std::uint8_t> ToBytes() const;
    // NOTE: damaged text (no "GPv" prefix, a truncated "GPv3" text, a piece that is not a
    // decimal integer ('-' allowed in front) or is out of the int range, a playing time that
    // is not finite or too long) logs one error and gives a fresh record. A damaged level piece
    // alone gives that level score 0 and stars 0, with the level's own error line, and keeps the
    // rest.
    static GameProgress FromString(std::string_view s, Clock clock = SystemNow);
    static GameProgress FromBytes(std::span<const std::uint8_t> b, Clock clock = SystemNow);
    // A fresh record when the key holds nothing or only white space.
    static GameProgress LoadFromDisk(Clock clock = SystemNow);
    void SaveToDisk();
};

}  // namespace Orvel::Core

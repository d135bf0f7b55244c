/*
 * Keeps the player's progress in memory and moves it to and from one line of text in the
 * preference store. Loading splits the text on colons, checks the pieces and fills a record; text
 * it cannot use ends in a fresh record rather than a failure. Changes go through methods that
 * raise the dirty flag, and saving writes the whole record and lowers it. Pilot level is not
 * stored but worked out from the experience each time. Playing time is a stored base plus the time
 * since loading, so both halves depend on the record's clock.
 */
#include "core/GameProgress.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "core/ProgressText.h"
#include "platform/Log.h"
#include "platform/LogQuote.h"

namespace Orvel::Core {
namespace {

using ProgressText::ParseInteger;
using ProgressText::Split;

using Progression = GameConsts::Progression;

// Milliseconds of playing time; a negative time reads as 0.
std::optional<double> ParsePlayingTime(std::string_view piece) {
    // The whole piece must be a number: "12x" stops early and is refused. from_chars also accepts
    // "inf" and "nan", hence the finite test.
    double value = 0.0;
    const char* end = piece.data() + piece.size();
    const auto [stop, ec] = std::from_chars(piece.data(), end, value);
    if (piece.empty() || ec != std::errc{} || stop != end || !std::isfinite(value) ||
        value > GameProgress::MaxPlayingTimeMs) {
        return std::nullopt;
    }
    // "-250" gives 0, so a negative time does not make the text damaged.
    return value > 0.0 ? value : 0.0;  // also turns -0 into 0
}

// Empty text counts as blank, because all_of holds over no characters.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    });
}

// The caller's clock is handed on, so a replacement record tells time the same way the wanted one
// would have.
GameProgress Damaged(std::string_view s, GameProgress::Clock clock) {
    Platform::Log::Error("Failed to parse game progress from: " + Platform::LogQuote(s));
    return GameProgress(std::move(clock));
}

}  // namespace

// An empty clock function falls back to the wall clock, since calling an empty std::function
// throws. The loaded time is set in the body because it is declared before mClock, and an
// initializer for it would run before the clock exists.
GameProgress::GameProgress(Clock clock)
    : mProgress(LevelCount), mClock(clock ? std::move(clock) : Clock(SystemNow)) {
    mLoadedTime = mClock();
}

LevelProgress* GameProgress::GetLevelProgress(int level) {
    if (level < 0 || level >= static_cast<int>(mProgress.size())) {
        return nullptr;
    }
    return &mProgress[static_cast<std::size_t>(level)];
}

const LevelProgress* GameProgress::GetLevelProgress(int level) const {
    // Casting const away is harmless here: the other overload changes nothing, and the result
    // becomes const again on return.
    return const_cast<GameProgress*>(this)->GetLevelProgress(level);
}

// Score and stars rise separately, so the stored pair can come from two different runs. A result
// that beats neither leaves the dirty flag alone, and a level out of range is ignored.
void GameProgress::SetLevelProgress(int level, int score, int stars) {
    LevelProgress* progress = GetLevelProgress(level);
    if (!progress) {
        return;
    }
    if (score > progress->mScore) {
        progress->mScore = score;
        mDirty = true;
    }
    if (stars > progress->mStars) {
        progress->mStars = stars;
        mDirty = true;
    }
}

// A level opens once the one before it has a score above 0; stars play no part. A negative level
// has no predecessor and reads as locked.
bool GameProgress::IsLevelUnlocked(int level) const {
    if (level == 0) {
        return true;
    }
    const LevelProgress* previous = GetLevelProgress(level - 1);
    return previous && previous->Cleared();
}

bool GameProgress::AreAllLevelsCleared() const {
    return std::all_of(mProgress.begin(), mProgress.end(),
                       [](const LevelProgress& level) { return level.Cleared(); });
}

int GameProgress::TotalScore() const {
    int total = 0;
    for (const LevelProgress& level : mProgress) {
        total += level.mScore;
    }
    return total;
}

int GameProgress::TotalStars() const {
    int total = 0;
    for (const LevelProgress& level : mProgress) {
        total += level.mStars;
    }
    return total;
}

// The table rises, so the last entry not above the experience wins: 60 passes 50 (entry 3) but not
// 100 (entry 4), giving level 3. Negative experience ends at level 1 through the clamp.
int GameProgress::GetPilotLevel(int expPoints) {
    int level = 1;
    for (int i = 0; i < static_cast<int>(Progression::ExpForLevel.size()); ++i) {
        if (Progression::ExpForLevel[static_cast<std::size_t>(i)] <= expPoints) {
            level = i;
        }
    }
    return std::clamp(level, 1, Progression::MaxLevel);
}

bool GameProgress::AddPilotExperience(int points) {
    if (points < 1) {
        return false;
    }
    // The level must be read before the experience changes, or there is nothing to compare with.
    // Going from 90 to 105 crosses 100, so level 3 becomes 4 and the result is true.
    const int before = PilotLevel();
    mDirty = true;
    // Tested by subtraction because the sum itself could overflow, which is undefined for int.
    mPilotExp = mPilotExp > std::numeric_limits<int>::max() - points
                    ? std::numeric_limits<int>::max()
                    : mPilotExp + points;
    return PilotLevel() > before;
}

bool GameProgress::IsMaxLevel() const {
    return PilotLevel() >= Progression::MaxLevel;
}

int GameProgress::GetExpForNextLevel() const {
    if (IsMaxLevel()) {
        return -1;
    }
    // The check above keeps the level at 9 or less, so the index stays within the table's last
    // entry, 10.
    return Progression::ExpForLevel[static_cast<std::size_t>(PilotLevel() + 1)];
}

void GameProgress::ForceLevelUp() {
    // NOTE: at the top there is no next level; taking its -1 would drop the pilot to level 1.
    if (IsMaxLevel()) {
        return;
    }
    mPilotExp = GetExpForNextLevel();
    mDirty = true;
}

void GameProgress::ForceLevelDown() {
    const int level = PilotLevel();
    if (level < 2) {
        return;
    }
    // Lands on the start of the level below and loses the points above it: 60 at level 3 becomes
    // 25, the start of level 2.
    mPilotExp = Progression::ExpForLevel[static_cast<std::size_t>(level - 1)];
    mDirty = true;
}

// The base and the loaded time stay as they are when the record is saved, so repeated saves do not
// count the same stretch twice. Anything that changes one of the two must keep the other in step.
GameProgress::TimeSpan GameProgress::TotalPlayingTime() const {
    // A clock set back reads as no time passed rather than as time taken away.
    const TimeSpan since = mClock() - mLoadedTime;
    return mPlayingTime + std::max(since, TimeSpan{0});
}

void GameProgress::MergeWith(const GameProgress& other) {
    bool changed = false;
    LevelProgress* mine = GetLevelProgress(0);
    const LevelProgress* theirs = other.GetLevelProgress(0);
    if (mine && theirs && mine->MergeWith(*theirs)) {
        changed = true;
    }
    if (other.mPilotExp > mPilotExp) {
        mPilotExp = other.mPilotExp;
        changed = true;
    }
    // Takes the larger base, not the sum, so merging two copies of the same record does not double
    // its time. This record's own time since loading still comes on top.
    mPlayingTime = std::max(mPlayingTime, other.mPlayingTime);
    if (changed) {
        mDirty = true;
    }
}

// Experience 60, score 1200, 2 stars and five seconds give "GPv3:60:LP 1200 2:5000". The order of
// the pieces must match what FromString reads.
std::string GameProgress::ToString() const {
    char number[64];
    // Capped so that what is written always reads back.
    const double playingTime = std::min(TotalPlayingTime().count(), MaxPlayingTimeMs);
    const auto result = std::to_chars(number, number + sizeof number, playingTime);
    const LevelProgress* level = GetLevelProgress(0);
    // to_chars writes no terminating zero, so the number is built from its start and end pointers.
    return "GPv3:" + std::to_string(mPilotExp) + ":" +
           (level ? level->ToString() : LevelProgress().ToString()) + ":" +
           std::string(number, result.ptr);
}

std::vector<std::uint8_t> GameProgress::ToBytes() const {
    const std::string text = ToString();
    return {text.begin(), text.end()};
}

GameProgress GameProgress::FromString(std::string_view s, Clock clock) {
    const std::vector<std::string_view> pieces = Split(s, ':');
    if (!pieces[0].starts_with("GPv")) {
        return Damaged(s, std::move(clock));
    }
    // Other "GPv" versions need just the experience: "GPv2:60" loads with 60 points, an untouched
    // level and playing time 0.
    const bool version3 = pieces[0] == "GPv3";
    // A version-3 text always ends with the playing time after the level; with fewer pieces
    // the last one would be the experience or the level.
    if (pieces.size() < (version3 ? 4u : 2u)) {
        return Damaged(s, std::move(clock));
    }
    const std::optional<int> experience = ParseInteger(pieces[1]);
    const std::optional<double> playingTime =
        version3 ? ParsePlayingTime(pieces.back()) : std::optional<double>(0.0);
    if (!experience || !playingTime) {
        return Damaged(s, std::move(clock));
    }
    // Nothing is filled in until the experience and time have both parsed, so a damaged text
    // cannot leave a half-read record.
    GameProgress progress(std::move(clock));
    progress.mPilotExp = *experience;
    if (pieces.size() >= 3) {
        progress.mProgress[0].SetFromString(pieces[2]);
    }
    progress.mPlayingTime = TimeSpan{*playingTime};
    progress.mLoadedTime = progress.mClock();
    return progress;
}

GameProgress GameProgress::FromBytes(std::span<const std::uint8_t> b, Clock clock) {
    return FromString(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()),
                      std::move(clock));
}

GameProgress GameProgress::LoadFromDisk(Clock clock) {
    const std::string stored = PlayerData::GetString(PlayerPrefsKey, "");
    // Checked before parsing so that a first run, with nothing stored yet, does not log an error.
    if (IsBlank(stored)) {
        return GameProgress(std::move(clock));
    }
    return FromString(stored, std::move(clock));
}

void GameProgress::SaveToDisk() {
    // NOTE: saved at once like every other value, so progress survives the process being
    // killed on a store that only makes writes durable on Save.
    PlayerData::SetString(PlayerPrefsKey, ToString());
    mDirty = false;
}

}  // namespace Orvel::Core

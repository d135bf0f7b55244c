/*
 * Round-trip checks for two kinds of stored text. Each check reads arbitrary text, writes the
 * resulting record, reads that writing back, and returns an empty string or a sentence naming the
 * property that failed. The captured log is cleared between the two reads, because arbitrary input
 * may cause a limited number of error lines while a record's own text may cause no line at all.
 */
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "core/GameProgress.h"
#include "core/LevelProgress.h"
#include "fuzz/FuzzSupport.h"

namespace ZoneControl::Fuzz {

// What parses re-serialises to text that parses, without a complaint, to the same record.
// Nothing here assumes how a sign is read.
inline std::string LevelProgressFault(std::string_view text) {
    using Orvel::Core::LevelProgress;
    Platform::CaptureLog log;
    const LevelProgress first = LevelProgress::FromString(text);
    if (CountLines(log, Platform::LogLevel::Error) > 1) {
        return "more than one error line for one level text";
    }
    log.Clear();
    const std::string written = first.ToString();
    const LevelProgress second = LevelProgress::FromString(written);
    if (!log.lines.empty()) {
        return "its own text is damaged: " + written;
    }
    if (second.mScore != first.mScore || second.mStars != first.mStars) {
        return "reads back different: " + written;
    }
    return {};
}

// Compares the level at index 0 and mPilotExp directly; anything else ToString writes is covered
// by comparing the two written texts at the end.
inline std::string GameProgressFault(std::string_view text) {
    using Orvel::Core::GameProgress;
    Platform::CaptureLog log;
    GameProgress first = GameProgress::FromString(text);
    if (CountLines(log, Platform::LogLevel::Error) > 2) {
        return "more than two error lines for one progress text";
    }
    // No time passes since reading, so the written playing time is the stored one.
    first.mLoadedTime = GameProgress::DateTime::max();
    log.Clear();
    const std::string written = first.ToString();
    GameProgress second = GameProgress::FromString(written);
    // Pinned like the first record's, or time passed since this read could enter the text compared
    // below.
    second.mLoadedTime = GameProgress::DateTime::max();
    if (!log.lines.empty()) {
        return "its own text is damaged: " + written;
    }
    const auto* a = first.GetLevelProgress(0);
    const auto* b = second.GetLevelProgress(0);
    // A level must be absent from both records or present in both; the first test guarantees that
    // b is not null wherever a is read.
    if ((a == nullptr) != (b == nullptr) ||
        (a != nullptr && (a->mScore != b->mScore || a->mStars != b->mStars))) {
        return "the level reads back different: " + written;
    }
    if (second.mPilotExp != first.mPilotExp) {
        return "the experience reads back different: " + written;
    }
    if (second.ToString() != written) {
        return "written twice differently: " + written + " / " + second.ToString();
    }
    return {};
}

}  // namespace ZoneControl::Fuzz

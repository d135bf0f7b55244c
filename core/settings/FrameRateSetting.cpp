/*
 * Reads and writes the frame-rate choice through PlayerData and lets just the two known rates pass
 * in either direction, so callers need no check of their own.
 */
#include "core/settings/FrameRateSetting.h"

#include <string>

#include "core/PlayerData.h"
#include "platform/Log.h"

namespace Orvel::Core {

namespace {

bool Valid(int value) {
    return value == FrameRateSetting::kHigh || value == FrameRateSetting::kLow;
}

}  // namespace

int FrameRateSetting::Read() {
    const int stored = PlayerData::GetInt(kKey, kDefault);
    if (Valid(stored)) {
        return stored;
    }
    Platform::Log::Warning("FrameRateSetting: stored " + std::string(kKey) + " " +
                           std::to_string(stored) + " is not 30 or 60, using " +
                           std::to_string(kDefault));
    return kDefault;
}

void FrameRateSetting::Write(int framesPerSecond) {
    // Unlike Read, this replaces a bad value without a warning: 45 is stored as 60.
    PlayerData::SetInt(kKey, Valid(framesPerSecond) ? framesPerSecond : kDefault);
    PlayerData::Save();
}

}  // namespace Orvel::Core

/*
 * Tracks which named state is current and looks up its length; the first entry with a matching
 * name counts.
 */
#include "core/screens/ScreenAnimator.h"

#include "platform/Log.h"

namespace Orvel::ScreenSystem {

void ScreenAnimator::Play(const std::string& stateName) {
    for (const AnimationState& state : states) {
        if (state.name == stateName) {
            current_ = stateName;
            ++plays_;
            return;
        }
    }
    // The previous state stays current, so currentStateLength still returns its length.
    Platform::Log::Warning("ScreenAnimator: no animation state named '" + stateName + "'");
}

float ScreenAnimator::currentStateLength() const {
    for (const AnimationState& state : states) {
        if (state.name == current_) {
            return state.length;
        }
    }
    return 0.0f;
}

}  // namespace Orvel::ScreenSystem

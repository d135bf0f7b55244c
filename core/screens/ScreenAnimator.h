#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

namespace Orvel::ScreenSystem {

// The named animation states of a screen with their lengths: what an animated screen plays
// and how long it waits for it. Drawing the frames is the frontend's business.
class ScreenAnimator : public Platform::Component {
public:
    struct AnimationState {
        std::string name;
        float length = 0.0f;  // real seconds
    };

    std::vector<AnimationState> states;

    // Plays the named state from its start; an unknown name is logged and changes nothing.
    void Play(const std::string& stateName);
    const std::string& currentState() const { return current_; }
    // The length of the state playing now; 0 when none is.
    float currentStateLength() const;
    int playCount() const { return plays_; }

private:
    std::string current_;
    int plays_ = 0;
};

}  // namespace Orvel::ScreenSystem

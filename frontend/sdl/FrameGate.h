#pragma once

namespace ZoneControl::Frontend::Sdl {

// Which frames of the window's loop are composed: every frame in which input came or the
// scene changed, and the few after it (what one component changed late in a frame, another
// one, a layout, may only follow in the next). The frames after a change settle once one of
// them drew nothing new, or after kSettleFrames of them; then frames compose nothing and the
// loop may sleep.
class FrameGate {
public:
    static constexpr int kSettleFrames = 2;

    // After a frame ran, `quiet` when no input came and the scene did not change: whether
    // the frame is to be composed.
    bool Compose(bool quiet) {
        if (!quiet) {
            quietFrames_ = 0;
            settled_ = false;
            return true;
        }
        ++quietFrames_;
        return !settled_;
    }
    // After a composed frame: whether it drew anything that differs from the frame before.
    void Composed(bool drew) {
        if (quietFrames_ > 0 && (!drew || quietFrames_ >= kSettleFrames)) {
            settled_ = true;
        }
    }
    // The frames after the last change have run: the loop may sleep.
    bool settled() const { return settled_; }

private:
    int quietFrames_ = 0;
    bool settled_ = false;
};

}  // namespace ZoneControl::Frontend::Sdl

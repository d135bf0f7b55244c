#pragma once

namespace ZoneControl::Frontend::Sdl {

// Which frames of the window's loop are composed: every frame in which input came or the
// scene changed, and the few after it (what one component changed late in a frame, another
// one, a layout, may only follow in the next). Once those settled, frames compose nothing
// and the loop may sleep.
class FrameGate {
public:
    static constexpr int kSettleFrames = 2;

    // After a frame ran, `quiet` when no input came and the scene did not change: whether
    // the frame is to be composed.
    bool Compose(bool quiet) {
        quietFrames_ = quiet ? quietFrames_ + 1 : 0;
        return quietFrames_ <= kSettleFrames;
    }
    // The frames after the last change have run: the loop may sleep.
    bool settled() const { return quietFrames_ >= kSettleFrames; }

private:
    int quietFrames_ = 0;
};

}  // namespace ZoneControl::Frontend::Sdl

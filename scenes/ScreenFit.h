#pragma once

#include "platform/Component.h"

namespace Platform {
class Canvas;
}

namespace ZoneControl::Scenes {

class MatchFlow;

// Keeps the whole reference layout on the screen at any window shape: the canvas scales with
// the screen's width when the screen is narrower than the layout and with its height when it
// is wider (the layout then stands in the middle, the screens' backgrounds filling the sides),
// and the board camera is framed again whenever the screen's size changes.
class ScreenFit : public Platform::Component {
public:
    Platform::Canvas* canvas = nullptr;  // optional
    MatchFlow* flow = nullptr;           // optional

    // Applies the current screen size now.
    void Apply();

protected:
    void Awake() override;
    void Update() override;

private:
    int width_ = 0;
    int height_ = 0;
};

}  // namespace ZoneControl::Scenes

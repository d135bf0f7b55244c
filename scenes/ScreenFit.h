#pragma once

#include <vector>

#include "platform/Component.h"

namespace Platform {
class Canvas;
class GameObject;
}  // namespace Platform

namespace ZoneControl::Scenes {

class MatchFlow;

// Keeps the whole reference layout on the screen at any window shape: the canvas scales with
// the screen's width when the screen is narrower than the layout and with its height when it
// is wider (the layout then stands in the middle, the screens' backgrounds filling the sides),
// and the board camera is framed again whenever the screen's size changes. On a landscape
// screen (wider than tall) the `columns` stand in the right half, beside the board.
class ScreenFit : public Platform::Component {
public:
    Platform::Canvas* canvas = nullptr;  // optional
    MatchFlow* flow = nullptr;           // optional
    // Objects of the reference layout's size (1080 x 1920) centred on a full-screen parent.
    std::vector<Platform::GameObject*> columns;

    // Applies the current screen size now.
    void Apply();
    // Wider than tall: the board on the left, the columns on the right.
    static bool Landscape();

protected:
    void Awake() override;
    void Update() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    int width_ = 0;
    int height_ = 0;
};

}  // namespace ZoneControl::Scenes

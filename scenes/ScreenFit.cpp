#include "scenes/ScreenFit.h"

#include "platform/Canvas.h"
#include "platform/Screen.h"
#include "scenes/MatchFlow.h"

namespace ZoneControl::Scenes {

void ScreenFit::Awake() {
    Apply();
}

void ScreenFit::Update() {
    if (Platform::Screen::width() != width_ || Platform::Screen::height() != height_) {
        Apply();
    }
}

void ScreenFit::Apply() {
    width_ = Platform::Screen::width();
    height_ = Platform::Screen::height();
    if (canvas) {
        const Platform::Vec2 reference = canvas->referenceResolution;
        // Wider than the layout (width / height above the reference's): fit the height.
        const bool wider =
            static_cast<float>(width_) * reference.y > static_cast<float>(height_) * reference.x;
        canvas->matchWidthOrHeight = wider ? 1.0f : 0.0f;
    }
    if (flow) {
        flow->FitBoardCamera();
    }
}

}  // namespace ZoneControl::Scenes

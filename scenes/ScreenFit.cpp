/*
 * Fits the canvas scaling, the columns and the board camera to the screen's size. Apply does the
 * work: Awake runs it once, and Update runs it again when the size differs from the one Apply last
 * stored.
 */
#include "scenes/ScreenFit.h"

#include <algorithm>

#include "platform/Canvas.h"
#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "scenes/MatchFlow.h"

namespace ZoneControl::Scenes {

namespace {

constexpr float kColumnWidth = 1080.0f;
constexpr float kColumnHeight = 1920.0f;

}  // namespace

void ScreenFit::Awake() {
    Apply();
}

void ScreenFit::Update() {
    if (Platform::Screen::width() != width_ || Platform::Screen::height() != height_) {
        Apply();
    }
}

bool ScreenFit::Landscape() {
    return Platform::Screen::width() > Platform::Screen::height();
}

void ScreenFit::Apply() {
    width_ = Platform::Screen::width();
    height_ = Platform::Screen::height();
    if (canvas) {
        // Cross-multiplied, so a zero height needs no division. With a 1080 x 1920 reference, a
        // 1200 x 1920 screen gives 2304000 against 2073600 and counts as wider.
        const Platform::Vec2 reference = canvas->referenceResolution;
        // Wider than the layout (width / height above the reference's): fit the height.
        const bool wider =
            static_cast<float>(width_) * reference.y > static_cast<float>(height_) * reference.x;
        canvas->matchWidthOrHeight = wider ? 1.0f : 0.0f;
    }
    // The height check guards the division below.
    const bool landscape = Landscape() && height_ > 0;
    // A landscape canvas is the layout's height tall, so its width in layout units follows the
    // screen's shape.
    const float canvasWidth =
        landscape ? kColumnHeight * static_cast<float>(width_) / static_cast<float>(height_)
                  : kColumnWidth;
    // Half the canvas must hold a 1080 column. At 1100 x 1000 the canvas is 2112 wide, its half
    // 1056, and the scale about 0.98; at 1920 x 1080 the half is about 1707 and the scale stays 1.
    const float scale = landscape ? std::min(1.0f, canvasWidth * 0.5f / kColumnWidth) : 1.0f;
    for (Platform::GameObject* column : columns) {
        if (!column) {
            continue;
        }
        if (auto* rect = column->GetComponent<Platform::RectTransform>()) {
            // A quarter of the width from the centre is the middle of the right half.
            rect->anchoredPosition({landscape ? canvasWidth * 0.25f : 0.0f, 0.0f});
        }
        column->localScale = {scale, scale, 1.0f};
    }
    if (flow) {
        flow->FitBoardCamera();
    }
}

void ScreenFit::OnCloned(const Platform::CloneMap& map) {
    canvas = map.Remap(canvas);
    flow = map.Remap(flow);
    for (Platform::GameObject*& column : columns) {
        column = map.Remap(column);
    }
}

}  // namespace ZoneControl::Scenes

#include "scenes/BackgroundAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"
#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "scenes/InterfaceKit.h"

namespace ZoneControl::Scenes {

using Platform::Vec2;

namespace {

// Spreads the squares without any two starting in one place (two unrelated irrational steps,
// one across and one up); no random source is needed for a look that must only seem loose.
constexpr float kGolden = 0.6180340f;
constexpr float kSilver = 0.4142136f;
// The part of the area's height at its top over which a square fades out.
constexpr float kFadeFraction = 0.25f;
// A drift step every frame would keep an idle screen drawing at the full frame rate.
constexpr float kShortestStep = 1.0f / 30.0f;

float Fraction(float value) {
    return value - std::floor(value);
}

}  // namespace

Vec2 BackgroundAnimation::StartOf(std::size_t index) {
    const float i = static_cast<float>(index);
    return {Fraction(0.15f + i * kGolden), Fraction(0.1f + i * kSilver)};
}

float BackgroundAnimation::PaceOf(std::size_t index) {
    return 0.5f + 0.5f * Fraction(0.3f + static_cast<float>(index) * kGolden);
}

void BackgroundAnimation::Tint(Platform::Color color) {
    for (Platform::Image* square : squares) {
        if (square) {
            square->color = {color.r, color.g, color.b, square->color.a};
        }
    }
}

void BackgroundAnimation::OnEnable() {
    // Switching the object off stops its sequences; each switch on starts the drift again.
    StartSequence(Drift());
}

Platform::Sequence BackgroundAnimation::Drift() {
    double last = Platform::Time::time();
    for (;;) {
        // Steps fall on whole multiples of the step on the game clock, so other animations
        // stepped at the same rate (the tutorial's finger) change in the same frames.
        const double step = std::max(stepSeconds, kShortestStep);
        const double next = (std::floor(last / step + 1e-6) + 1.0) * step;
        co_await Platform::Wait::Seconds{static_cast<float>(next - last)};
        // The time that really passed: a step may come a frame late.
        const double now = Platform::Time::time();
        Advance(static_cast<float>(now - last));
        last = now;
    }
}

void BackgroundAnimation::Update() {
    // No clock here: a frame that only repeats the layout leaves the screen as it was.
    if (!besideTheBoard) {
        return;
    }
    if (auto* area = GetComponent<Platform::RectTransform>()) {
        const bool landscape = Platform::Screen::width() > Platform::Screen::height();
        area->anchorMin = {landscape ? 0.5f : 0.0f, 0.0f};
        area->anchorMax = {1.0f, landscape ? 1.0f : portraitTop};
    }
}

void BackgroundAnimation::Advance(float seconds) {
    auto* area = GetComponent<Platform::RectTransform>();
    if (!area) {
        return;
    }
    const Platform::Rect bounds = area->rect();
    if (bounds.height <= 0.0f) {
        return;
    }
    const Platform::Canvas* canvas = area->canvas();
    const float pixels = bounds.height * (canvas ? canvas->scaleFactor() : 1.0f);
    if (heights_.size() != squares.size()) {
        heights_.assign(squares.size(), 0.0f);
        for (std::size_t i = 0; i < squares.size(); ++i) {
            auto* rect = squares[i] ? squares[i]->GetComponent<Platform::RectTransform>() : nullptr;
            heights_[i] = rect ? rect->anchorMin.y : 0.0f;
        }
    }
    // Squares are placed by fractions of the area (their anchors), so they keep their spread
    // when the window changes shape.
    const float step = speed * seconds / bounds.height;
    for (std::size_t i = 0; i < squares.size(); ++i) {
        Platform::Image* square = squares[i];
        auto* rect = square ? square->GetComponent<Platform::RectTransform>() : nullptr;
        if (!rect) {
            continue;
        }
        const float margin = rect->sizeDelta.y * 0.5f / bounds.height;
        float& exact = heights_[i];
        exact += step * PaceOf(i);
        // Whole squares only: one reaching the top of the area starts again from below the
        // bottom, so none ever lies over what is next to the area (the board).
        if (exact + margin > 1.0f) {
            exact = -margin;
        }
        // Rounded down, so a shown square never rises past where it really is.
        const float shown = pixels >= 1.0f ? std::floor(exact * pixels) / pixels : exact;
        // Fading out over its last stretch, so it does not vanish with a jump.
        const float left = (1.0f - (shown + margin)) / kFadeFraction;
        square->color.a = alpha * std::clamp(left, 0.0f, 1.0f);
        rect->anchorMin = rect->anchorMax = {rect->anchorMin.x, shown};
    }
}

void BackgroundAnimation::OnCloned(const Platform::CloneMap& map) {
    for (Platform::Image*& square : squares) {
        square = map.Remap(square);
    }
}

namespace Builders {

BackgroundAnimation* MakeBackgroundAnimation(InterfaceKit& kit, Platform::GameObject* parent,
                                             int count) {
    Platform::GameObject* object = kit.Object("BackgroundAnimation", parent, Fill());
    object->SetSiblingIndex(0);
    auto* animation = object->AddComponent<BackgroundAnimation>();
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const Vec2 start = BackgroundAnimation::StartOf(index);
        const float side = 90.0f + 130.0f * BackgroundAnimation::PaceOf(index + 3);
        Box box{{start.x, start.y}, {start.x, start.y}, {0.0f, 0.0f}, {side, side}};
        Platform::GameObject* square = kit.Object("Square " + std::to_string(i + 1), object, box);
        Platform::Image* image = kit.Image(square, "", {1.0f, 1.0f, 1.0f, animation->alpha});
        image->raycastTarget = false;
        animation->squares.push_back(image);
    }
    return animation;
}

}  // namespace Builders
}  // namespace ZoneControl::Scenes

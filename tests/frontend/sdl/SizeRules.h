#pragma once

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "TextChecks.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Selectable.h"
#include "platform/Text.h"

namespace ZoneControl::Frontend::Sdl::Testing {

// A tap needs a target a finger can hit, and a text needs letters an eye can read, whatever the
// window's shape: both are measured against the window's shorter side, as on a phone 390 CSS px
// across: 44 px for a finger, 12 px for a letter.
inline constexpr float kSmallestControl = 44.0f / 390.0f;
inline constexpr float kSmallestText = 12.0f / 390.0f;

// The shown, enabled controls under `root` too small to hit at this window size, one line each.
inline std::vector<std::string> ControlSizeProblems(const Platform::GameObject& root, int width,
                                                    int height, float smallest = kSmallestControl) {
    const float shorter = static_cast<float>(std::min(width, height));
    std::vector<std::string> problems;
    const auto shown = [](const Platform::GameObject* object) {
        return object->activeInHierarchy() && Platform::CanvasGroup::EffectiveAlpha(object) > 0.0f;
    };
    for (const Platform::Selectable* control :
         root.GetComponentsInChildren<Platform::Selectable>()) {
        if (!control->enabled() || !shown(control->gameObject())) {
            continue;
        }
        const Platform::Rect box = control->GetComponent<Platform::RectTransform>()->ScreenRect();
        const float side = std::min(box.width, box.height);
        if (side < smallest * shorter) {
            std::ostringstream line;
            line << ObjectPath(control->gameObject()) << ": a control " << box.width << " x "
                 << box.height << " px, shorter side below " << smallest * shorter;
            problems.push_back(line.str());
        }
    }
    return problems;
}

// The shown texts under `root` too small to read at this window size, one line each.
inline std::vector<std::string> TextSizeProblems(const Platform::GameObject& root, int width,
                                                 int height, float smallest = kSmallestText) {
    const float shorter = static_cast<float>(std::min(width, height));
    std::vector<std::string> problems;
    for (const Platform::Text* text : root.GetComponentsInChildren<Platform::Text>()) {
        if (!TextShown(*text)) {
            continue;
        }
        const auto placement =
            text->rectTransform()->Resolve(Platform::RectTransform::Space::Screen);
        const long pixels =
            std::lround(static_cast<float>(text->fontSize) * std::fabs(placement.scale.y));
        if (static_cast<float>(pixels) < smallest * shorter) {
            std::ostringstream line;
            line << ObjectPath(text->gameObject()) << " \"" << text->text << "\": text " << pixels
                 << " px, below " << smallest * shorter;
            problems.push_back(line.str());
        }
    }
    return problems;
}

// Everything under `root` too small at this window size: controls, then texts.
inline std::vector<std::string> SizeProblems(const Platform::GameObject& root, int width,
                                             int height, float smallestControl = kSmallestControl,
                                             float smallestText = kSmallestText) {
    std::vector<std::string> problems = ControlSizeProblems(root, width, height, smallestControl);
    for (std::string& line : TextSizeProblems(root, width, height, smallestText)) {
        problems.push_back(std::move(line));
    }
    return problems;
}

}  // namespace ZoneControl::Frontend::Sdl::Testing

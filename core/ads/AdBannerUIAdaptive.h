#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace Platform {
class Canvas;
class VerticalLayoutGroup;
}  // namespace Platform

namespace Orvel::Core::AdsSystem {

// Leaves room for a banner below a vertical layout: the layout's bottom padding follows the
// banner's height, kept within `min` and `max`, plus `add`.
class AdBannerUIAdaptive : public Platform::Component {
public:
    int min = 100;
    int max = 200;
    int add = 10;
    Platform::VerticalLayoutGroup* verticalLayoutGroup = nullptr;

    // The banner now occupies `rect` (interface units).
    void Adapt(const Platform::Rect& rect);

    // The bottom padding for a banner `height` units high.
    int Padding(float height) const;

protected:
    void OnEnable() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    Platform::Canvas* canvas = nullptr;  // the enclosing canvas
};

}  // namespace Orvel::Core::AdsSystem

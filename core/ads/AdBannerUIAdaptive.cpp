#include "core/ads/AdBannerUIAdaptive.h"

#include <cmath>
#include <string>

#include "core/TextFormat.h"
#include "platform/Canvas.h"
#include "platform/CloneMap.h"
#include "platform/Log.h"
#include "platform/VerticalLayoutGroup.h"

namespace Orvel::Core::AdsSystem {

void AdBannerUIAdaptive::OnEnable() {
    if (!canvas) {
        canvas = GetComponentInParent<Platform::Canvas>();
    }
}

void AdBannerUIAdaptive::Adapt(const Platform::Rect& rect) {
    Platform::Log::Info(
        TextFormat::Format("    (x,y): ({0},{1}) - WxH: {2}x{3}",
                           {TextFormat::ToText(rect.x), TextFormat::ToText(rect.y),
                            TextFormat::ToText(rect.width), TextFormat::ToText(rect.height)}));
    if (verticalLayoutGroup) {
        verticalLayoutGroup->padding.bottom = Padding(rect.height);
    }
}

int AdBannerUIAdaptive::Padding(float height) const {
    // NOTE: clamped as a float before the conversion, so a huge or undefined height cannot
    // overflow; an undefined one takes `min`. With `min` above `max`, `min` wins below it
    // and `max` above.
    const float truncated = std::trunc(height);
    int clamped;
    if (!(truncated >= static_cast<float>(min))) {
        clamped = min;
    } else if (truncated > static_cast<float>(max)) {
        clamped = max;
    } else {
        clamped = static_cast<int>(truncated);
    }
    return clamped + add;
}

void AdBannerUIAdaptive::OnCloned(const Platform::CloneMap& map) {
    verticalLayoutGroup = map.Remap(verticalLayoutGroup);
    canvas = map.Remap(canvas);
}

}  // namespace Orvel::Core::AdsSystem

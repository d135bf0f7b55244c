#include "scenes/LandscapeSize.h"

#include "platform/CloneMap.h"
#include "platform/RectTransform.h"
#include "scenes/ScreenFit.h"

namespace ZoneControl::Scenes {

void LandscapeSize::Apply() {
    const bool wide = ScreenFit::Landscape();
    shape_ = wide ? 1 : 0;
    if (rect) {
        rect->sizeDelta = wide ? landscape : portrait;
    }
}

void LandscapeSize::Update() {
    if (shape_ != (ScreenFit::Landscape() ? 1 : 0)) {
        Apply();
    }
}

void LandscapeSize::OnCloned(const Platform::CloneMap& map) {
    rect = map.Remap(rect);
}

}  // namespace ZoneControl::Scenes

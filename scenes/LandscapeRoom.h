#pragma once

#include <vector>

#include "platform/Component.h"

namespace ZoneControl::Scenes {

class LandscapeFit;

// A landscape arrangement drawn for a wide screen, narrowed to the room beside the board on a
// nearly square one: the parts' places and widths shrink across, never their heights, so
// controls keep a finger's height and texts their size, taking more lines instead.
class LandscapeRoom : public Platform::Component {
public:
    LandscapeFit* fit = nullptr;
    // How far from the column's middle the arrangement reaches as drawn, in column units.
    float designedReach = 0.0f;

    // Narrows the arrangement to the current screen and lays it out.
    void Apply();

protected:
    void OnCloned(const Platform::CloneMap& map) override;

private:
    // The arrangement as drawn, taken before the first narrowing.
    std::vector<float> designedX_;
    std::vector<float> designedScaleX_;
};

}  // namespace ZoneControl::Scenes

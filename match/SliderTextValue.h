#pragma once

#include <string>

#include "match/SliderLabel.h"

namespace Orvel::Game::ZoneControl {

// A count slider with its label; optionally the maximum of another slider follows it, and
// the label can split the maximum into value:rest.
class SliderTextValue : public SliderLabel {
public:
    SliderTextValue() = default;
    SliderTextValue(const SliderTextValue& other) = default;

    Platform::Slider* changeMax = nullptr;  // optional
    bool useSplitValue = false;
    std::string splitFormat = "{0}:{1}";

    void ChangeValue(float value) override;

protected:
    void OnCloned(const Platform::CloneMap& map) override;
};

}  // namespace Orvel::Game::ZoneControl

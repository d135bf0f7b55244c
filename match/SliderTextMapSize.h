#pragma once

#include <string>

#include "match/SliderLabel.h"

namespace Orvel::MultiMap {
class MapManager;
}

namespace Orvel::Game::ZoneControl {

// The board-size slider: its value indexes the board's sizes, its label shows width:height.
class SliderTextMapSize : public SliderLabel {
public:
    SliderTextMapSize() = default;
    SliderTextMapSize(const SliderTextMapSize& other) = default;

    MultiMap::MapManager* map = nullptr;
    std::string format = "{0}:{1}";

    void ChangeValue(float value) override;

protected:
    // The slider's range is the board's list of sizes.
    void PrepareSlider() override;
    void OnCloned(const Platform::CloneMap& map) override;
};

}  // namespace Orvel::Game::ZoneControl

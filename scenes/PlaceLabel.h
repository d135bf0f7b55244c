#pragma once

#include <cstdint>
#include <optional>

#include "platform/Component.h"

namespace Platform {
class Button;
class Text;
}  // namespace Platform

namespace Orvel::MultiMap {
class MapManager;
}

namespace ZoneControl::Scenes {

// The Place button's label: the cells the rectangle would gain where it lies ("Place +2")
// while it may be placed there, so a tiny gain is seen before the turn is spent on it; the
// plain label otherwise.
class PlaceLabel : public Platform::Component {
public:
    Orvel::MultiMap::MapManager* map = nullptr;
    Platform::Button* button = nullptr;
    Platform::Text* label = nullptr;

    // Writes the label now when what it says has changed.
    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }
    void OnCloned(const Platform::CloneMap& map) override;

private:
    // What the label was last written from: looking the text up is left for when it changes.
    struct Shown {
        std::optional<int> gain;
        std::int32_t language = -1;

        bool operator==(const Shown&) const = default;
    };
    std::optional<Shown> shown_;
};

}  // namespace ZoneControl::Scenes

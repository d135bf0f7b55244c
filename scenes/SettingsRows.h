#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "scenes/LandscapeFit.h"

namespace Platform {
class RectTransform;
}  // namespace Platform

namespace ZoneControl::Scenes {

// The settings' rows, laid out for the rows shown and the screen's shape. On a portrait screen
// they stand one under another beneath the title, closer together when more must fit the
// screen's height; on a landscape one in two columns, grown to be tapped and read there. A row
// only some frontends offer comes and goes with the offer, the rows after it closing up.
class SettingsRows : public Platform::Component {
public:
    // A landscape row grows less in width than in height, for two columns to fit side by side.
    static constexpr Platform::Vec2 kGrowth{1.6f, kLandscapeGrowth};

    // A row's column on a landscape screen.
    enum class Column { Left, Right };

    struct Row {
        // The row's parts, placed across as in the portrait layout.
        std::vector<Platform::RectTransform*> parts;
        Column column = Column::Left;
        // Whether the row is shown; null for always.
        std::function<bool()> offered;
    };

    LandscapeFit* fit = nullptr;
    Platform::RectTransform* title = nullptr;

    // Adds `row` under the rows added before it (and before it in its column).
    void Add(Row row);
    // Shows the offered rows and lays them out for the screen's current size.
    void Apply();

protected:
    void OnEnable() override { Apply(); }
    void Update() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    struct Placed {
        Row row;
        std::size_t firstPlace = 0;  // its first part among the fit's places
    };
    std::vector<Placed> rows_;
    std::vector<bool> shown_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace ZoneControl::Scenes

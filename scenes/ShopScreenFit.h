#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace Platform {
class RectTransform;
}

namespace ZoneControl::Scenes {

// The shop's parts in one column on a portrait screen. On a landscape one, where that column
// scaled to the screen's height would leave its buttons too small to tap and its words too
// small to read, every part grows as a whole and the parts stand in two columns side by side:
// the balance and the offers on the left, the items on the right.
class ShopScreenFit : public Platform::Component {
public:
    enum class Column { Left, Right };
    struct Place {
        Platform::RectTransform* rect = nullptr;
        Platform::Vec2 portrait;
        Column column = Column::Left;
        // Height in its landscape column, in portrait units (grown with the part).
        float landscapeY = 0.0f;
    };

    // How much a part grows at most; a landscape screen too narrow for two columns that wide
    // grows them less.
    float landscapeScale = 1.78f;
    // The width of the portrait column, in canvas units.
    float columnWidth = 940.0f;
    std::vector<Place> places;

    // Lays the parts out for the screen's current shape.
    void Apply();

protected:
    void OnEnable() override;
    void Update() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    float CanvasWidth() const;

    int shape_ = -1;  // 0 portrait, 1 landscape, -1 not laid out yet
    float width_ = 0.0f;
};

}  // namespace ZoneControl::Scenes

#pragma once

#include <vector>

#include "platform/Component.h"

namespace Platform {
class RectTransform;
}  // namespace Platform

namespace ZoneControl::Scenes {

class LandscapeFit;

// An upright screen taller than the reference layout (a 9:20 phone) would leave bands of
// nothing above and below it: there the parts at the layout's top move up into the band above
// and those at its foot down into the band below, by the same amount, so what lies between
// (the board) keeps its place. Sits on the object of the `fit` that places the parts, after
// it, so it applies after the fit whenever both apply.
class TallColumn : public Platform::Component {
public:
    LandscapeFit* fit = nullptr;

    // `rect`, one of the fit's parts, moves up (`up`) or down on a tall screen.
    void Add(Platform::RectTransform* rect, bool up);
    // Lays the parts out for the screen's current shape, from where the fit puts them.
    void Apply();
    // How far the parts move on the current screen, in layout units; 0 unless it is upright
    // and taller than the layout.
    static float Reach();

protected:
    void OnEnable() override;
    void Update() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    struct Part {
        Platform::RectTransform* rect = nullptr;
        bool up = false;
    };
    std::vector<Part> parts_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace ZoneControl::Scenes

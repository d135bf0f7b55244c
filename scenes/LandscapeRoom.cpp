#include "scenes/LandscapeRoom.h"

#include <algorithm>

#include "platform/CloneMap.h"
#include "platform/Screen.h"
#include "scenes/LandscapeFit.h"

namespace ZoneControl::Scenes {

namespace {

constexpr float kColumnWidth = 1080.0f;
constexpr float kColumnHeight = 1920.0f;

// How far from its middle the column may reach on a landscape screen, in column units: it
// stands in the middle of the right half; the canvas is the layout's height tall, and the
// column shrinks only when the half is narrower than the column.
float Reach() {
    const float width = static_cast<float>(Platform::Screen::width());
    const float height = static_cast<float>(Platform::Screen::height());
    if (height <= 0.0f) {
        return kColumnWidth * 0.5f;
    }
    const float half = kColumnHeight * width / height * 0.5f;
    return std::max(half, kColumnWidth) * 0.5f;
}

}  // namespace

void LandscapeRoom::Apply() {
    if (!fit) {
        return;
    }
    if (designedX_.size() != fit->places.size()) {
        designedX_.clear();
        designedScaleX_.clear();
        for (const LandscapeFit::Place& place : fit->places) {
            designedX_.push_back(place.landscape.x);
            designedScaleX_.push_back(place.landscapeScale.x);
        }
    }
    const float room = designedReach > 0.0f ? std::min(1.0f, Reach() / designedReach) : 1.0f;
    for (std::size_t i = 0; i < fit->places.size(); ++i) {
        fit->places[i].landscape.x = designedX_[i] * room;
        fit->places[i].landscapeScale.x = designedScaleX_[i] * room;
    }
    fit->Apply();
}

void LandscapeRoom::OnCloned(const Platform::CloneMap& map) {
    fit = map.Remap(fit);
}

}  // namespace ZoneControl::Scenes

#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Sequence.h"

namespace Platform {
class GameObject;
class Image;
}  // namespace Platform

namespace ZoneControl::Scenes {

// A quiet background: a few faint squares drifting slowly upwards behind a screen's panels,
// fading out at the top of their area and coming back in at the bottom. The squares take the
// theme's colour (`Tint`); the background-animation setting switches the whole object off.
// Game time moves them, so a pause stops them too. They move in whole screen pixels a few
// times a second rather than every frame: the look is the same, and between two steps the
// screen has nothing to redraw, so an idle window can sleep.
class BackgroundAnimation : public Platform::Component {
public:
    // Canvas units per second; each square goes at its own fraction of it.
    float speed = 40.0f;
    // How strongly the squares show over the screen.
    float alpha = 0.07f;
    // Off: the squares use the whole object. On: in a portrait window only its lowest
    // `portraitTop` (under the board), in a landscape one its right half (beside the board).
    bool besideTheBoard = false;
    float portraitTop = 0.28f;
    // Game seconds between two steps of the drift.
    float stepSeconds = 0.125f;
    std::vector<Platform::Image*> squares;

    // Colours every square; its own alpha stays.
    void Tint(Platform::Color color);

    // The fixed starting places and speeds, as fractions of the area.
    static Platform::Vec2 StartOf(std::size_t index);
    static float PaceOf(std::size_t index);

    // Moves every square on by `seconds` of drift.
    void Advance(float seconds);

protected:
    void OnEnable() override;
    void Update() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    Platform::Sequence Drift();
    // Where each square really is, as a fraction of the area's height; what is shown is this
    // rounded to a whole pixel.
    std::vector<float> heights_;
};

namespace Builders {

class InterfaceKit;

// `count` squares on a new object filling `parent`, placed first so the screen's panels cover
// them.
BackgroundAnimation* MakeBackgroundAnimation(InterfaceKit& kit, Platform::GameObject* parent,
                                             int count);

}  // namespace Builders
}  // namespace ZoneControl::Scenes

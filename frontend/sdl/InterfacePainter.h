#pragma once

#include "platform/Math.h"

struct SDL_Texture;

namespace Platform {
class Dropdown;
class GameObject;
class Image;
class Scene;
class Selectable;
class Slider;
class Text;
class Toggle;
}  // namespace Platform

namespace ZoneControl::Frontend::Sdl {

class PaintContext;

// Draws the interface canvases over the world, in their drawing order, and the elements of
// each in hierarchy order (an object before its children, earlier siblings first): images
// (sprite or colour, filled images partly), texts, and the controls that have no graphics of
// their own: sliders (track, fill, handle), toggles (a check box) and drop-downs (an arrow).
// The graphics on a control's object show its state: darker while pressed, greyed and faded
// while it cannot be used.
class InterfacePainter {
public:
    explicit InterfacePainter(PaintContext& context) : context_(context) {}

    void Paint(const Platform::Scene& scene);

    // The tint of a control's graphics in its present state.
    static Platform::Color StateTint(const Platform::Selectable* control);

private:
    void PaintObject(const Platform::GameObject& object);
    void PaintImage(const Platform::Image& image, Platform::Color tint);
    void PaintText(const Platform::Text& text, Platform::Color tint);
    void PaintSlider(const Platform::Slider& slider);
    void PaintToggle(const Platform::Toggle& toggle);
    void PaintDropdown(const Platform::Dropdown& dropdown, bool hasGraphic);
    void PaintRadial(const Platform::Image& image, const Platform::Rect& rect, SDL_Texture* texture,
                     Platform::Color color);

    PaintContext& context_;
};

}  // namespace ZoneControl::Frontend::Sdl

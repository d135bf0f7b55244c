/*
 * Walks the canvas trees of a scene and turns each visible component into fills, textures, fans
 * and text on the shared PaintContext. Paint takes the root canvases in order, and PaintObject
 * recurses from each, first finding the object's control and its tint, then painting its
 * components, then its children. Images and texts are multiplied by that tint, while sliders,
 * toggles and drop-downs work out their own fading from the canvas group and their interactable
 * state. Geometry is in screen units with y upwards, so code that addresses texture rows has to
 * flip it. Nothing is kept between calls apart from what the context holds, including its counters
 * of images and controls.
 */
#include "frontend/sdl/InterfacePainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "frontend/sdl/DrawHelpers.h"
#include "frontend/sdl/PaintContext.h"
#include "frontend/sdl/TextureCache.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Dropdown.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Selectable.h"
#include "platform/Slider.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/Toggle.h"

namespace ZoneControl::Frontend::Sdl {

using Platform::Color;
using Platform::Rect;
using Platform::Vec2;

namespace {

constexpr float kPi = 3.14159265f;

// The looks of the controls drawn without sprites.
constexpr Color kAccent{0.20f, 0.55f, 0.95f, 1.0f};
constexpr Color kInk{0.20f, 0.22f, 0.26f, 1.0f};
constexpr Color kPaper{1.0f, 1.0f, 1.0f, 1.0f};
// Replaces the fill of a slider and the mark of a toggle while the control cannot be used.
constexpr Color kMuted{0.62f, 0.64f, 0.68f, 1.0f};

// Multiplies instead of replacing, so a colour that is already translucent stays so in proportion.
Color WithAlpha(Color color, float alpha) {
    color.a *= alpha;
    return color;
}

// Where a ray from `center` at `degrees` leaves the rectangle.
Vec2 RayToEdge(Vec2 center, float degrees, const Rect& rect) {
    // Takes the nearer of the vertical and the horizontal side the ray is heading for. From (0, 0)
    // at 45 degrees in a rectangle 100 wide and 50 high, the right side is about 141.4 away and
    // the top 70.7, so the ray leaves at (50, 50).
    const float radians = degrees * kPi / 180.0f;
    const float dx = std::cos(radians);
    const float dy = std::sin(radians);
    float t = 1e30f;
    // A ray almost parallel to an axis never usefully meets the sides across it; the small
    // threshold keeps rounding in cos and sin from producing a wild division.
    if (dx > 1e-6f) {
        t = std::min(t, (rect.x + rect.width - center.x) / dx);
    } else if (dx < -1e-6f) {
        t = std::min(t, (rect.x - center.x) / dx);
    }
    if (dy > 1e-6f) {
        t = std::min(t, (rect.y + rect.height - center.y) / dy);
    } else if (dy < -1e-6f) {
        t = std::min(t, (rect.y - center.y) / dy);
    }
    // With the centre on an edge, rounding could put the hit slightly behind it; the point then
    // stays at the centre.
    t = std::max(t, 0.0f);
    return {center.x + dx * t, center.y + dy * t};
}

float Wrap360(float degrees) {
    // fmod keeps the sign of its argument, so -90 stays -90 here and becomes 270 below.
    float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

Rect FitAspect(const Rect& rect, float aspect) {
    if (aspect <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) {
        return rect;
    }
    // The rectangle is too wide for the picture, so the height stays and the width shrinks around
    // the middle: 200 by 100 with aspect 1 gives 100 by 100, moved 50 to the right. Otherwise the
    // width stays and the height shrinks.
    if (rect.width / rect.height > aspect) {
        const float width = rect.height * aspect;
        return {rect.x + (rect.width - width) * 0.5f, rect.y, width, rect.height};
    }
    const float height = rect.width / aspect;
    return {rect.x, rect.y + (rect.height - height) * 0.5f, rect.width, height};
}

}  // namespace

// The first state that applies wins: unusable, then pressed, then highlighted. White leaves a
// colour unchanged when multiplied, so it serves both for no control and for a control at rest.
Color InterfacePainter::StateTint(const Platform::Selectable* control) {
    if (!control) {
        return Color::White();
    }
    if (!control->IsInteractable()) {
        return {0.62f, 0.62f, 0.62f, 0.55f};
    }
    if (control->pressed()) {
        return {0.75f, 0.75f, 0.75f, 1.0f};
    }
    if (control->highlighted()) {
        return {0.95f, 0.95f, 0.95f, 1.0f};
    }
    return Color::White();
}

void InterfacePainter::Paint(const Platform::Scene& scene) {
    for (const Platform::Canvas* canvas : Platform::Canvas::RootCanvasesInDrawOrder(scene)) {
        if (canvas->gameObject()) {
            PaintObject(*canvas->gameObject());
        }
    }
}

void InterfacePainter::PaintObject(const Platform::GameObject& object) {
    if (!object.activeInHierarchy() || object.destroying()) {
        return;
    }
    const Platform::Selectable* control = nullptr;
    bool hasGraphic = false;
    // This pass completes before anything is painted, because the control may come after the
    // graphic it tints in the component list, and a disabled canvas must stop the object before
    // its first stroke.
    for (const auto& component : object.components()) {
        if (component->destroying()) {
            continue;
        }
        // A disabled canvas hides its whole tree.
        if (auto* canvas = dynamic_cast<const Platform::Canvas*>(component.get());
            canvas && !canvas->enabled()) {
            // Returning here also skips the children, which are painted at the end of this method.
            return;
        }
        // The first Selectable found decides the tint; further ones on the same object do not.
        if (!control) {
            control = dynamic_cast<const Platform::Selectable*>(component.get());
        }
        // A disabled graphic counts as well, since this pass leaves out only components being
        // destroyed.
        if (dynamic_cast<const Platform::Graphic*>(component.get())) {
            hasGraphic = true;
        }
    }
    // A control that is switched off does not show its state.
    const Color tint = control && control->enabled() ? StateTint(control) : Color::White();
    for (const auto& component : object.components()) {
        if (component->destroying() || !component->enabled()) {
            continue;
        }
        const Platform::Component* item = component.get();
        // The control painters get no tint, as they read the control's state themselves.
        if (auto* image = dynamic_cast<const Platform::Image*>(item)) {
            PaintImage(*image, tint);
        } else if (auto* text = dynamic_cast<const Platform::Text*>(item)) {
            PaintText(*text, tint);
        } else if (auto* slider = dynamic_cast<const Platform::Slider*>(item)) {
            PaintSlider(*slider);
        } else if (auto* toggle = dynamic_cast<const Platform::Toggle*>(item)) {
            PaintToggle(*toggle);
        } else if (auto* dropdown = dynamic_cast<const Platform::Dropdown*>(item)) {
            PaintDropdown(*dropdown, hasGraphic);
        }
    }
    // Children come last so that they cover their parent. The tint is not handed down: a child
    // starts with its own control, or with white.
    for (const Platform::GameObject* child : object.children()) {
        PaintObject(*child);
    }
}

void InterfacePainter::PaintImage(const Platform::Image& image, Color tint) {
    const Platform::RectTransform* area = image.rectTransform();
    if (!area) {
        return;
    }
    const Color color = Multiply(image.DrawColor(), tint);
    if (color.a <= 0.0f) {
        return;  // invisible hit areas and blockers
    }
    Rect rect = area->ScreenRect();
    SDL_Texture* texture = context_.textures().Get(image.sprite);
    int textureWidth = 0;
    int textureHeight = 0;
    if (texture) {
        SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
        // Done before the fill is worked out, so a partly filled image is cut from the fitted
        // rectangle and not from the full one. Without a texture there is no aspect to keep.
        if (image.preserveAspect && textureHeight > 0) {
            rect = FitAspect(rect, static_cast<float>(textureWidth) / textureHeight);
        }
    }
    ++context_.stats().images;
    // A radial fill is not a rectangle in general, so it is drawn as a fan; the other types can be
    // described by FilledRect.
    if (image.type == Platform::Image::Type::Filled &&
        (image.fillMethod == Platform::Image::FillMethod::Radial90 ||
         image.fillMethod == Platform::Image::FillMethod::Radial180 ||
         image.fillMethod == Platform::Image::FillMethod::Radial360)) {
        PaintRadial(image, rect, texture, color);
        return;
    }
    const Rect filled = image.FilledRect(rect);
    if (!texture) {
        // An image without a texture is a plain block of its colour.
        context_.FillRect(filled, color);
        return;
    }
    // The part of the picture under the filled part of the rectangle (texture rows go down).
    SDL_Rect source{0, 0, textureWidth, textureHeight};
    // The filled edges become fractions of the whole rectangle, then texels. With the lower half
    // filled and a texture 64 rows high, bottom is 0 and top 0.5, giving rows 32 to 64, the lower
    // half of the picture. An empty rectangle would divide by zero, hence the check.
    if (rect.width > 0.0f && rect.height > 0.0f) {
        const float left = (filled.x - rect.x) / rect.width;
        const float right = (filled.x + filled.width - rect.x) / rect.width;
        const float bottom = (filled.y - rect.y) / rect.height;
        const float top = (filled.y + filled.height - rect.y) / rect.height;
        const int x0 = static_cast<int>(std::lround(left * textureWidth));
        const int x1 = static_cast<int>(std::lround(right * textureWidth));
        const int y0 = static_cast<int>(std::lround((1.0f - top) * textureHeight));
        const int y1 = static_cast<int>(std::lround((1.0f - bottom) * textureHeight));
        source = {x0, y0, x1 - x0, y1 - y0};
    }
    // A very thin fill can round to no texels at all: 0.5% of a 64-texel width is 0.32, which
    // rounds to 0, and nothing is drawn.
    if (source.w <= 0 || source.h <= 0) {
        return;
    }
    context_.DrawTexture(texture, &source, context_.ToPixels(filled), color);
}

void InterfacePainter::PaintRadial(const Platform::Image& image, const Rect& rect,
                                   SDL_Texture* texture, Color color) {
    using Method = Platform::Image::FillMethod;
    const float amount = image.fillAmount();
    if (amount <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) {
        return;
    }
    // Used as an index into the four-entry tables below, so the fill origin has to be 0 to 3, in
    // the order each table lists.
    const int origin = static_cast<int>(image.fillOrigin);
    const bool clockwise = image.fillClockwise;
    Vec2 center;
    float start = 0.0f;  // degrees, counter-clockwise from the +x axis
    float sweep = 0.0f;
    const float left = rect.x;
    const float right = rect.x + rect.width;
    const float bottom = rect.y;
    const float top = rect.y + rect.height;
    if (image.fillMethod == Method::Radial90) {
        // Corners: lower-left, upper-left, upper-right, lower-right; the sweep covers the
        // quarter turn that looks into the rectangle.
        const Vec2 corners[] = {{left, bottom}, {left, top}, {right, top}, {right, bottom}};
        // The direction that halves the quarter turn at each corner. For the lower-left corner
        // this is 45: a clockwise fill starts at 90, straight up, and turns towards 0; a
        // counter-clockwise one starts at 0 and turns towards 90.
        const float inward[] = {45.0f, -45.0f, -135.0f, 135.0f};
        center = corners[origin];
        start = inward[origin] + (clockwise ? 45.0f : -45.0f);
        sweep = 90.0f * amount;
    } else if (image.fillMethod == Method::Radial180) {
        // Edges: bottom, left, top, right; the half turn looks into the rectangle.
        const float midX = (left + right) * 0.5f;
        const float midY = (bottom + top) * 0.5f;
        const Vec2 edges[] = {{midX, bottom}, {left, midY}, {midX, top}, {right, midY}};
        // The direction straight into the rectangle from each edge. From the bottom a clockwise
        // fill starts at 180, pointing left, and passes through 90 on its way to 0.
        const float inward[] = {90.0f, 0.0f, -90.0f, 180.0f};
        center = edges[origin];
        start = inward[origin] + (clockwise ? 90.0f : -90.0f);
        sweep = 180.0f * amount;
    } else {
        // Starting edges: bottom, right, top, left.
        const float starts[] = {-90.0f, 0.0f, 90.0f, 180.0f};
        center = {(left + right) * 0.5f, (bottom + top) * 0.5f};
        start = starts[origin];
        sweep = 360.0f * amount;
    }
    // Offsets below are positive in the direction of the fill; this sign turns them back into
    // counter-clockwise angles.
    const float direction = clockwise ? -1.0f : 1.0f;
    // The fan's outline: the start ray, every corner inside the sweep, the end ray.
    std::vector<float> offsets{0.0f, sweep};
    const Vec2 corners[] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    for (const Vec2& corner : corners) {
        const float dx = corner.x - center.x;
        const float dy = corner.y - center.y;
        // For a quarter fill the centre is itself a corner, and a point has no direction from
        // itself.
        if (std::fabs(dx) < 1e-4f && std::fabs(dy) < 1e-4f) {
            continue;
        }
        const float angle = std::atan2(dy, dx) * 180.0f / kPi;
        // How far the fill turns before it reaches this corner. In a square filled clockwise from
        // the lower left, start is 90 and the upper-right corner lies at 45, so the offset is (45
        // - 90) * -1 = 45, inside a full sweep of 90.
        const float offset = Wrap360((angle - start) * direction);
        // Without these points the outline would run straight from one side to the next and cut
        // the corner off. Corners exactly on the start or end ray are left out, as those rays
        // already reach them.
        if (offset > 0.0f && offset < sweep) {
            offsets.push_back(offset);
        }
    }
    // The outline has to go round in order of angle, and the corners were added after both ends.
    std::sort(offsets.begin(), offsets.end());
    std::vector<Vec2> points{center};
    for (float offset : offsets) {
        points.push_back(RayToEdge(center, start + direction * offset, rect));
    }
    std::vector<SDL_FPoint> uv;
    uv.reserve(points.size());
    for (const Vec2& point : points) {
        // Texture coordinates run from 0 to 1 with v downwards, so the height fraction is flipped.
        // The whole picture stays in place and the fan uncovers part of it.
        uv.push_back({(point.x - rect.x) / rect.width, 1.0f - (point.y - rect.y) / rect.height});
    }
    context_.FillFan(texture, points, uv, color);
}

void InterfacePainter::PaintText(const Platform::Text& text, Color tint) {
    const Platform::RectTransform* area = text.rectTransform();
    if (!area || text.text.empty()) {
        return;
    }
    const auto placement = area->Resolve(Platform::RectTransform::Space::Screen);
    // Letters are sized by the vertical scale alone, and its sign is dropped so that a mirrored
    // element still gets a positive size. Font size 24 at scale 1.5 gives 36 pixels.
    const float scale = std::fabs(placement.scale.y);
    const int pixelSize = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale));
    context_.DrawText(text.text, pixelSize, text.bold, true, placement.MappedRect(), text.alignment,
                      Multiply(text.DrawColor(), tint));
}

void InterfacePainter::PaintSlider(const Platform::Slider& slider) {
    const Platform::RectTransform* area = slider.GetComponent<Platform::RectTransform>();
    if (!area) {
        return;
    }
    using Direction = Platform::Slider::Direction;
    const Rect rect = area->ScreenRect();
    const bool horizontal =
        slider.direction == Direction::LeftToRight || slider.direction == Direction::RightToLeft;
    const bool reversed =
        slider.direction == Direction::RightToLeft || slider.direction == Direction::TopToBottom;
    const float alpha = Platform::CanvasGroup::EffectiveAlpha(slider.gameObject()) *
                        (slider.IsInteractable() ? 1.0f : 0.55f);
    const float value = slider.normalizedValue();
    const float along = horizontal ? rect.width : rect.height;
    const float across = horizontal ? rect.height : rect.width;
    // Both sizes come from the short side, with a minimum of 2 so that a very thin slider can
    // still be seen.
    const float radius = std::max(2.0f, across * 0.45f);
    const float thickness = std::max(2.0f, across * 0.3f);
    // The handle travels between the ends without leaving the rectangle.
    const float travel = std::max(0.0f, along - 2.0f * radius);
    // In a horizontal slider 200 by 20 the radius is 9 and the travel 182, so value 0.25 puts the
    // handle at 9 + 45.5 = 54.5, or at 145.5 when reversed.
    const float position = radius + travel * (reversed ? 1.0f - value : value);
    Rect track;
    Rect fill;
    Vec2 handle;
    if (horizontal) {
        const float y = rect.y + (rect.height - thickness) * 0.5f;
        track = {rect.x, y, rect.width, thickness};
        // The fill reaches from the end where the value is zero to the handle's centre, so a
        // reversed slider is filled from the far end.
        fill = reversed ? Rect{rect.x + position, y, rect.width - position, thickness}
                        : Rect{rect.x, y, position, thickness};
        handle = {rect.x + position, rect.y + rect.height * 0.5f};
    } else {
        const float x = rect.x + (rect.width - thickness) * 0.5f;
        track = {x, rect.y, thickness, rect.height};
        fill = reversed ? Rect{x, rect.y + position, thickness, rect.height - position}
                        : Rect{x, rect.y, thickness, position};
        handle = {rect.x + rect.width * 0.5f, rect.y + position};
    }
    ++context_.stats().controls;
    const Platform::Slider::Colors& colors = slider.colors;
    context_.FillRect(track, WithAlpha(colors.track, alpha));
    context_.FillRect(fill, WithAlpha(slider.IsInteractable() ? colors.fill : kMuted, alpha));
    // The smaller second circle leaves a rim of the handle colour, a fifth of the radius wide. The
    // order matters: track, fill, handle, knob, each over the last.
    context_.FillCircle(handle, radius, WithAlpha(colors.handle, alpha));
    context_.FillCircle(handle, radius * 0.8f,
                        WithAlpha(slider.pressed() ? colors.track : colors.knob, alpha));
}

void InterfacePainter::PaintToggle(const Platform::Toggle& toggle) {
    const Platform::RectTransform* area = toggle.GetComponent<Platform::RectTransform>();
    if (!area) {
        return;
    }
    const Rect rect = area->ScreenRect();
    const float alpha = Platform::CanvasGroup::EffectiveAlpha(toggle.gameObject()) *
                        (toggle.IsInteractable() ? 1.0f : 0.55f);
    // A square box at the left of the rectangle; the label is the scene's own text.
    const float side = std::min(rect.width, rect.height);
    const Rect box{rect.x, rect.y + (rect.height - side) * 0.5f, side, side};
    const float border = std::max(1.0f, side * 0.08f);
    ++context_.stats().controls;
    context_.FillRect(box, WithAlpha(kPaper, alpha));
    context_.OutlineRect(box, border, WithAlpha(kInk, alpha));
    if (toggle.isOn()) {
        const Color mark = WithAlpha(toggle.IsInteractable() ? kAccent : kMuted, alpha);
        const float thickness = std::max(2.0f, side * 0.14f);
        // Two strokes form the tick: down from the left to a low point, then up to the right, with
        // y upwards. In a box of side 50 the points are (11, 26), (21, 14) and (40, 37) from its
        // lower-left corner.
        const Vec2 a{box.x + side * 0.22f, box.y + side * 0.52f};
        const Vec2 b{box.x + side * 0.42f, box.y + side * 0.28f};
        const Vec2 c{box.x + side * 0.80f, box.y + side * 0.74f};
        context_.Line(a, b, thickness, mark);
        context_.Line(b, c, thickness, mark);
    }
}

void InterfacePainter::PaintDropdown(const Platform::Dropdown& dropdown, bool hasGraphic) {
    const Platform::RectTransform* area = dropdown.GetComponent<Platform::RectTransform>();
    if (!area) {
        return;
    }
    const Rect rect = area->ScreenRect();
    const float alpha = Platform::CanvasGroup::EffectiveAlpha(dropdown.gameObject()) *
                        (dropdown.IsInteractable() ? 1.0f : 0.55f);
    ++context_.stats().controls;
    // An object with an image or text of its own already has its looks, so just the arrow is added
    // on top.
    if (!hasGraphic) {
        context_.FillRect(rect, WithAlpha(kPaper, alpha));
        context_.OutlineRect(rect, std::max(1.0f, rect.height * 0.04f), WithAlpha(kInk, alpha));
    }
    // The arrow at the right end: down while closed, up while the list is open.
    const float size = rect.height * 0.3f;
    const float cx = rect.x + rect.width - rect.height * 0.5f;
    const float cy = rect.y + rect.height * 0.5f;
    const float half = size * 0.5f;
    // With y upwards, -1 puts the tip below the base. In a rectangle 40 high the arrow is 24 wide
    // and 12 high, centred 20 from the right end.
    const float sign = dropdown.IsExpanded() ? 1.0f : -1.0f;
    context_.FillPolygon(
        {{cx - size, cy - sign * half}, {cx + size, cy - sign * half}, {cx, cy + sign * half}},
        WithAlpha(kInk, alpha));
}

}  // namespace ZoneControl::Frontend::Sdl

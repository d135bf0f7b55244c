#pragma once

#include <map>
#include <string>

#include "platform/Math.h"
#include "platform/TextAnchor.h"

namespace Platform {
class Button;
class Canvas;
class GameObject;
class Image;
class Scene;
class Slider;
class Text;
struct Sprite;
}  // namespace Platform

namespace ZoneControl::Scenes::Builders {

// The keyed sound a button press plays unless told otherwise.
inline constexpr const char* kClickSound = "Click";

// The shorter side of a control a finger hits, in canvas units of the reference layout: 44 CSS
// px on a phone 390 CSS px across, whose width shows the layout's 1080 units (122 of them), with
// a little to spare.
inline constexpr float kTapSide = 124.0f;

// Sprites are only looked up for a scene that is drawn.
struct SpriteSource {
    bool load = false;
    const Platform::Sprite* Get(const std::string& path) const;
};

// Rectangles in canvas units of the 1080 x 1920 reference layout.
struct Box {
    Platform::Vec2 anchorMin{0.5f, 0.5f};
    Platform::Vec2 anchorMax{0.5f, 0.5f};
    Platform::Vec2 position;
    Platform::Vec2 size{100.0f, 100.0f};
};

// Centred on the parent's middle.
Box At(float x, float y, float width, float height);
// The parent's whole rectangle.
Box Fill();

// Scales `canvas` from the reference layout with the screen's width and height alike.
void FitToReferenceLayout(Platform::Canvas& canvas);

// What a theme does with a picture of the interface; pictures with no role keep their colour.
enum class ThemeRole { Panel, Button, Backdrop };

// Makes the interface's objects and widgets, and remembers which pictures a theme colours.
class InterfaceKit {
public:
    InterfaceKit(Platform::Scene& scene, const SpriteSource& sprites)
        : scene_(scene), sprites_(sprites) {}

    Platform::GameObject* Object(const std::string& name, Platform::GameObject* parent,
                                 const Box& box);
    Platform::Image* Image(Platform::GameObject* object, const std::string& sprite,
                           Platform::Color color);
    Platform::Text* Text(Platform::GameObject* parent, const std::string& name, const Box& box,
                         const std::string& key, int fontSize,
                         Platform::TextAnchor alignment = Platform::TextAnchor::MiddleCenter);
    // A press plays the keyed `sound`; null for none.
    Platform::Button* Button(Platform::GameObject* parent, const std::string& name, const Box& box,
                             const std::string& key, int fontSize = 40,
                             const char* sound = kClickSound);
    Platform::Slider* Slider(Platform::GameObject* parent, const std::string& name, const Box& box,
                             float min, float max);
    // A full-screen panel with a plain background.
    Platform::GameObject* Screen(const std::string& name, Platform::GameObject* parent,
                                 Platform::Color background);

    void Mark(const Platform::Image* image, ThemeRole role) { roles_[image] = role; }
    const ThemeRole* RoleOf(const Platform::Image* image) const;

    Platform::Scene& scene() { return scene_; }
    const SpriteSource& sprites() const { return sprites_; }

private:
    Platform::Scene& scene_;
    const SpriteSource& sprites_;
    std::map<const Platform::Image*, ThemeRole> roles_;
};

}  // namespace ZoneControl::Scenes::Builders

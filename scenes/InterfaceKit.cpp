/*
 * Builds the basic interface objects that screens are assembled from: every widget starts as a
 * scene object with a RectTransform placed by a Box, and components are added on top. Pictures get
 * their sprites through the shared SpriteSource, so a scene that is not drawn gets the same
 * objects with null sprites. Buttons and screen backgrounds also enter the role map, which RoleOf
 * reads back by image address.
 */
#include "scenes/InterfaceKit.h"

#include "core/localization/LocalizedText.h"
#include "core/sound/MySound.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Slider.h"
#include "platform/Text.h"

namespace ZoneControl::Scenes::Builders {

using Platform::Color;
using Platform::GameObject;

const Platform::Sprite* SpriteSource::Get(const std::string& path) const {
    return load ? Platform::Resources::LoadSprite("Sprites/" + path) : nullptr;
}

Box At(float x, float y, float width, float height) {
    return Box{{0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {width, height}};
}

Box Fill() {
    return Box{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
}

void FitToReferenceLayout(Platform::Canvas& canvas) {
    canvas.uiScaleMode = Platform::Canvas::ScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = {1080.0f, 1920.0f};
    canvas.matchWidthOrHeight = 0.5f;
}

// Where the anchors coincide, as in At, the box size is the object's own size; where they span the
// parent, as in Fill, it is added to the parent's, so zero fills it exactly.
GameObject* InterfaceKit::Object(const std::string& name, GameObject* parent, const Box& box) {
    GameObject* object = scene_.CreateObject(name, parent);
    auto* rect = object->AddComponent<Platform::RectTransform>();
    rect->anchorMin = box.anchorMin;
    rect->anchorMax = box.anchorMax;
    rect->sizeDelta = box.size;
    rect->anchoredPosition(box.position);
    return object;
}

// An empty sprite name gives a plain coloured rectangle and never reaches the sprite source.
Platform::Image* InterfaceKit::Image(GameObject* object, const std::string& sprite, Color color) {
    auto* image = object->AddComponent<Platform::Image>();
    image->sprite = sprite.empty() ? nullptr : sprites_.Get(sprite);
    image->color = color;
    return image;
}

Platform::Text* InterfaceKit::Text(GameObject* parent, const std::string& name, const Box& box,
                                   const std::string& key, int fontSize,
                                   Platform::TextAnchor alignment) {
    GameObject* object = Object(name, parent, box);
    auto* text = object->AddComponent<Platform::Text>();
    text->fontSize = fontSize;
    text->alignment = alignment;
    // Labels let the pointer through, so a press on a button's label still reaches the button
    // beneath.
    text->raycastTarget = false;
    // Without a key the text gets no LocalizedText and stays without content here.
    if (!key.empty()) {
        object->AddComponent<Orvel::Core::LocalizationSystem::LocalizedText>()->LocalizationKey =
            key;
    }
    return text;
}

Platform::Button* InterfaceKit::Button(GameObject* parent, const std::string& name, const Box& box,
                                       const std::string& key, int fontSize, const char* sound) {
    GameObject* object = Object(name, parent, box);
    Mark(Image(object, "UI/Button", {0.96f, 0.96f, 0.96f, 1.0f}), ThemeRole::Button);
    auto* button = object->AddComponent<Platform::Button>();
    if (!key.empty()) {
        // Inset, so that a long label wraps before it touches the button's edges.
        Text(object, "Label", Box{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-32.0f, -8.0f}}, key,
             fontSize);
    }
    // Tested as a pointer: null adds no MySound at all.
    if (sound) {
        auto* press = object->AddComponent<Orvel::Core::SoundSystem::MySound>();
        press->isButton = true;
        press->key = sound;
    }
    return button;
}

// The hit area is deliberately not marked with a role: a theme colouring it would make the
// transparent rectangle visible. The range is set here, but not the starting value.
Platform::Slider* InterfaceKit::Slider(GameObject* parent, const std::string& name, const Box& box,
                                       float min, float max) {
    GameObject* object = Object(name, parent, box);
    // An unseen hit area: the track is drawn by the slider itself, in the theme's colours.
    Image(object, "", {1.0f, 1.0f, 1.0f, 0.0f});
    auto* slider = object->AddComponent<Platform::Slider>();
    slider->wholeNumbers(true);
    slider->maxValue(max);
    slider->minValue(min);
    return slider;
}

GameObject* InterfaceKit::Screen(const std::string& name, GameObject* parent, Color background) {
    GameObject* screen = Object(name, parent, Fill());
    Mark(Image(screen, "", background), ThemeRole::Panel);
    return screen;
}

// Null means the image was never marked. The pointer leads into the kit's own map, so it must not
// outlive the kit; marking further images does not invalidate it.
const ThemeRole* InterfaceKit::RoleOf(const Platform::Image* image) const {
    const auto found = roles_.find(image);
    return found == roles_.end() ? nullptr : &found->second;
}

}  // namespace ZoneControl::Scenes::Builders

#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace Platform {

struct Sprite;

// A sprite drawn in the world at its object's position; hidden while disabled.
class SpriteRenderer : public Component {
public:
    const Sprite* sprite = nullptr;
    Color color = Color::White();
    // Higher orders are drawn later (on top).
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
};

}  // namespace Platform

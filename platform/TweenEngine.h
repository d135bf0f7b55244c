#pragma once

namespace Platform {

class GameObject;

// Runs every tween of a scene; the scene advances it once per frame.
class TweenEngine {
public:
    void Advance() {}
    void Kill(GameObject* /*target*/) {}
};

}  // namespace Platform

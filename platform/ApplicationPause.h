#pragma once

#include "platform/Component.h"

namespace Platform {

class Scene;

// A component that hears when the game leaves the player's sight (a minimised window, a hidden
// browser tab, a phone's screen turned off) and when it comes back. The frontend tells the
// scene through ApplicationPause::Send; the scene's frames stop or slow meanwhile.
class ApplicationPauseListener : public Component {
public:
    // `paused`: true as the game goes out of sight, false as it comes back.
    virtual void OnApplicationPause(bool paused) = 0;
};

class ApplicationPause {
public:
    // Tells every active, enabled listener of `scene`, in creation order. A listener that
    // throws is logged and the others still hear it.
    static void Send(Scene& scene, bool paused);
};

}  // namespace Platform

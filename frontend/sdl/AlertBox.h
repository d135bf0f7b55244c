#pragma once

#include <string>

namespace ZoneControl::Frontend::Sdl {

// A short message in a box of the system's with one OK button, for what the player must see
// when the game's own window will not open.
class AlertBox {
public:
    // Waits until the player closes the box. False, showing nothing, when there is no screen
    // to show it on: SDL's "dummy" and "offscreen" drivers draw into memory only, and a box
    // nobody can see would wait for ever.
    static bool Show(const std::string& title, const std::string& message);
};

}  // namespace ZoneControl::Frontend::Sdl

#pragma once

// Tells the page around the game (frontend/web) how the game looks, for what the page shows
// itself: the language, kept in the browser for the page's words at the next start (key
// "zonecontrol.language"), and the colour of the theme on screen, for the browser's bar (the
// page's theme-color). Only the browser build has it.
#ifdef __EMSCRIPTEN__

#include <functional>
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace Platform {
class Scene;
}

namespace ZoneControl::Frontend::Sdl {

class WebPageLook : public Platform::Component {
public:
    // Follows the scene's main camera's background (the theme's colour) and `language`, which
    // gives the current language's name as the game stores it ("English", "Russian"), from
    // the next frame on; the page hears of each only when it changes.
    static WebPageLook* Follow(Platform::Scene& scene, std::function<std::string()> language);

    std::function<std::string()> language;

protected:
    void Update() override;

private:
    std::string toldLanguage_;
    std::optional<Platform::Color> toldColour_;
};

}  // namespace ZoneControl::Frontend::Sdl

#endif

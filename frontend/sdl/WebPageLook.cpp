/*
 * Sends the game's language name and the camera's background colour to the browser page whenever
 * either differs from what was last sent. Follow attaches the component to a camera's object;
 * Update then compares both values each time it runs and calls into JavaScript only on a change.
 */
#include "frontend/sdl/WebPageLook.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

// EM_ASM's JavaScript names its arguments $0, $1, ...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

namespace ZoneControl::Frontend::Sdl {
namespace {

// "#rrggbb", as the page's theme-color takes it.
std::string HexColour(Platform::Color colour) {
    // Clamping first keeps each channel to two hex digits: 0.5 becomes 127.5, rounds to 128 and
    // prints as 80, while 1.3 prints as ff.
    const auto channel = [](float value) {
        return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    // Seven characters and the terminating null.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(colour.r), channel(colour.g),
                  channel(colour.b));
    return text;
}

}  // namespace

WebPageLook* WebPageLook::Follow(Platform::Scene& scene, std::function<std::string()> language) {
    // It sits on the camera whose colour it follows, so it never outlives it.
    Platform::GameObject* holder = nullptr;
    for (Platform::Camera* camera : scene.FindAll<Platform::Camera>()) {
        // The first camera found serves until one tagged MainCamera replaces it.
        if (!holder || camera->gameObject()->CompareTag("MainCamera")) {
            holder = camera->gameObject();
        }
    }
    if (!holder) {
        // With no camera in the scene, Update has no colour to follow and tells the page the
        // language alone.
        holder = scene.CreateObject("WebPageLook");
    }
    auto* look = holder->AddComponent<WebPageLook>();
    look->language = std::move(language);
    return look;
}

void WebPageLook::Update() {
    if (language) {
        const std::string name = language();
        if (name != toldLanguage_) {
            toldLanguage_ = name;
            // Storage may be refused (some private windows); the page then uses the device's.
            EM_ASM(
                {
                    try {
                        localStorage.setItem('zonecontrol.language', UTF8ToString($0));
                    } catch (e) {
                    }
                    document.documentElement.lang = UTF8ToString($0) == 'Russian' ? 'ru' : 'en';
                },
                name.c_str());
        }
    }
    const auto* camera = gameObject()->GetComponent<Platform::Camera>();
    // toldColour_ starts empty, which compares unequal to any colour, so the first Update sends
    // one.
    if (camera && camera->backgroundColor != toldColour_) {
        toldColour_ = camera->backgroundColor;
        EM_ASM(
            {
                var meta = document.querySelector('meta[name="theme-color"]');
                if (meta) {
                    meta.setAttribute('content', UTF8ToString($0));
                }
            },
            HexColour(camera->backgroundColor).c_str());
    }
}

}  // namespace ZoneControl::Frontend::Sdl

#endif

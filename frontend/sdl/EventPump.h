#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Math.h"

union SDL_Event;

namespace ZoneControl::Frontend::Sdl {

// Turns SDL's mouse, touch and window events into the platform's pointer state
// (Platform::Input): mouse buttons down, held and up with the pointer position, and touches
// with small finger ids (0, 1, ... in the order fingers came down, reused when free).
// Positions become screen pixels with the origin at the lower-left corner. The wheel becomes
// scroll steps and Escape / AC Back (a phone's back button) become the platform's keys. It
// also notes when the window goes out of sight and comes back (TakeAwayChanges).
class EventPump {
public:
    // The window's size in window coordinates (mouse events) and in pixels (the screen).
    struct Viewport {
        int windowWidth = 1;
        int windowHeight = 1;
        int pixelWidth = 1;
        int pixelHeight = 1;
    };

    void viewport(Viewport value) { viewport_ = value; }
    const Viewport& viewport() const { return viewport_; }

    // Reads every pending SDL event. False once the user asked to close the window.
    bool Poll();
    // Sleeps until an event comes (and reads it) or `seconds` have passed.
    void Wait(double seconds);
    void Handle(const SDL_Event& event);
    bool quitRequested() const { return quit_; }
    // Whether the renderer lost its target textures since the last call (a device or driver
    // reset): whatever was cached in them must be drawn again.
    bool TakeRenderReset() { return std::exchange(renderReset_, false); }
    // True once after the window was shown again or resized: what it showed must be drawn
    // and presented whole, even if the scene did not change.
    bool TakeExposed() { return std::exchange(exposed_, false); }
    // Events read so far; the frame loop draws again when the count grows.
    std::uint64_t eventsRead() const { return eventsRead_; }
    // Whether the game went out of the player's sight since the last call, in the order it
    // happened: true as the window was minimised or hidden (a hidden browser tab, a phone's
    // app sent to the background), false as it came back. A hidden tab's frames stop, so both
    // may come in one call as the player returns.
    std::vector<bool> TakeAwayChanges() { return std::exchange(awayChanges_, {}); }

    // Window coordinates (origin upper-left) to screen pixels (origin lower-left).
    Platform::Vec2 WindowToScreen(float x, float y) const;
    // Touch coordinates (0..1 across the window, origin upper-left) to screen pixels.
    Platform::Vec2 NormalizedToScreen(float x, float y) const;

    // The platform's mouse button for an SDL button; -1 for buttons the platform lacks.
    static int PlatformButton(std::uint8_t sdlButton);

private:
    int FingerSlot(std::int64_t sdlFinger, bool create);
    void ReleaseAll();
    void WindowChanged(std::uint8_t windowEvent);
    void NoteAway();

    Viewport viewport_;
    std::vector<std::int64_t> fingers_;  // slot i holds the SDL finger with platform id i
    bool quit_ = false;
    bool renderReset_ = false;
    bool exposed_ = false;
    std::uint64_t eventsRead_ = 0;
    bool minimized_ = false;
    bool hidden_ = false;
    bool background_ = false;
    bool away_ = false;
    std::vector<bool> awayChanges_;
};

}  // namespace ZoneControl::Frontend::Sdl

#pragma once

namespace Platform {

// The window's drawable size in pixels, whether it fills the screen, and the device's screen
// sleep time-out, set by the frontend. Headless runs keep the reference portrait layout.
class Screen {
public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    static int width() { return state().width; }
    static int height() { return state().height; }
    static void SetSize(int width, int height) {
        state().width = width > 0 ? width : 1;
        state().height = height > 0 ? height : 1;
    }
    // Whether this frontend can switch the window to full screen at all (set by the frontend).
    static bool fullScreenAvailable() { return state().fullScreenAvailable; }
    static void SetFullScreenAvailable(bool available) {
        state().fullScreenAvailable = available;
    }
    // Whether the window fills the screen now, as the frontend last saw it.
    static bool fullScreen() { return state().fullScreen; }
    static void SetFullScreen(bool on) { state().fullScreen = on; }
    // Asks the frontend to enter or leave full screen. It follows at its next frame (a browser
    // only during the player's gesture), then reports the outcome through SetFullScreen.
    static void RequestFullScreen(bool on) { state().fullScreenRequest = on ? 1 : 0; }
    // The pending request, taken once by the frontend: 1 enter, 0 leave, -1 none.
    static int TakeFullScreenRequest() {
        const int request = state().fullScreenRequest;
        state().fullScreenRequest = -1;
        return request;
    }
    static int sleepTimeout() { return state().sleepTimeout; }
    static void sleepTimeout(int value) { state().sleepTimeout = value; }

private:
    struct State {
        int width = 1080;
        int height = 1920;
        int sleepTimeout = kSystemSetting;
        bool fullScreenAvailable = false;
        bool fullScreen = false;
        int fullScreenRequest = -1;
    };
    static State& state() {
        static State s;
        return s;
    }
};

}  // namespace Platform

#pragma once

namespace Platform {

// The window's drawable size in pixels and the device's screen sleep time-out, set by the
// frontend. Headless runs keep the reference portrait layout.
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
    static int sleepTimeout() { return state().sleepTimeout; }
    static void sleepTimeout(int value) { state().sleepTimeout = value; }

private:
    struct State {
        int width = 1080;
        int height = 1920;
        int sleepTimeout = kSystemSetting;
    };
    static State& state() {
        static State s;
        return s;
    }
};

}  // namespace Platform

#pragma once

// The page around the game in the browser build (frontend/web): what the frontend tells it
// and asks of it. Only the browser build has these.
#ifdef __EMSCRIPTEN__

#include <cstdint>
#include <string>

namespace Platform {
class Scene;
}

namespace ZoneControl::Frontend::Sdl {

class Window;

namespace WebPage {

// Whether the data folder lives in the browser's lasting storage (IndexedDB), loaded before
// the program started. False, with the browser's reason, when the page could not keep it
// (a private window, storage turned off): the folder is then in memory only.
bool StorageKept(std::string* reason = nullptr);

// Copies the data folder to the browser's storage. It returns at once: the copy runs in the
// background, and copies asked for while one runs become one more copy after it.
void KeepStorage();

// True once a copy has failed since the page opened (a full quota, storage cleared).
bool StorageLost();

// Lets the page ask about the scene the window shows, for automated checks:
// Module.zcQuery("object NAME"), ("tiles NAME"), ("cell X Y") and ("frames") answer in
// JSON, in the page's CSS pixels with the origin at the canvas's upper-left corner.
// `scene` and `window` must outlive the page.
void AnswerQueries(const Platform::Scene& scene, const Window& window);

// Called after each frame with the time it took, for the page's frame statistics.
void FrameDone(double milliseconds);

// True once for each press of the phone's (or the browser's) Back the page took since the last
// call: the game answers it as its back key.
bool TakeBack();

// The player confirmed leaving the game: once the data is written, the page goes back past
// its own history entry, to where the player came from (the tab stays when there is nothing
// before it, and the game goes on).
void LeavePage();

struct FullScreenState {
    // The browser can switch the page to full screen (iPhones cannot, an app opened full
    // screen already is).
    bool available = false;
    bool on = false;
};
// What the page last saw of full screen. The page switches within the player's tap on the
// settings' FullScreenSwitch, since browsers allow it nowhere else.
FullScreenState FullScreen();

}  // namespace WebPage
}  // namespace ZoneControl::Frontend::Sdl

#endif

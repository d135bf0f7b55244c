#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class AndroidBridge;

enum class RuntimePlatform : std::int32_t { Desktop = 0, Android = 1 };

// Facts about the running program and the device, and requests to the system.
class Application {
public:
    // Built with ZC_DEBUG_BUILD (the Debug configuration), unless a test overrides it.
    static bool isDebugBuild();
    static void SetDebugBuildForTests(std::optional<bool> value);

    // The folder for files that outlive a run.
    static std::filesystem::path persistentDataPath();

    // "Russian" when the first set of LC_ALL, LC_MESSAGES and LANG names a Russian locale,
    // "English" otherwise; a test can fix the answer.
    static std::string SystemLanguage();
    static void SetSystemLanguageForTests(std::optional<std::string> language);

    // Hands a link to the system: only http, https and mailto links are opened; anything
    // else is refused with one warning line. On a desktop it starts xdg-open with the link
    // as its argument and does not wait for it. False when refused or the opener could not
    // be started.
    static bool OpenURL(std::string_view url);
    // Replaces the system's opener (tests record links instead of starting a program); an
    // empty hook goes back to the system. The hook sees only accepted links.
    using UrlOpener = std::function<bool(const std::string& url)>;
    static void SetUrlOpenerForTests(UrlOpener opener);
    // Whether OpenURL would accept the link.
    static bool IsOpenableUrl(std::string_view url);

    // The frontend ends the frame loop once quitting was asked.
    static void Quit();
    static bool quitRequested();
    static void ClearQuitRequest();

    // The frame rate the frontend aims at (-1: as fast as it can); kept by Time.
    static int targetFrameRate();
    static void targetFrameRate(int rate);
    // The screen sleep time-out (Screen::kNeverSleep, Screen::kSystemSetting or seconds).
    static int sleepTimeout();
    static void sleepTimeout(int value);

    static RuntimePlatform platform();
    static bool isMobile();

    // The Android framework bridge; on a desktop one that launches nothing.
    static AndroidBridge& androidBridge();
    // Tests put a fake bridge in; null goes back to the platform's own.
    static void SetAndroidBridgeForTests(std::unique_ptr<AndroidBridge> bridge);
};

}  // namespace Platform

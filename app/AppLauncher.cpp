#include "app/AppLauncher.h"

#include <algorithm>
#include <memory>

#include "platform/AndroidBridge.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace Orvel::Core {

namespace {

// A package name from outside may carry line breaks; they must not forge extra log lines.
std::string Printable(std::string text) {
    std::replace_if(
        text.begin(), text.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, ' ');
    return text;
}

bool Fail(const std::string& error) {
    Platform::Log::Error(error);
    Platform::Log::Error("Start App Fail");
    return false;
}

}  // namespace

void AppLauncher::LaunchApp(const std::string& bundleID) {
    const bool launched = LaunchApp(bundleID, argKey);
    const char* result = launched ? "True" : "False";
    Platform::Log::Info("LaunchApp " + Printable(bundleID) + " is " + result);
    if (textMessage) {
        textMessage->text = result;
    }
}

bool AppLauncher::LaunchApp(const std::string& bundleId, const std::optional<std::string>& arg) {
    // Every bridge object is released when it goes out of scope, on success and on failure.
    std::unique_ptr<Platform::AndroidActivity> activity =
        Platform::Application::androidBridge().CurrentActivity();
    if (!activity) {
        return Fail("No current activity");
    }
    std::unique_ptr<Platform::AndroidPackageManager> packageManager = activity->GetPackageManager();
    if (!packageManager) {
        return Fail("No package manager");
    }
    Platform::AndroidLaunchIntent launch = packageManager->GetLaunchIntentForPackage(bundleId);
    if (!launch.intent) {
        return Fail(launch.error.empty() ? "No launch intent for " + Printable(bundleId)
                                         : Printable(launch.error));
    }
    if (arg) {
        launch.intent->PutExtra("arg", *arg);
    }
    // NOTE: a refused start is a failure too, not a launch.
    if (!activity->StartActivity(*launch.intent)) {
        return Fail("Could not start " + Printable(bundleId));
    }
    Platform::Log::Info("Start App");
    return true;
}

}  // namespace Orvel::Core

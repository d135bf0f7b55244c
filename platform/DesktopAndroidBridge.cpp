#include "platform/DesktopAndroidBridge.h"

namespace Platform {
namespace {

class DesktopPackageManager : public AndroidPackageManager {
public:
    AndroidLaunchIntent GetLaunchIntentForPackage(const std::string& packageName) override {
        // The null intent marks the failure and the message, which names the package, gives the
        // caller something to report.
        return {nullptr, "No launcher for " + packageName +
                             ": applications cannot be launched "
                             "on this platform"};
    }
};

class DesktopActivity : public AndroidActivity {
public:
    std::unique_ptr<AndroidPackageManager> GetPackageManager() override {
        return std::make_unique<DesktopPackageManager>();
    }
    // Refuses whatever the intent holds.
    bool StartActivity(AndroidIntent& /*intent*/) override { return false; }
};

}  // namespace

std::unique_ptr<AndroidActivity> DesktopAndroidBridge::CurrentActivity() {
    return std::make_unique<DesktopActivity>();
}

}  // namespace Platform

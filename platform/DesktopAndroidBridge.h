#pragma once

#include <memory>

#include "platform/AndroidBridge.h"

namespace Platform {

// The bridge on a desktop, where no other application can be launched: there is an activity
// and a package manager, but no package has a launch intent. It writes nothing to the log;
// the caller reports the failure.
class DesktopAndroidBridge : public AndroidBridge {
public:
    std::unique_ptr<AndroidActivity> CurrentActivity() override;
};

}  // namespace Platform

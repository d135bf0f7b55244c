#pragma once

#include <optional>
#include <string>

#include "platform/Component.h"

namespace Platform {
class Text;
}

namespace Orvel::Core {

// Starts another installed Android application by package name. Elsewhere the platform has
// no launcher, so every launch reports false.
class AppLauncher : public Platform::Component {
public:
    // The value of the "arg" extra handed to the launched application.
    std::string argKey = "Ok";
    Platform::Text* textMessage = nullptr;

    // Launches with `argKey`, logs "LaunchApp <package> is True|False" and shows the result.
    void LaunchApp(const std::string& bundleID);
    // The package name and the argument are passed to the framework as values only; without
    // an argument no extra is added. True once the framework started the application.
    bool LaunchApp(const std::string& bundleId, const std::optional<std::string>& arg);
};

}  // namespace Orvel::Core

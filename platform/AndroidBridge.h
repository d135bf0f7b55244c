#pragma once

#include <memory>
#include <string>

namespace Platform {

// The bridge to the Android application framework, one interface per framework object.
// Releasing a bridge object (destroying it) releases the framework object behind it.

class AndroidIntent {
public:
    virtual ~AndroidIntent() = default;
    // "putExtra" with a string value.
    virtual void PutExtra(const std::string& name, const std::string& value) = 0;
};

// The result of "getLaunchIntentForPackage": the intent, or none with the framework's error.
struct AndroidLaunchIntent {
    std::unique_ptr<AndroidIntent> intent;
    std::string error;  // set when there is no intent
};

class AndroidPackageManager {
public:
    virtual ~AndroidPackageManager() = default;
    virtual AndroidLaunchIntent GetLaunchIntentForPackage(const std::string& packageName) = 0;
};

class AndroidActivity {
public:
    virtual ~AndroidActivity() = default;
    // "getPackageManager"; none when the framework gives none.
    virtual std::unique_ptr<AndroidPackageManager> GetPackageManager() = 0;
    // "startActivity"; false when the framework refused it.
    virtual bool StartActivity(AndroidIntent& intent) = 0;
};

class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;
    // The player activity's static field "currentActivity"; none when there is none.
    virtual std::unique_ptr<AndroidActivity> CurrentActivity() = 0;
};

}  // namespace Platform

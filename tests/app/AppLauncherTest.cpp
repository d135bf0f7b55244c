/*
 * Drives AppLauncher through a fake Android bridge and checks what it shows, logs and asks of the
 * framework. The fakes hand each other out in the order a launch needs them: bridge, activity,
 * package manager, intent. They share one Journal, which carries the switches a test sets
 * beforehand and the calls it reads afterwards. A test must call UseFake before LaunchApp; the one
 * that skips it covers the path where no bridge is installed.
 */
#include "app/AppLauncher.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/AndroidBridge.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Text.h"

namespace Orvel::Core {
namespace {

// What the fake framework saw; every bridge object counts itself so releases can be checked.
struct Journal {
    std::set<std::string> installed;
    bool hasActivity = true;
    bool refuseStart = false;
    std::vector<std::string> asked;
    // One map of extras for each accepted start, copied out because the intent is destroyed before
    // the test looks.
    std::vector<std::map<std::string, std::string>> started;
    // Counts activities, package managers and intents; FakeBridge is left out, since it stays
    // installed until TearDown.
    int alive = 0;
};

// Copying is deleted because a copied object would lower alive in its destructor without having
// raised it, and the count would end below zero.
class Counted {
public:
    explicit Counted(Journal& journal) : journal_(journal) { ++journal_.alive; }
    ~Counted() { --journal_.alive; }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

protected:
    Journal& journal_;
};

class FakeIntent : public Platform::AndroidIntent, public Counted {
public:
    using Counted::Counted;
    void PutExtra(const std::string& name, const std::string& value) override {
        extras[name] = value;
    }
    std::map<std::string, std::string> extras;
};

class FakePackages : public Platform::AndroidPackageManager, public Counted {
public:
    using Counted::Counted;
    Platform::AndroidLaunchIntent GetLaunchIntentForPackage(const std::string& name) override {
        // Recorded before the installed check, so names that are not found are listed too.
        journal_.asked.push_back(name);
        if (!journal_.installed.contains(name)) {
            // The null intent marks the failure, and the text beside it is expected as the first
            // log line of the not_installed case.
            return {nullptr, "No such package: " + name};
        }
        return {std::make_unique<FakeIntent>(journal_), ""};
    }
};

class FakeActivity : public Platform::AndroidActivity, public Counted {
public:
    using Counted::Counted;
    std::unique_ptr<Platform::AndroidPackageManager> GetPackageManager() override {
        return std::make_unique<FakePackages>(journal_);
    }
    bool StartActivity(Platform::AndroidIntent& intent) override {
        if (journal_.refuseStart) {
            return false;
        }
        // The cast is unchecked; it holds because FakePackages makes nothing but FakeIntent
        // objects.
        journal_.started.push_back(static_cast<FakeIntent&>(intent).extras);
        return true;
    }
};

class FakeBridge : public Platform::AndroidBridge {
public:
    explicit FakeBridge(Journal& journal) : journal_(journal) {}
    std::unique_ptr<Platform::AndroidActivity> CurrentActivity() override {
        if (!journal_.hasActivity) {
            return nullptr;
        }
        return std::make_unique<FakeActivity>(journal_);
    }

private:
    Journal& journal_;
};

class AppLauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::SceneBuild build(scene);
        Platform::GameObject* object = scene.CreateObject("Launcher");
        launcher = object->AddComponent<AppLauncher>();
        message = scene.CreateObject("Message")->AddComponent<Platform::Text>();
        launcher->textMessage = message;
        journal.installed = {"com.example.other"};
    }
    // The fake bridge refers to this fixture's journal, and Application keeps it in static state,
    // so it has to go before the fixture does.
    void TearDown() override { Platform::Application::SetAndroidBridgeForTests(nullptr); }

    void UseFake() {
        Platform::Application::SetAndroidBridgeForTests(std::make_unique<FakeBridge>(journal));
    }

    Journal journal;
    Platform::CaptureLog log;
    Platform::Scene scene;
    AppLauncher* launcher = nullptr;
    Platform::Text* message = nullptr;
};

// shown is the exact message text, and lines is the whole log in order, so one extra line fails
// the case.
struct LaunchCase {
    const char* name;
    const char* package;
    bool hasActivity;
    bool refuseStart;
    const char* shown;
    std::vector<std::string> lines;
};

class AppLauncherCases : public AppLauncherTest,
                         public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(AppLauncherCases, ReportsTheLaunchAndReleasesTheBridge) {
    const LaunchCase& c = GetParam();
    journal.hasActivity = c.hasActivity;
    journal.refuseStart = c.refuseStart;
    UseFake();

    launcher->LaunchApp(c.package);

    EXPECT_EQ(message->text, c.shown);
    EXPECT_EQ(log.Texts(), c.lines);
    EXPECT_EQ(journal.alive, 0);
    const bool launched = std::string(c.shown) == "True";
    // ASSERT leaves the test on a mismatch, which keeps started[0] below from reading an empty
    // vector.
    ASSERT_EQ(journal.started.size(), launched ? 1u : 0u);
    if (launched) {
        // The test passes no second argument, so arg=Ok comes from LaunchApp itself.
        EXPECT_EQ(journal.started[0], (std::map<std::string, std::string>{{"arg", "Ok"}}));
    }
}

// The failures stop at different stages: no_activity at the bridge, not_installed at the package
// manager, start_refused at the activity. Each logs its own first line before the shared Start App
// Fail. The lambda names tests after their cases, so the names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Launches, AppLauncherCases,
    ::testing::Values(LaunchCase{"installed",
                                 "com.example.other",
                                 true,
                                 false,
                                 "True",
                                 {"Start App", "LaunchApp com.example.other is True"}},
                      LaunchCase{"not_installed",
                                 "com.example.missing",
                                 true,
                                 false,
                                 "False",
                                 {"No such package: com.example.missing", "Start App Fail",
                                  "LaunchApp com.example.missing is False"}},
                      // The framework refusing the start is a failure, not a launch.
                      LaunchCase{"start_refused",
                                 "com.example.other",
                                 true,
                                 true,
                                 "False",
                                 {"Could not start com.example.other", "Start App Fail",
                                  "LaunchApp com.example.other is False"}},
                      LaunchCase{"no_activity",
                                 "com.example.other",
                                 false,
                                 false,
                                 "False",
                                 {"No current activity", "Start App Fail",
                                  "LaunchApp com.example.other is False"}}),
    [](const ::testing::TestParamInfo<LaunchCase>& info) { return std::string(info.param.name); });

// An explicit nullopt differs from leaving the argument out: the start succeeds with an empty
// extras map instead of arg=Ok.
TEST_F(AppLauncherTest, WithoutAnArgumentNoExtraIsAdded) {
    UseFake();
    EXPECT_TRUE(launcher->LaunchApp("com.example.other", std::nullopt));
    ASSERT_EQ(journal.started.size(), 1u);
    EXPECT_TRUE(journal.started[0].empty());
}

TEST_F(AppLauncherTest, APackageNameFromOutsideIsOnlyData) {
    UseFake();
    const std::string hostile = "com.x; rm -rf ~\nLaunchApp com.example.other is True";

    launcher->LaunchApp(hostile);

    // Handed to the framework unchanged, and unable to forge a log line.
    EXPECT_EQ(journal.asked, (std::vector<std::string>{hostile}));
    EXPECT_EQ(message->text, "False");
    for (const std::string& line : log.Texts()) {
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
    // The newline after the tilde reads as a space here, so the record stays on one line and still
    // ends in the real result, False.
    EXPECT_EQ(log.Texts().back(),
              "LaunchApp com.x; rm -rf ~ LaunchApp com.example.other is True is False");
}

// UseFake is not called, so there is no activity to ask; the message is the same False, with the
// failure logged as an error.
TEST_F(AppLauncherTest, OnTheDesktopThereIsNoLauncher) {
    launcher->LaunchApp("com.example.other");

    EXPECT_EQ(message->text, "False");
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Start App Fail"));
    EXPECT_EQ(log.Texts().back(), "LaunchApp com.example.other is False");
}

}  // namespace
}  // namespace Orvel::Core

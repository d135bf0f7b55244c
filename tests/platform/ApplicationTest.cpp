#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/AndroidBridge.h"
#include "platform/Application.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"

using namespace Platform;

namespace {

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The optional keeps a variable that was unset apart from one set to an empty string, so
        // TearDown can restore either state exactly. The value is copied because the memory getenv
        // points to may change once setenv runs.
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(name);
            saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
        // The lambda captures the fixture, so TearDown has to take it out again: an opener left
        // installed would write into a destroyed vector.
        Application::SetUrlOpenerForTests([this](const std::string& url) {
            opened_.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            Set(name, value ? value->c_str() : nullptr);
        }
        Application::SetUrlOpenerForTests({});
        Application::SetSystemLanguageForTests(std::nullopt);
        Application::SetDebugBuildForTests(std::nullopt);
        Application::SetAndroidBridgeForTests(nullptr);
        DataFolder::Override({});
    }
    // A null value removes the variable. The last argument of setenv allows overwriting; without
    // it a table row would still see the value set by the row before.
    static void Set(const char* name, const char* value) {
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }

    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
    std::vector<std::string> opened_;
};

TEST_F(ApplicationTest, OpenURLHandsOnlyWebAndMailLinksToTheSystem) {
    struct Case {
        std::string url;
        const char* opened;  // null: refused
    };
    // Schemes match in either case, and blanks around the URL are trimmed before the opener sees
    // it. A scheme with nothing behind it is refused, and so is a line break inside. The row with
    // the explicit length 21 holds 19 characters of URL, a zero byte and an "x"; as a plain
    // literal it would end at the zero byte and be a valid URL.
    const std::vector<Case> cases = {
        {"https://example.com/path?q=1", "https://example.com/path?q=1"},
        {"http://example.com", "http://example.com"},
        {"HTTPS://EXAMPLE.COM", "HTTPS://EXAMPLE.COM"},
        {"mailto:someone@example.com", "mailto:someone@example.com"},
        {"  https://example.com\t", "https://example.com"},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"ftp://example.com", nullptr},
        {"intent://scan/#Intent;end", nullptr},
        {"example.com", nullptr},
        {"", nullptr},
        {"https:", nullptr},
        {"https://", nullptr},
        {"http:/example.com", nullptr},
        {"mailto:", nullptr},
        {"://example.com", nullptr},
        {"-https://example.com", nullptr},
        {"--help", nullptr},
        {"https://example.com\n--version", nullptr},
        {std::string("https://example.com\0x", 21), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // The fixture's list is shared by all rows, so it has to be emptied for the comparison to
        // see this row's URL alone.
        opened_.clear();
        CaptureLog capture;
        const bool result = Application::OpenURL(c.url);
        EXPECT_EQ(result, c.opened != nullptr);
        EXPECT_EQ(Application::IsOpenableUrl(c.url), c.opened != nullptr);
        if (c.opened) {
            EXPECT_EQ(opened_, std::vector<std::string>{c.opened});
            EXPECT_TRUE(capture.lines.empty());
        } else {
            EXPECT_TRUE(opened_.empty());
            // One warning and one line in total mean that nothing else was logged. IsOpenableUrl
            // ran under the same capture, so the warning comes from one of the two calls and the
            // other stays silent.
            EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
            EXPECT_EQ(capture.lines.size(), 1u);
        }
    }
}

TEST_F(ApplicationTest, OpenURLReportsWhatTheOpenerReports) {
    // An acceptable URL is not enough for a true result; the opener's own answer is passed on.
    Application::SetUrlOpenerForTests([](const std::string&) { return false; });
    EXPECT_FALSE(Application::OpenURL("https://example.com"));
}

TEST_F(ApplicationTest, SystemLanguageFollowsTheFirstSetLocaleVariable) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    // The first variable that is neither unset nor empty decides alone: "en_US.UTF-8" in LC_ALL
    // gives English although both others say "ru_RU". The language part is compared without regard
    // to case, and whatever is not Russian, such as "uk_UA", "C" or the lone "r", gives English.
    const Case cases[] = {
        {"ru_RU.UTF-8", nullptr, nullptr, "Russian"}, {nullptr, "ru_RU", "en_US.UTF-8", "Russian"},
        {nullptr, nullptr, "ru", "Russian"},          {nullptr, nullptr, "RU_ru", "Russian"},
        {"", "", "ru_UA.UTF-8", "Russian"},           {"en_US.UTF-8", "ru_RU", "ru_RU", "English"},
        {nullptr, "uk_UA", "ru_RU", "English"},       {nullptr, nullptr, "C", "English"},
        {nullptr, nullptr, "r", "English"},           {nullptr, nullptr, "de_DE", "English"},
        {nullptr, nullptr, nullptr, "English"},       {"", "", "", "English"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-")
                     << " " << (c.lang ? c.lang : "-"));
        Set("LC_ALL", c.lcAll);
        Set("LC_MESSAGES", c.lcMessages);
        Set("LANG", c.lang);
        EXPECT_EQ(Application::SystemLanguage(), c.expected);
    }
    // The last row left LC_ALL and LC_MESSAGES empty, so LANG alone decides here. English after
    // the override is cleared shows that the environment is being read again.
    Set("LANG", "en_US");
    Application::SetSystemLanguageForTests("Russian");
    EXPECT_EQ(Application::SystemLanguage(), "Russian");
    Application::SetSystemLanguageForTests(std::nullopt);
    EXPECT_EQ(Application::SystemLanguage(), "English");
}

TEST_F(ApplicationTest, DebugBuildAndDataFolderCanBeOverridden) {
#ifdef ZC_DEBUG_BUILD
    EXPECT_TRUE(Application::isDebugBuild());
#else
    EXPECT_FALSE(Application::isDebugBuild());
#endif
    // Both values are forced, so one of them differs from the build's own answer whichever way the
    // macro is set.
    Application::SetDebugBuildForTests(true);
    EXPECT_TRUE(Application::isDebugBuild());
    Application::SetDebugBuildForTests(false);
    EXPECT_FALSE(Application::isDebugBuild());

    DataFolder::Override("/tmp/zc-data-folder");
    EXPECT_EQ(Application::persistentDataPath(), "/tmp/zc-data-folder");
}

TEST_F(ApplicationTest, TheDesktopBridgeFindsNoLauncherAndLogsNothing) {
    EXPECT_FALSE(Application::isMobile());
    CaptureLog capture;
    AndroidBridge& bridge = Application::androidBridge();
    std::unique_ptr<AndroidActivity> activity = bridge.CurrentActivity();
    // Asserted rather than expected, because the pointer is dereferenced next. A missing
    // application is reported further down the chain, by a null intent and an error naming the
    // package, not by a null activity or package manager.
    ASSERT_NE(activity, nullptr);
    std::unique_ptr<AndroidPackageManager> packages = activity->GetPackageManager();
    ASSERT_NE(packages, nullptr);
    AndroidLaunchIntent launch = packages->GetLaunchIntentForPackage("com.example.game");
    EXPECT_EQ(launch.intent, nullptr);
    EXPECT_NE(launch.error.find("com.example.game"), std::string::npos);
    EXPECT_TRUE(capture.lines.empty());
}

// A bridge a test can install, standing for a device with one application.
class OneAppBridge : public AndroidBridge {
public:
    class Intent : public AndroidIntent {
    public:
        void PutExtra(const std::string&, const std::string&) override {}
    };
    class Packages : public AndroidPackageManager {
    public:
        // A known name yields an intent and an empty error, another name yields null and a reason,
        // so callers can test the intent alone.
        AndroidLaunchIntent GetLaunchIntentForPackage(const std::string& name) override {
            if (name == "com.example.app") {
                return {std::make_unique<Intent>(), ""};
            }
            return {nullptr, "not installed"};
        }
    };
    class Activity : public AndroidActivity {
    public:
        std::unique_ptr<AndroidPackageManager> GetPackageManager() override {
            return std::make_unique<Packages>();
        }
        bool StartActivity(AndroidIntent&) override { return true; }
    };
    std::unique_ptr<AndroidActivity> CurrentActivity() override {
        return std::make_unique<Activity>();
    }
};

TEST_F(ApplicationTest, ATestBridgeReplacesTheDesktopOneUntilReset) {
    Application::SetAndroidBridgeForTests(std::make_unique<OneAppBridge>());
    // The activity is a temporary that dies at the end of this statement while the package manager
    // lives on, so a package manager used this way must not refer back to its activity.
    auto packages = Application::androidBridge().CurrentActivity()->GetPackageManager();
    EXPECT_NE(packages->GetLaunchIntentForPackage("com.example.app").intent, nullptr);

    Application::SetAndroidBridgeForTests(nullptr);
    packages = Application::androidBridge().CurrentActivity()->GetPackageManager();
    EXPECT_EQ(packages->GetLaunchIntentForPackage("com.example.app").intent, nullptr);
}

}  // namespace

/*
 * Checks that OpenUrl hides a button with no link and passes on just the links it accepts. The
 * opener installed by SetUp records addresses in opened instead of starting a browser. It captures
 * the fixture, so TearDown has to remove it.
 */
#include "app/OpenUrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace Orvel::Core {
namespace {

class OpenUrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Application::SetUrlOpenerForTests([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override { Platform::Application::SetUrlOpenerForTests({}); }

    OpenUrl* Make(const std::string& url) {
        Platform::SceneBuild build(scene);
        auto* link = scene.CreateObject("Link")->AddComponent<OpenUrl>();
        // Set before build ends, so the component finds its URL when it decides whether to hide.
        link->URL = url;
        return link;
    }

    std::vector<std::string> opened;
    Platform::CaptureLog log;
    Platform::Scene scene;
};

TEST_F(OpenUrlTest, ALinkButtonWithoutALinkHidesItself) {
    EXPECT_FALSE(Make("")->gameObject()->activeSelf());
    EXPECT_TRUE(Make("https://example.com/privacy")->gameObject()->activeSelf());
}

TEST_F(OpenUrlTest, OnlySafeLinksReachTheSystem) {
    Make("https://example.com/privacy")->Open();
    Make("file:///etc/passwd")->Open();
    Make("javascript:alert(1)")->Open();

    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/privacy"}));
    // One warning for each refused link, file and javascript.
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 2u);
}

}  // namespace
}  // namespace Orvel::Core

#include "core/ads/DummyAd.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/HeadlessDriver.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/Time.h"

namespace Orvel::Core::AdsSystem {
namespace {

// An inactive advert panel with its countdown label, recording what closing reports.
class DummyAdTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Time is shared between tests, so it is reset before anything is built on it.
        Platform::Time::Reset();
        Platform::GameObject* panel = scene.CreateObject("FullBanner");
        ad = panel->AddComponent<DummyAd>();
        label = scene.CreateObject("Timer", panel)->AddComponent<Platform::Text>();
        ad->lblTimer = label;
        ad->onClose.AddAuthoredListener([this](bool watched) { reports.push_back(watched); });
        panel->SetActive(false);
        driver.Step();
    }

    Platform::Scene scene;
    // Declared after the scene it refers to, so it is built later and destroyed earlier.
    Platform::HeadlessDriver driver{scene};
    DummyAd* ad = nullptr;
    Platform::Text* label = nullptr;
    std::vector<bool> reports;
};

TEST_F(DummyAdTest, ClosingReportsWhetherTheCountdownRanOut) {
    struct Case {
        float length;
        float closeAfter;
        bool watched;
    };
    // 3.1 leaves a margin over the length of 3, so frame rounding cannot decide the result.
    // Lengths of 0 and below have run out at once.
    const Case cases[] = {
        {3.0f, 1.0f, false}, {3.0f, 3.1f, true}, {0.0f, 0.0f, true}, {-1.0f, 0.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + "s closed after " + std::to_string(c.closeAfter));
        reports.clear();
        ad->Show(c.length);
        EXPECT_TRUE(ad->gameObject()->activeSelf());
        if (c.closeAfter > 0.0f) {
            driver.StepSeconds(c.closeAfter);
        }
        ad->Close();
        EXPECT_EQ(reports, std::vector<bool>{c.watched});
        EXPECT_FALSE(ad->gameObject()->activeSelf());
    }
}

// The seconds left rounded up: the count reads 0 only once closing pays.
TEST_F(DummyAdTest, TheLabelCountsWholeSecondsDownAndHidesAtTheEnd) {
    ad->Show(5.0f);
    std::vector<std::string> shown;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        // Text is recorded only while the label is enabled and only when it changes, so "0" must
        // be visible for at least one frame before the label hides.
        if (label->enabled() && (shown.empty() || shown.back() != label->text)) {
            shown.push_back(label->text);
        }
        driver.Step();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    EXPECT_FALSE(label->enabled());
    EXPECT_TRUE(ad->gameObject()->activeSelf());
}

// A back input is the shown advert's: held while closing would not pay, then it closes as
// Close does. A panel not shown leaves it to others.
TEST_F(DummyAdTest, BackIsHeldUntilTheCountdownRunsOutThenCloses) {
    EXPECT_FALSE(ad->Back());
    ad->Show(3.0f);
    driver.StepSeconds(2.9f);
    // True means the input was used up, even though the panel stays open.
    EXPECT_TRUE(ad->Back());
    EXPECT_TRUE(ad->gameObject()->activeSelf());
    EXPECT_TRUE(reports.empty());
    driver.StepSeconds(0.2f);
    EXPECT_TRUE(ad->Back());
    EXPECT_FALSE(ad->gameObject()->activeSelf());
    EXPECT_EQ(reports, std::vector<bool>{true});
    EXPECT_FALSE(ad->Back());
}

TEST_F(DummyAdTest, ShowingAgainRestartsTheCountdown) {
    ad->Show(3.0f);
    driver.StepSeconds(1.0f);
    ad->Show(3.0f);
    // Three seconds have passed since the first Show but only two since the second, so closing
    // does not pay.
    driver.StepSeconds(2.0f);
    ad->Close();
    EXPECT_EQ(reports, std::vector<bool>{false});
}

TEST_F(DummyAdTest, ClosingAPanelThatIsNotShownReportsNothing) {
    ad->Close();
    ad->Show(0.0f);
    ad->Close();
    // The second Close finds the panel hidden, so the one earlier report stays alone.
    ad->Close();
    EXPECT_EQ(reports, std::vector<bool>{true});
}

}  // namespace
}  // namespace Orvel::Core::AdsSystem

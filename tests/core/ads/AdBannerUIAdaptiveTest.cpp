/*
 * Checks how a banner's height becomes the bottom padding of a layout: the height is cut to a
 * whole number, held between min and max, and 10 is added. A table feeds Adapt with heights,
 * including ones no int can hold, and a last test reads its log line with no layout set.
 */
#include "core/ads/AdBannerUIAdaptive.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "platform/HeadlessDriver.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/VerticalLayoutGroup.h"

namespace Orvel::Core::AdsSystem {
namespace {

struct PaddingCase {
    const char* name;
    float height;
    int min;
    int max;
    int padding;
};

// GoogleTest finds this through argument-dependent lookup and prints the case name in a failure
// instead of raw bytes.
void PrintTo(const PaddingCase& c, std::ostream* out) {
    *out << c.name;
}

class AdBannerPaddingTest : public ::testing::TestWithParam<PaddingCase> {};

TEST_P(AdBannerPaddingTest, TheBottomPaddingFollowsTheBannerWithinItsBounds) {
    Platform::Scene scene;
    Platform::GameObject* object = scene.CreateObject("Banner");
    auto* layout = object->AddComponent<Platform::VerticalLayoutGroup>();
    auto* adaptive = object->AddComponent<AdBannerUIAdaptive>();
    adaptive->verticalLayoutGroup = layout;
    adaptive->min = GetParam().min;
    adaptive->max = GetParam().max;
    Platform::CaptureLog log;
    adaptive->Adapt({0.0f, 0.0f, 320.0f, GetParam().height});
    EXPECT_EQ(layout->padding.bottom, GetParam().padding);
}

// For example, 150.9 is cut to 150 and gives 160. A height that is not a number ends at min, so
// 100 + 10. Where min is 200 and max 100, min is applied first: 50 becomes 200, while 300 is not
// below 200 and is cut to 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdBannerPaddingTest,
    ::testing::Values(PaddingCase{"Within", 150.0f, 100, 200, 160},
                      PaddingCase{"BelowMin", 50.0f, 100, 200, 110},
                      PaddingCase{"AboveMax", 300.0f, 100, 200, 210},
                      PaddingCase{"FractionTruncatedBeforeClamp", 90.7f, 100, 200, 110},
                      PaddingCase{"FractionWithin", 150.9f, 100, 200, 160},
                      PaddingCase{"Huge", 1e30f, 100, 200, 210},
                      PaddingCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 100, 200,
                                  110},
                      PaddingCase{"MinAboveMaxBelow", 50.0f, 200, 100, 210},
                      PaddingCase{"MinAboveMaxAbove", 300.0f, 200, 100, 110}),
    [](const ::testing::TestParamInfo<PaddingCase>& info) { return std::string(info.param.name); });

TEST(AdBannerUIAdaptiveTest, LogsTheBannerAreaAndWorksWithoutALayout) {
    Platform::Scene scene;
    auto* adaptive = scene.CreateObject("Banner")->AddComponent<AdBannerUIAdaptive>();
    Platform::CaptureLog log;
    adaptive->Adapt({12.0f, 0.5f, 320.0f, 90.7f});
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"    (x,y): (12,0.5) - WxH: 320x90.7"});
}

}  // namespace
}  // namespace Orvel::Core::AdsSystem

/*
 * Checks how statistic data is read from JSON text and written back. SetData takes an object
 * quietly, even with unknown members, but answers other text with one logged error and an empty
 * record. KeyValue converts separately and without complaint, an unusable member falling back to
 * its default.
 */
#include "core/GameStatistic.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/Log.h"

namespace Orvel::Core {
namespace {

using Platform::CaptureLog;
using KeyValue = GameStatistic::StatisticData::KeyValue;

TEST(GameStatisticTest, TheEmptyRecordIsAnEmptyObject) {
    GameStatistic statistic;
    EXPECT_EQ(statistic.GetData(), "{}");
    CaptureLog log;
    statistic.SetData(statistic.GetData());
    statistic.SetData(R"({"unknown": [1, 2], "key": "x"})");
    EXPECT_TRUE(log.lines.empty());
}

TEST(GameStatisticTest, TextThatIsNotAnObjectLogsOneErrorAndLeavesAFreshRecord) {
    // The last text is refused too, since the whole text must be one object.
    for (const std::string text : {"", "{", "{\"a\":", "[]", "5", "null", "\"{}\"", "{} {}"}) {
        CaptureLog log;
        GameStatistic statistic;
        statistic.SetData(text);
        EXPECT_EQ(log.Texts(),
                  std::vector<std::string>{"Failed to parse statistic data from: " + text})
            << text;
        EXPECT_EQ(statistic.GetData(), "{}");
    }
}

TEST(GameStatisticTest, KeyValueRoundTripsAndIgnoresWhatDoesNotFit) {
    const KeyValue wins{"wins", -3};
    const nlohmann::json json = wins;
    EXPECT_EQ(json.dump(), R"({"key":"wins","value":-3})");
    const auto read = json.get<KeyValue>();
    EXPECT_EQ(read.key, "wins");
    EXPECT_EQ(read.value, -3);

    // Numbers outside the int range become 0 rather than being cut to fit, a quoted 7 is not
    // converted, and an array gives both defaults.
    for (const char* text : {R"({"key": 5, "value": 1e20})", R"({"value": 3000000000})",
                             R"({"value": -3000000000})", R"({"value": "7"})", R"([1])"}) {
        const auto damaged = nlohmann::json::parse(text).get<KeyValue>();
        EXPECT_EQ(damaged.key, "") << text;
        EXPECT_EQ(damaged.value, 0) << text;
    }
}

}  // namespace
}  // namespace Orvel::Core

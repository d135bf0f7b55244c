/*
 * Turns the statistics record into JSON text and back through the nlohmann library, which finds
 * the to_json and from_json functions below by argument type. The record itself has no members, so
 * it is written as an empty object and read back as defaults.
 */
#include "core/GameStatistic.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/LogQuote.h"

namespace Orvel::Core {

std::string GameStatistic::GetData() const {
    return nlohmann::json(data).dump();
}

void GameStatistic::SetData(std::string_view json) {
    // With exceptions switched off, malformed text gives a discarded value. That is not an object
    // either, so it takes the same error path as valid JSON of another kind, such as "[]".
    const nlohmann::json parsed = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (!parsed.is_object()) {
        Platform::Log::Error("Failed to parse statistic data from: " + Platform::LogQuote(json));
        data = StatisticData{};
        return;
    }
    data = parsed.get<StatisticData>();
}

void to_json(nlohmann::json& json, const GameStatistic::StatisticData& /*data*/) {
    json = nlohmann::json::object();
}

void from_json(const nlohmann::json& /*json*/, GameStatistic::StatisticData& data) {
    data = GameStatistic::StatisticData{};
}

void to_json(nlohmann::json& json, const GameStatistic::StatisticData::KeyValue& entry) {
    json = nlohmann::json{{"key", entry.key}, {"value", entry.value}};
}

void from_json(const nlohmann::json& json, GameStatistic::StatisticData::KeyValue& entry) {
    // Reset first, so an entry that is reused keeps nothing from its earlier contents.
    entry = GameStatistic::StatisticData::KeyValue{};
    if (!json.is_object()) {
        return;
    }
    if (const auto key = json.find("key"); key != json.end() && key->is_string()) {
        entry.key = key->get<std::string>();
    }
    // Only whole numbers that fit; a float or an out-of-range number would not convert safely.
    if (const auto value = json.find("value"); value != json.end() && value->is_number_integer()) {
        // The parser stores non-negative whole numbers as unsigned and negative ones as signed, so
        // each needs its own range test before narrowing. 2147483648 is one too large for int and
        // leaves the value at 0.
        if (value->is_number_unsigned()) {
            const auto number = value->get<std::uint64_t>();
            if (number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                entry.value = static_cast<int>(number);
            }
        } else {
            const auto number = value->get<std::int64_t>();
            if (number >= std::numeric_limits<int>::min() &&
                number <= std::numeric_limits<int>::max()) {
                entry.value = static_cast<int>(number);
            }
        }
    }
}

}  // namespace Orvel::Core

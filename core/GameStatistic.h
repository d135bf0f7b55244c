#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/Component.h"

namespace Orvel::Core {

// Exchanges a statistics record as JSON text.
class GameStatistic : public Platform::Component {
public:
    struct StatisticData {
        struct KeyValue {
            std::string key;
            int value = 0;
        };
    };

    StatisticData data;

    std::string GetData() const;
    // NOTE: text that is not a JSON object logs one error and leaves a fresh record.
    void SetData(std::string_view json);
};

// The record's JSON form. Members that are missing or of another kind keep their defaults;
// unknown members are ignored.
void to_json(nlohmann::json& json, const GameStatistic::StatisticData& data);
void from_json(const nlohmann::json& json, GameStatistic::StatisticData& data);
void to_json(nlohmann::json& json, const GameStatistic::StatisticData::KeyValue& entry);
void from_json(const nlohmann::json& json, GameStatistic::StatisticData::KeyValue& entry);

}  // namespace Orvel::Core

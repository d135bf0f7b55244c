// libFuzzer entry for the statistics record's JSON text.
#include "fuzz/StatisticsChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ZoneControl::Fuzz::QuietConsole();
    return ZoneControl::Fuzz::Verdict(
        ZoneControl::Fuzz::StatisticsFault(ZoneControl::Fuzz::AsText(data, size)));
}

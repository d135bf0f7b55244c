// libFuzzer entry for the stored level text, "LP <score> <stars>".
#include "fuzz/ProgressChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ZoneControl::Fuzz::QuietConsole();
    return ZoneControl::Fuzz::Verdict(
        ZoneControl::Fuzz::LevelProgressFault(ZoneControl::Fuzz::AsText(data, size)));
}

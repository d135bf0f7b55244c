// libFuzzer entry for the stored progress text, "GPv3:...".
#include "fuzz/ProgressChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ZoneControl::Fuzz::QuietConsole();
    return ZoneControl::Fuzz::Verdict(
        ZoneControl::Fuzz::GameProgressFault(ZoneControl::Fuzz::AsText(data, size)));
}

// libFuzzer entry for the stored integer lists: a separator byte, then the stored text.
#include "fuzz/IntListChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ZoneControl::Fuzz::QuietConsole();
    return ZoneControl::Fuzz::Verdict(
        ZoneControl::Fuzz::IntListFault(ZoneControl::Fuzz::AsText(data, size)));
}

// libFuzzer entry for the stored match records: the input as the stored text.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "fuzz/RecordsChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ZoneControl::Fuzz::QuietConsole();
    return ZoneControl::Fuzz::Verdict(
        ZoneControl::Fuzz::RecordsFault(ZoneControl::Fuzz::AsText(data, size)));
}

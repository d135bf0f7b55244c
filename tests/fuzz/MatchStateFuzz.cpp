// libFuzzer entry for saved matches: the input as the saved text.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "fuzz/MatchStateChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return ZoneControl::Fuzz::Verdict(
        ZoneControl::Fuzz::MatchStateFault(ZoneControl::Fuzz::AsText(data, size)));
}

// libFuzzer entry for the window automation script: its first line, and the whole text.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "fuzz/InputScriptChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ZoneControl::Fuzz::QuietConsole();
    return ZoneControl::Fuzz::Verdict(
        ZoneControl::Fuzz::InputScriptFault(ZoneControl::Fuzz::AsText(data, size)));
}

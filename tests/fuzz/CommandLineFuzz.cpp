// libFuzzer entry for the command line: the input's NUL-separated pieces as the arguments.
#include <cstddef>
#include <cstdint>

#include "fuzz/CommandLineChecks.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ZoneControl::Fuzz::QuietConsole();
    return ZoneControl::Fuzz::Verdict(
        ZoneControl::Fuzz::CommandLineFault(ZoneControl::Fuzz::AsText(data, size)));
}

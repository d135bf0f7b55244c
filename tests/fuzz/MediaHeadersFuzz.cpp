// libFuzzer entry for the picture and sound headers: arbitrary bytes as a media file.
#include <unistd.h>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "fuzz/MediaHeadersChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The readers take a path; one file per fuzzing process.
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("zc-media-fuzz-" + std::to_string(::getpid()));
    return ZoneControl::Fuzz::Verdict(
        ZoneControl::Fuzz::MediaHeadersFault(ZoneControl::Fuzz::AsText(data, size), file));
}

// libFuzzer entry for the cached advert settings file: arbitrary bytes as the cache.
#include <cstdlib>
#include <string>

#include "fuzz/AdsSettingsChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ZoneControl::Fuzz::QuietConsole();
    // One data folder per fuzzing process, so parallel jobs do not share the cache.
    static const std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zc-ads-fuzz-XXXXXX").string();
        return std::filesystem::path(::mkdtemp(pattern.data()));
    }();
    return ZoneControl::Fuzz::Verdict(
        ZoneControl::Fuzz::AdsSettingsFault(ZoneControl::Fuzz::AsText(data, size), folder));
}

#pragma once

#include <cstdint>
#include <string>

namespace ZoneControl::Frontend::Sdl {

// Starts SDL with the asked subsystems plus SDL_ttf and SDL_image, and stops them again when
// it goes. One runtime at a time per process.
class SdlRuntime {
public:
    // `subsystems` are SDL_INIT_* flags; events come with video.
    explicit SdlRuntime(std::uint32_t subsystems);
    ~SdlRuntime();
    SdlRuntime(const SdlRuntime&) = delete;
    SdlRuntime& operator=(const SdlRuntime&) = delete;

    bool ok() const { return error_.empty(); }
    // Why starting failed; empty when it did not.
    const std::string& error() const { return error_; }

    // Points SDL at drivers that need no display and no sound card (tests, benchmarks, CI).
    // Values already set in the environment are kept.
    static void UseHeadlessDrivers();

private:
    std::string error_;
    bool sdl_ = false;
    bool ttf_ = false;
    bool image_ = false;
};

}  // namespace ZoneControl::Frontend::Sdl

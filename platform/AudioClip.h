#pragma once

#include <filesystem>
#include <string>

namespace Platform {

// A sound among the game's resources. Only its header is read here; the audio backend loads
// the samples from `file` when it first plays it.
struct AudioClip {
    std::string name;     // file name without extension
    std::string path;     // relative to the resource root, with extension, '/' separated
    float length = 0.0f;  // seconds; 0 when the file does not tell
    int frequency = 0;    // samples per second per channel; 0 when unknown
    int channels = 0;
    std::filesystem::path file{};  // empty for clips made in code
};

}  // namespace Platform

/*
 * Plays one input through the advert settings cache as a round trip: the bytes are written to the
 * cache file, read by one settings object, handed to a second as a finished download, and read
 * back by a third. Data folder and preference store are process-wide, so they are replaced first
 * and restored on return. The result is the first broken property, or an empty string.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "core/ads/AdsSettings.h"
#include "fuzz/FuzzSupport.h"
#include "platform/DataFolder.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"

namespace ZoneControl::Fuzz {

// `bytes` as the cached settings file under `dataFolder`: reading it applies exactly those
// bytes, or the empty settings with one warning; a download of what was applied is cached
// and reads back the same.
inline std::string AdsSettingsFault(std::string_view bytes,
                                    const std::filesystem::path& dataFolder) {
    using Orvel::Core::AdsSystem::AdsSettings;
    Platform::DataFolder::Override(dataFolder);
    Platform::PreferenceStore::SetCurrent(std::make_unique<Platform::MemoryPreferenceStore>());
    // Its destructor restores both overrides on the early returns too; declared before the
    // settings objects, it runs after they are destroyed.
    struct Reset {
        ~Reset() {
            Platform::PreferenceStore::SetCurrent(nullptr);
            Platform::DataFolder::Override({});
        }
    } reset;
    std::error_code ec;
    std::filesystem::create_directories(AdsSettings::CachePath().parent_path(), ec);
    {
        // The inner scope closes the stream, so the bytes are flushed before the reader opens the
        // file.
        std::ofstream file(AdsSettings::CachePath(), std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            return {};  // the disk, not the reader
        }
    }

    Platform::CaptureLog log;
    AdsSettings first;
    first.LoadLocalSettings();
    if (!first.ready()) {
        return "settings not applied";
    }
    const std::string applied = first.appliedSettings();
    if (applied != bytes && !applied.empty()) {
        return "applied settings that are not the file";
    }
    // An empty file also applies as empty text, equal to the input, so no warning is demanded
    // there.
    if (applied != bytes && CountLines(log, Platform::LogLevel::Warning) != 1) {
        return "refused the file without exactly one warning";
    }
    if (applied.size() > AdsSettings::kMaxSettingsBytes) {
        return "applied more than the size limit";
    }

    log.Clear();
    AdsSettings downloader;
    downloader.DownloadFinished({AdsSettings::WebResult::Kind::Finished, applied});
    AdsSettings second;
    second.LoadLocalSettings();
    if (second.appliedSettings() != applied) {
        return "a download of the applied settings reads back different";
    }
    return {};
}

}  // namespace ZoneControl::Fuzz

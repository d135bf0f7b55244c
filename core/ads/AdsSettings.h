#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Component.h"

namespace Orvel::Core::AdsSystem {

// The advert settings and their cached copy under the persistent data folder. The settings
// text is kept and re-applied but never interpreted. Writes the preference store directly.
class AdsSettings : public Platform::Component {
public:
    // What a web download hands back when it ends.
    struct WebResult {
        enum class Kind : std::int32_t { InProgress = 0, Finished = 1, Failed = 2 };
        Kind kind = Kind::InProgress;
        std::string text;
    };

    // The largest settings text that is cached or read back.
    static constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

    bool useBanner = false;  // these four are read by nothing
    bool useInterstitial = false;
    bool useSkipablevideo = false;
    bool useUnskipablevideo = false;
    std::string adsSettingsURL;
    // The platform names no application identifier, so the scene gives it.
    std::string applicationIdentifier;

    bool ready() const { return _ready; }
    void ready(bool value) { _ready = value; }

    // Builds the request address; no request is sent, as there is no network here.
    void LoadRemoteSettings();
    const std::string& remoteSettingsAddress() const { return remoteSettingsAddress_; }

    // Marks the settings applied; the text is kept as it is.
    void ApplySettings(const std::string& settingsStr);
    const std::string& appliedSettings() const { return appliedSettings_; }

    // Applies the cached copy. A missing, damaged or unsafe cache applies the empty settings
    // with one log line; the file is left where it is.
    void LoadLocalSettings();
    // A finished download is cached (when it is plain text of a sane size) and applied.
    void DownloadFinished(const WebResult& result);
    // A failed download falls back to the cached copy.
    void DownloadError(const WebResult& result);

    void StorePrefs() {}
    void StoreBool(std::string_view key, bool b);
    // True unless the key holds an integer other than 1.
    bool RestoreBool(std::string_view key) const;

    // "Files/AdsSettings.xml" under the persistent data folder.
    static std::filesystem::path CachePath();

protected:
    void Awake() override;

private:
    bool _ready = false;
    std::string remoteSettingsAddress_;
    std::string appliedSettings_;
};

}  // namespace Orvel::Core::AdsSystem

/*
 * Obtains the advert settings as one text and keeps a cached copy for when a download fails. Awake
 * clears _ready and builds the request address; the result then arrives through DownloadFinished,
 * which caches and applies the text, or DownloadError, which falls back to the cache. Both routes
 * end in ApplySettings, which sets _ready. TextProblem guards the cache in both directions, so a
 * text it refuses is neither written nor accepted when read back.
 */
#include "core/ads/AdsSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>
#include <vector>

#include "core/PlayerData.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace Orvel::Core::AdsSystem {
namespace {

constexpr const char* kCacheFolder = "Files";
constexpr const char* kCacheFile = "AdsSettings.xml";

// Why a text may not serve as settings, or nothing when it may: at most the size limit,
// well-formed UTF-8, and no control characters besides tab and line breaks.
std::optional<std::string> TextProblem(std::string_view text) {
    // Tested first, so the scan below never walks a text over the limit.
    if (text.size() > AdsSettings::kMaxSettingsBytes) {
        return "larger than " + std::to_string(AdsSettings::kMaxSettingsBytes) + " bytes";
    }
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            if (lead < 0x20 && lead != '\t' && lead != '\n' && lead != '\r') {
                return std::string("a control character");
            }
            if (lead == 0x7f) {
                return std::string("a control character");
            }
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t code = 0;
        // Lead bytes 0x80 to 0xbf are continuation bytes, 0xc0 and 0xc1 could only begin overlong
        // forms, and those above 0xf4 would pass 0x10ffff, so all of them fall to the final else.
        // The mask keeps the payload bits of the lead byte.
        if (lead >= 0xc2 && lead <= 0xdf) {
            length = 2;
            code = lead & 0x1f;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            length = 3;
            code = lead & 0x0f;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            length = 4;
            code = lead & 0x07;
        } else {
            return std::string("not UTF-8 text");
        }
        // Must come before the loop, which reads length - 1 bytes past the lead; a sequence cut
        // off at the end of the text is refused here.
        if (i + length > text.size()) {
            return std::string("not UTF-8 text");
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) {
                return std::string("not UTF-8 text");
            }
            // Each continuation byte adds six bits: for e2 82 ac the code goes from 0x2 to 0x82 to
            // 0x20ac.
            code = (code << 6) | (next & 0x3f);
        }
        // The lead byte alone cannot rule these out: e0 80 af decodes to 0x2f, which is overlong,
        // ed a0 80 to the surrogate 0xd800, and f4 90 80 80 to 0x110000, past the last code point.
        const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        const bool surrogate = code >= 0xd800 && code <= 0xdfff;
        if (overlong || surrogate || code > 0x10ffff) {
            return std::string("not UTF-8 text");
        }
        i += length;
    }
    return std::nullopt;
}

// Missing is kept apart from Damaged so that LoadLocalSettings can log an absent cache as
// information and an unusable one as a warning.
struct CacheRead {
    enum class Outcome : std::int32_t { Read = 0, Missing = 1, Damaged = 2 };
    Outcome outcome = Outcome::Missing;
    std::string text;     // with Read
    std::string problem;  // with Damaged
};

CacheRead Damaged(std::string problem) {
    return {CacheRead::Outcome::Damaged, {}, std::move(problem)};
}

// Reads the cache without following links and without blocking on anything that is not a
// plain file; never more than the size limit plus one byte.
CacheRead ReadCache() {
    const std::filesystem::path folder = AdsSettings::CachePath().parent_path();
    std::error_code ec;
    const auto folderStatus = std::filesystem::symlink_status(folder, ec);
    // Tested before ec, because a missing path may set ec as well and would then be reported as
    // damage.
    if (folderStatus.type() == std::filesystem::file_type::not_found) {
        return {CacheRead::Outcome::Missing, {}, {}};
    }
    if (ec) {
        return Damaged(ec.message());
    }
    // O_NOFOLLOW below covers only the last part of the path, so a link in place of the folder has
    // to be caught here.
    if (folderStatus.type() != std::filesystem::file_type::directory) {
        return Damaged("its folder is not a plain folder");
    }

    const std::string path = AdsSettings::CachePath().string();
    // Without O_NONBLOCK, opening a named pipe for reading would wait for a writer. A link at the
    // file itself makes open fail with ELOOP.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            return {CacheRead::Outcome::Missing, {}, {}};
        }
        if (errno == ELOOP) {
            return Damaged("it is a link");
        }
        return Damaged(std::strerror(errno));
    }
    // Closes the descriptor on every return below, including the error ones.
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};

    struct stat info {};
    // Asks about the open descriptor rather than the path, so the answer concerns the very file
    // that is read next.
    if (::fstat(fd, &info) != 0) {
        return Damaged(std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return Damaged("it is not a plain file");
    }
    if (info.st_size < 0 ||
        static_cast<std::uintmax_t>(info.st_size) > AdsSettings::kMaxSettingsBytes) {
        return Damaged("larger than " + std::to_string(AdsSettings::kMaxSettingsBytes) + " bytes");
    }

    std::string text;
    std::vector<char> buffer(4096);
    // The size from fstat can be out of date if the file grows meanwhile. The loop therefore stops
    // once the text has passed the limit, and TextProblem then refuses it.
    while (text.size() <= AdsSettings::kMaxSettingsBytes) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0) {
            // A signal interrupted the read before any data arrived, so it is simply tried again.
            if (errno == EINTR) {
                continue;
            }
            return Damaged(std::strerror(errno));
        }
        if (got == 0) {
            break;
        }
        text.append(buffer.data(), static_cast<std::size_t>(got));
    }
    if (auto problem = TextProblem(text)) {
        return Damaged(*problem);
    }
    return {CacheRead::Outcome::Read, std::move(text), {}};
}

// Writes the whole text to a fresh temporary file beside the cache and renames it over the
// cache, so a reader sees the old copy or the new one, never half of one. Returns why it
// failed, or nothing.
std::optional<std::string> WriteCache(std::string_view text) {
    const std::filesystem::path target = AdsSettings::CachePath();
    const std::filesystem::path folder = target.parent_path();
    std::error_code ec;
    const auto folderStatus = std::filesystem::symlink_status(folder, ec);
    // Only a missing folder is created; anything else in its place, a link included, makes the
    // write fail.
    if (folderStatus.type() == std::filesystem::file_type::not_found) {
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            return "cannot create " + folder.string() + ": " + ec.message();
        }
    } else if (ec || folderStatus.type() != std::filesystem::file_type::directory) {
        return folder.string() + " is not a plain folder";
    }

    // The temporary file sits in the cache's own folder because rename cannot move a file between
    // file systems. mkstemp replaces the six X characters in place, so the later rename and unlink
    // use the real name.
    std::string temporary = (folder / (std::string(kCacheFile) + ".XXXXXX")).string();
    // mkstemp opens with O_EXCL, so a link planted under the temporary name is never followed.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return std::string("cannot create a temporary file: ") + std::strerror(errno);
    }
    std::optional<std::string> problem;
    std::size_t written = 0;
    // write may take fewer bytes than offered: if 4096 of 10000 are taken, the next round offers
    // the remaining 5904 from offset 4096.
    while (written < text.size()) {
        const ssize_t put = ::write(fd, text.data() + written, text.size() - written);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            problem = std::string("cannot write: ") + std::strerror(errno);
            break;
        }
        written += static_cast<std::size_t>(put);
    }
    // Flushed before the rename, so that the cache name is not given to a file whose contents have
    // yet to reach the disk.
    if (!problem && ::fsync(fd) != 0) {
        problem = std::string("cannot write: ") + std::strerror(errno);
    }
    // close comes first in the condition so that it runs even after an earlier problem, whose
    // message is then kept.
    if (::close(fd) != 0 && !problem) {
        problem = std::string("cannot write: ") + std::strerror(errno);
    }
    // rename replaces a link at the target itself rather than the file it points to.
    if (!problem && ::rename(temporary.c_str(), target.c_str()) != 0) {
        problem = std::string("cannot replace the cache: ") + std::strerror(errno);
    }
    // Any failure after mkstemp removes the temporary file and leaves the existing cache as it
    // was.
    if (problem) {
        ::unlink(temporary.c_str());
    }
    return problem;
}

}  // namespace

void AdsSettings::Awake() {
    _ready = false;
    LoadRemoteSettings();
}

void AdsSettings::LoadRemoteSettings() {
    // Only builds and stores the address; _ready stays false until ApplySettings runs.
    remoteSettingsAddress_ = adsSettingsURL + applicationIdentifier + "&market=android";
    // A downloader would report through DownloadFinished or DownloadError.
}

void AdsSettings::ApplySettings(const std::string& settingsStr) {
    // The text is stored as it came, without being parsed.
    appliedSettings_ = settingsStr;
    Platform::PreferenceStore::Current().SetInt(PlayerData::Keys::AdsControllerFirstLaunch, 0);
    _ready = true;
}

void AdsSettings::LoadLocalSettings() {
    // A missing and a damaged cache both leave the switch for the last ApplySettings call, so
    // _ready becomes true however the read ends.
    CacheRead read = ReadCache();
    switch (read.outcome) {
        case CacheRead::Outcome::Read:
            ApplySettings(read.text);
            return;
        case CacheRead::Outcome::Missing:
            Platform::Log::Info("AdsSettings: no cached settings; the defaults apply");
            break;
        case CacheRead::Outcome::Damaged:
            Platform::Log::Warning("AdsSettings: the cached settings at " + CachePath().string() +
                                   " are unusable (" + read.problem + "); the defaults apply");
            break;
    }
    ApplySettings(std::string());
}

void AdsSettings::DownloadFinished(const WebResult& result) {
    if (result.kind != WebResult::Kind::Finished) {
        return;
    }
    if (auto problem = TextProblem(result.text)) {
        Platform::Log::Warning("AdsSettings: the downloaded settings are not cached (" + *problem +
                               ")");
    } else if (auto failure = WriteCache(result.text)) {
        Platform::Log::Warning("AdsSettings: the settings could not be cached (" + *failure + ")");
    }
    // The download holds nothing to release here.
    ApplySettings(result.text);
}

void AdsSettings::DownloadError(const WebResult& result) {
    // Other result kinds are ignored and leave _ready unchanged.
    if (result.kind == WebResult::Kind::Failed) {
        LoadLocalSettings();
    }
}

void AdsSettings::StoreBool(std::string_view key, bool b) {
    Platform::PreferenceStore& store = Platform::PreferenceStore::Current();
    store.SetInt(key, b ? 1 : 0);
    // Saved at once instead of waiting for a later save.
    store.Save();
}

bool AdsSettings::RestoreBool(std::string_view key) const {
    // A key never stored reads as true, because the default is 1; a stored value other than 1
    // reads as false.
    return Platform::PreferenceStore::Current().GetInt(key, 1) == 1;
}

// Worked out afresh on each call, so the reader, the writer and the warning text share one
// definition of the location.
std::filesystem::path AdsSettings::CachePath() {
    return Platform::Application::persistentDataPath() / kCacheFolder / kCacheFile;
}

}  // namespace Orvel::Core::AdsSystem

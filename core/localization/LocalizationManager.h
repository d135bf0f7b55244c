#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/TextFormat.h"
#include "core/localization/KeyNotFoundError.h"
#include "core/localization/LanguageCode.h"
#include "core/localization/LanguageTables.h"
#include "platform/EventHook.h"

namespace Platform {
struct Sprite;
struct AudioClip;
}  // namespace Platform

namespace Orvel::Core::LocalizationSystem {

using Core::FormatArgument;
using Core::TextFormat;

// The one set of language tables of the process, the current language and the player's
// stored choice of it. A static service: it sets itself up on its first use (any call),
// applying the stored or the device language; the tables are read from the resources by
// Read, or by the first lookup that finds none.
class LocalizationManager {
public:
    static constexpr std::string_view folderPath = "Localization";
    static constexpr std::string_view rootPath = "Localization/";
    static constexpr std::string_view keyData = "currentLang";
    static constexpr LanguageCode defaultLang = LanguageCode::English;

    // Reads every table file of the resource folder `path` unless a table exists already,
    // then makes English current without saving or raising events. A faulty row is logged
    // as one error line naming its file and line and skipped; every other row is kept.
    static void Read(std::string_view path);

    // Applies the stored choice: "default" (or nothing stored) follows the device
    // language. NOTE: a stored name that is no language also follows the device language,
    // with one warning line.
    static void Init();
    static bool inited();

    // Makes `code` current, stores it and raises OnChangedLanguage, then
    // LocalizationChanged. Nothing happens when `code` is current already.
    static void SetLanguage(LanguageCode code);

    // The current language; assigning it neither saves nor raises events.
    static LanguageCode Language();
    static void Language(LanguageCode code);

    // Russian when the device's system language is Russian, English for any other.
    static LanguageCode deviceLang();
    static LanguageCode ConvertSystemLanguage(std::string_view systemLanguage);

    // The text of `key` in the current language. Throws KeyNotFoundError with
    // "Translation not found: " + key, or "Language not found: " + language name when there
    // is no table for the current language. There is no fallback.
    static std::string Localize(std::string_view key);
    // The text of `key` used as a composite format: {0}, {1}, ... are the arguments.
    static std::string Localize(std::string_view key, const std::vector<std::string>& args);
    template <FormatArgument... Args>
    requires(sizeof...(Args) > 0) static std::string
        Localize(std::string_view key, const Args&... args) {
        return Localize(key, std::vector<std::string>{TextFormat::ToText(args)...});
    }

    // For callers in the frame loop: a failed lookup logs one error line naming the key and
    // gives none, so the caller can leave its target as it was.
    static std::optional<std::string> TryLocalize(std::string_view key);
    static std::optional<std::string> TryLocalize(std::string_view key,
                                                  const std::vector<std::string>& args);
    template <FormatArgument... Args>
    requires(sizeof...(Args) >
             0) static std::optional<std::string> TryLocalize(std::string_view key,
                                                              const Args&... args) {
        return TryLocalize(key, std::vector<std::string>{TextFormat::ToText(args)...});
    }

    // Every key of the current language's table in table order; empty when it has none.
    static std::vector<std::string> GetKeys();

    // "Localization/Sprites/" and "Localization/Sounds/" followed by the current language.
    static std::string spritesPath();
    static std::string soundsPath();
    // The per-language sprite or clip named `key`; none (with a warning) when absent.
    static const Platform::Sprite* GetSprite(std::string_view key);
    static const Platform::AudioClip* GetSound(std::string_view key);
    // The names of every sprite or clip of the current language's folder.
    static std::vector<std::string> GetSpriteKeys();
    static std::vector<std::string> GetSoundKeys();

    // Raised after a language change: OnChangedLanguage with the new language first, then
    // LocalizationChanged. LocalizationChanged starts with one listener that does nothing.
    static Platform::EventHook<>& LocalizationChanged();
    static Platform::EventHook<LanguageCode>& OnChangedLanguage();

    // Step 1 of reading a table file: every "[Newline]" becomes a line break.
    static std::string ReplaceMarkers(std::string_view text);

    // The tables read so far (for tools and tests).
    static const LanguageTables& Dictionary();

    // Back to the state before the first use: no tables, English, not inited, events with
    // only their initial listener. Tests use it to isolate the static state.
    static void Reset();
};

}  // namespace Orvel::Core::LocalizationSystem

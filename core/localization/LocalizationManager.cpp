/*
 * Keeps one process-wide localisation state and answers text, sprite and sound lookups in its
 * current language. Nearly every entry point reaches the state through Use, whose first call
 * applies the stored or device language. Tables are read later, by the first text lookup that
 * finds none or by an explicit Read, and stay until Reset. A language change through SetLanguage
 * is stored first and then announced through two events, so listeners that look texts up already
 * get the new language.
 */
#include "core/localization/LocalizationManager.h"

#include "core/PlayerData.h"
#include "core/localization/LanguageTableReader.h"
#include "platform/Application.h"
#include "platform/AudioClip.h"
#include "platform/Log.h"
#include "platform/LogQuote.h"
#include "platform/Resources.h"
#include "platform/Sprite.h"

namespace Orvel::Core::LocalizationSystem {
namespace {

// Stands for "no choice made": Init passes it as the fallback for a missing entry, and a stored
// value equal to it also selects the device language.
constexpr std::string_view kDefaultChoice = "default";
// Init and SetLanguage use keyData for the stored choice, so the build stops if it ever differs
// from the key PlayerData declares.
static_assert(LocalizationManager::keyData == PlayerData::Keys::currentLang);

struct State {
    bool started = false;  // the first-use set-up has run
    LanguageTables tables;
    LanguageCode language = LanguageCode::English;
    bool inited = false;
    // A lookup is reading the tables and applying the stored choice. Listeners of the
    // language events may look texts up meanwhile; they must not start another reading, or
    // an empty folder would recurse without end.
    bool loading = false;
    Platform::EventHook<> localizationChanged;
    Platform::EventHook<LanguageCode> onChangedLanguage;
};

// Gives the state without running the set-up. The local static is built on the first call, so
// globals in other files may use it during their own initialisation.
State& RawState() {
    static State state;
    return state;
}

// The state, set up on the first use: the do-nothing listener, no tables, and the stored
// or device language applied.
State& Use() {
    State& state = RawState();
    if (!state.started) {
        // Set before Init, because Init and SetLanguage call Use again; otherwise they would
        // re-enter this branch without end.
        state.started = true;
        state.localizationChanged.AddAuthoredListener([] {});
        LocalizationManager::Init();
    }
    return state;
}

// Clears the flag on every way out, including an exception from a listener. It doesn't restore an
// earlier value, so guards must not be nested; Localize tests the flag before making one.
class LoadingGuard {
public:
    explicit LoadingGuard(State& state) : state_(state) { state_.loading = true; }
    ~LoadingGuard() { state_.loading = false; }
    LoadingGuard(const LoadingGuard&) = delete;
    LoadingGuard& operator=(const LoadingGuard&) = delete;

private:
    State& state_;
};

}  // namespace

// Fills the tables once; with any language present, the call changes nothing, not even the
// language. Otherwise it ends by setting the default language silently, with no store or event, so
// Init has to follow for the player's choice to take effect.
void LocalizationManager::Read(std::string_view path) {
    State& state = Use();
    if (!state.tables.empty()) {
        return;
    }
    const std::vector<Platform::TextAsset> assets = Platform::Resources::LoadAllText(path);
    if (assets.empty()) {
        Platform::Log::Warning("No language tables in " + std::string(path));
    }
    for (const Platform::TextAsset& asset : assets) {
        // All files add to the same tables, and a repeated key keeps its first text, so the order
        // of the assets decides which one wins. Of the report, only the errors are logged.
        const ReadReport report = LanguageTableReader::Read(asset.path, asset.text, state.tables);
        for (const ReadIssue& error : report.errors) {
            Platform::Log::Error("Language table " + error.file + ":" + std::to_string(error.line) +
                                 ": " + error.message);
        }
    }
    // The stored choice is applied by Init, not here.
    state.language = defaultLang;
}

// On first use the language is English. With "default" stored and a "French" device, the result is
// English again, so SetLanguage returns early and "default" stays stored. A "Russian" device
// changes the language, which stores that choice, and later runs no longer follow the device.
void LocalizationManager::Init() {
    State& state = Use();
    state.inited = true;
    const std::string stored = PlayerData::GetString(keyData, kDefaultChoice);
    if (stored == kDefaultChoice) {
        SetLanguage(deviceLang());
        return;
    }
    const std::optional<LanguageCode> code = ParseLanguageCode(stored);
    if (!code) {
        Platform::Log::Warning("Stored language \"" + Platform::LogQuote(stored) +
                               "\" is not a language; using the device language");
        SetLanguage(deviceLang());
        return;
    }
    SetLanguage(*code);
}

bool LocalizationManager::inited() {
    return Use().inited;
}

void LocalizationManager::SetLanguage(LanguageCode code) {
    State& state = Use();
    if (code == state.language) {
        return;
    }
    // Set before the events so that listeners read the new language, and so that a listener
    // setting the same code again returns at the check above.
    state.language = code;
    PlayerData::SetString(keyData, LanguageName(code));
    state.onChangedLanguage.Invoke(code);
    state.localizationChanged.Invoke();
}

LanguageCode LocalizationManager::Language() {
    return Use().language;
}

// Changes the language for lookups only: nothing is stored and no listener is told. A later
// SetLanguage with the same code then does nothing.
void LocalizationManager::Language(LanguageCode code) {
    Use().language = code;
}

LanguageCode LocalizationManager::deviceLang() {
    return ConvertSystemLanguage(Platform::Application::SystemLanguage());
}

LanguageCode LocalizationManager::ConvertSystemLanguage(std::string_view systemLanguage) {
    return systemLanguage == "Russian" ? LanguageCode::Russian : LanguageCode::English;
}

// Throws KeyNotFoundError when the language has no table or the table lacks the key. If reading
// yields no tables, they stay empty and the next lookup outside a load tries again.
std::string LocalizationManager::Localize(std::string_view key) {
    State& state = Use();
    if (state.tables.empty() && !state.loading) {
        LoadingGuard guard(state);
        Read(folderPath);
        // Read has just reset the language, so this brings the stored choice back; if the two
        // differ, the events fire here, inside the lookup.
        Init();
    }
    const std::string language = LanguageName(state.language);
    const LanguageTable* table = state.tables.Find(language);
    if (table == nullptr) {
        throw KeyNotFoundError("Language not found: " + language);
    }
    const std::string* text = table->Find(key);
    if (text == nullptr) {
        throw KeyNotFoundError("Translation not found: " + std::string(key));
    }
    return *text;
}

std::string LocalizationManager::Localize(std::string_view key,
                                          const std::vector<std::string>& args) {
    return TextFormat::Format(Localize(key), args);
}

std::optional<std::string> LocalizationManager::TryLocalize(std::string_view key) {
    try {
        return Localize(key);
    } catch (const KeyNotFoundError& error) {
        Platform::Log::Error("No text for \"" + std::string(key) + "\": " + error.what());
        return std::nullopt;
    }
}

// Only the lookup is covered by the catch; an exception from formatting would reach the caller.
std::optional<std::string> LocalizationManager::TryLocalize(std::string_view key,
                                                            const std::vector<std::string>& args) {
    std::optional<std::string> text = TryLocalize(key);
    if (!text) {
        return std::nullopt;
    }
    return TextFormat::Format(*text, args);
}

// Doesn't load tables, so the list is empty until a text lookup or Read has filled them.
std::vector<std::string> LocalizationManager::GetKeys() {
    State& state = Use();
    const LanguageTable* table = state.tables.Find(LanguageName(state.language));
    return table == nullptr ? std::vector<std::string>{} : table->Keys();
}

std::string LocalizationManager::spritesPath() {
    return std::string(rootPath) + "Sprites/" + LanguageName(Language());
}

std::string LocalizationManager::soundsPath() {
    return std::string(rootPath) + "Sounds/" + LanguageName(Language());
}

// A missing sprite is logged and returned as null, so callers must check the result.
const Platform::Sprite* LocalizationManager::GetSprite(std::string_view key) {
    const Platform::Sprite* sprite =
        Platform::Resources::LoadSprite(spritesPath() + "/" + std::string(key));
    if (sprite == nullptr) {
        Platform::Log::Warning("Sprite " + std::string(key) + " not found in " +
                               LanguageName(Language()) + " language");
    }
    return sprite;
}

const Platform::AudioClip* LocalizationManager::GetSound(std::string_view key) {
    const Platform::AudioClip* clip =
        Platform::Resources::LoadAudioClip(soundsPath() + "/" + std::string(key));
    if (clip == nullptr) {
        Platform::Log::Warning("Sound " + std::string(key) + " not found in " +
                               LanguageName(Language()) + " language");
    }
    return clip;
}

std::vector<std::string> LocalizationManager::GetSpriteKeys() {
    std::vector<std::string> names;
    for (const Platform::Sprite* sprite : Platform::Resources::LoadAllSprites(spritesPath())) {
        names.push_back(sprite->name);
    }
    return names;
}

std::vector<std::string> LocalizationManager::GetSoundKeys() {
    std::vector<std::string> names;
    for (const Platform::AudioClip* clip : Platform::Resources::LoadAllAudioClips(soundsPath())) {
        names.push_back(clip->name);
    }
    return names;
}

Platform::EventHook<>& LocalizationManager::LocalizationChanged() {
    return Use().localizationChanged;
}

Platform::EventHook<LanguageCode>& LocalizationManager::OnChangedLanguage() {
    return Use().onChangedLanguage;
}

std::string LocalizationManager::ReplaceMarkers(std::string_view text) {
    Use();
    return LanguageTableReader::ReplaceMarkers(text);
}

const LanguageTables& LocalizationManager::Dictionary() {
    return Use().tables;
}

// Goes through RawState so that no set-up runs just to be discarded. Tables and listeners are
// dropped, the stored choice remains, and the next Use starts afresh.
void LocalizationManager::Reset() {
    RawState() = State{};
}

}  // namespace Orvel::Core::LocalizationSystem

#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel::Core {

// The game's typed road to the preference store (Platform::PreferenceStore::Current()).
// Every setter saves at once, so each change is on disk when it returns; getters never write
// and never create keys. Booleans are stored as the integers 1 and 0 and read as true only
// for 1. A list of integers is stored as one string: decimal numbers joined by a separator.
// Inside Transact the setters join the transaction: they are kept together, on disk when it
// commits.
class PlayerData {
public:
    // The language table's line the player is told when a change of several values could
    // not be saved.
    static constexpr std::string_view kNotSavedKey = "Common/NotSaved";

    // The fixed keys of the shared key space. Keys built from names (shop items, selectors,
    // timers) are made by their owners from these prefixes.
    struct Keys {
        static constexpr std::string_view HighScore = "HighScore";
        static constexpr std::string_view LastScore = "LastScore";
        static constexpr std::string_view currentLang = "currentLang";
        static constexpr std::string_view MusicVolume = "MusicVolume";
        static constexpr std::string_view SoundVolume = "SoundVolume";
        static constexpr std::string_view tutorialStage = "tutorialStage";
        static constexpr std::string_view tutorialFinished = "tutorialFinished";
        static constexpr std::string_view money = "money";
        static constexpr std::string_view countNamePrefix = "count_";
        static constexpr std::string_view watchNamePrefix = "watch_";
        static constexpr std::string_view countIdPrefix = "count";
        static constexpr std::string_view watchIdPrefix = "watch";
        static constexpr std::string_view selectedPrefix = "selected";
        static constexpr std::string_view GDPR_Accepted = "GDPR_Accepted";
        static constexpr std::string_view AdsControllerFirstLaunch = "AdsControllerFirstLaunch";
        static constexpr std::string_view gameProgress = "game-progress";
        static constexpr std::string_view themeID = "themeID";
        static constexpr std::string_view configAnimations = "configAnimations";
        static constexpr std::string_view configAutoDices = "configAutoDices";
        static constexpr std::string_view configDelays = "configDelays";
        static constexpr std::string_view configAnimationBack = "configAnimationBack";
        static constexpr std::string_view configPlacementHint = "configPlacementHint";
        static constexpr std::string_view configAllowUndo = "configAllowUndo";
        static constexpr std::string_view savedTotal = "savedTotal";
        static constexpr std::string_view savedSplit = "savedSplit";
        static constexpr std::string_view savedPlayerTemplates = "savedPlayerTemplates";
        static constexpr std::string_view savedPlayerPlaces = "savedPlayerPlaces";
        static constexpr std::string_view savedMapSize = "savedMapSize";
        static constexpr std::string_view savedBotLevels = "savedBotLevels";
        static constexpr std::string_view savedRules = "savedRules";
        // The records screen's counts (JSON list of key-value entries).
        static constexpr std::string_view matchRecords = "matchRecords";
        // The unfinished match (its JSON), and a record that could not be read, kept aside.
        static constexpr std::string_view savedMatch = "savedMatch";
        static constexpr std::string_view savedMatchDamaged = "savedMatchDamaged";
    };

    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static void SetString(std::string_view key, std::string_view value);

    static float GetFloat(std::string_view key, float defaultValue);
    static void SetFloat(std::string_view key, float value);

    static int GetInt(std::string_view key, int defaultValue);
    static void SetInt(std::string_view key, int value);

    static bool GetBool(std::string_view name, bool defaultValue);
    static void SetBool(std::string_view name, bool value);

    static void Save();

    // Makes the writes of `change` one change of the store: all of them are kept, or (when the
    // commit fails) none, and the store reads as before. True when they were kept. Called
    // inside another transaction it joins that one.
    static bool Transact(const std::function<void()>& change);

    // The list stored under `key`, or the list `defaultValue` encodes when the key holds no
    // string. Pieces are strict decimal integers (optional sign, digits only, 32-bit range).
    // The separator alone (":") is the empty list. NOTE: stored text with any other piece
    // (an empty string, "1::2", "a:1", a number out of range) reads as the default list, with
    // one warning naming the key and the text. A malformed default gives an empty list and a
    // warning of its own.
    static std::vector<int> GetListInt(std::string_view key, std::string_view defaultValue,
                                       char separator);
    // Stores the list encoding of `list`, then saves. NOTE: the empty list is stored as the
    // separator alone, not as the empty string, so that it reads back as the empty list and
    // not as the caller's default.
    static void SetListInt(std::string_view key, const std::vector<int>& list, char separator);
    // The list encoding of `list`; the empty list gives the empty string. Touches no store.
    static std::string GetStringByListInt(const std::vector<int>& list, char separator);
};

}  // namespace Orvel::Core

/*
 * Checks LocalizationManager from reading tables to looking up texts, sprites and sounds, and how
 * the language is chosen, stored and announced. Each test writes its files through the fixture and
 * then loads them with Read or by a first lookup. The two differ: Read leaves the language at
 * English, while a first use goes on to apply the stored or device language. Setting a language
 * also has two forms, since Language(code) only assigns and SetLanguage(code) saves and raises the
 * events as well.
 */
#include "core/localization/LocalizationManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "LocalizationFixture.h"
#include "platform/Application.h"
#include "platform/AudioClip.h"
#include "platform/Log.h"
#include "platform/Sprite.h"

using Orvel::Core::LocalizationSystem::LanguageCode;
using Orvel::Core::LocalizationSystem::LocalizationManager;
using Platform::CaptureLog;
using Platform::LogLevel;

namespace {

// The empty subclass gives the tests their own suite name, which also becomes part of each test's
// folder name.
class LocalizationManagerTest : public LocalizationTest::LocalizationFixture {};

const char* const kStartTable =
    "Key,English,Russian\nstart,Start,Старт\nroll,{0} rolled {1},{0}: {1}\n";

// Only an English table exists, so Russian has to fail with a missing language instead of
// returning the English text. Keys are compared with their case, and a code without a name is
// shown as its number.
TEST_F(LocalizationManagerTest, LooksUpTheCurrentLanguageWithoutFallback) {
    WriteTable("a.csv", "Key,English\nstart,Start\n");
    struct Case {
        LanguageCode language;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {LanguageCode::English, "start", "Start"},
        {LanguageCode::English, "Start", "KeyNotFoundError: Translation not found: Start"},
        {LanguageCode::English, "", "KeyNotFoundError: Translation not found: "},
        {LanguageCode::Russian, "start", "KeyNotFoundError: Language not found: Russian"},
        {static_cast<LanguageCode>(7), "start", "KeyNotFoundError: Language not found: 7"},
    };
    // Read before the languages are assigned, because reading sets the language back to English.
    LocalizationManager::Read("Localization");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        LocalizationManager::Language(c.language);
        EXPECT_EQ(LookUp([&] { return LocalizationManager::Localize(c.key); }), c.expected);
    }
}

// Doubled braces come out single, so {{ok}} becomes {ok}. Arguments beyond those the text uses are
// ignored, and a missing key throws the same error with or without arguments.
TEST_F(LocalizationManagerTest, FormatsTextsWithArguments) {
    WriteTable("a.csv", "Key,English\nroll,\"Bot {0} rolled {1} x {2}, {{ok}}\"\nplain,Plain\n");
    EXPECT_EQ(LocalizationManager::Localize("roll", 2, 4, 1), "Bot 2 rolled 4 x 1, {ok}");
    EXPECT_EQ(LocalizationManager::Localize("roll", std::vector<std::string>{"a", "b", "c"}),
              "Bot a rolled b x c, {ok}");
    EXPECT_EQ(LocalizationManager::Localize("plain", "unused"), "Plain");
    EXPECT_EQ(LookUp([] { return LocalizationManager::Localize("nope", 1); }),
              "KeyNotFoundError: Translation not found: nope");
}

TEST_F(LocalizationManagerTest, TryLocalizeLogsOneLineWithTheKeyInsteadOfThrowing) {
    WriteTable("a.csv", kStartTable);
    CaptureLog capture;
    EXPECT_EQ(LocalizationManager::TryLocalize("start"), "Start");
    EXPECT_EQ(LocalizationManager::TryLocalize("roll", "Bot", 3), "Bot rolled 3");
    // A successful lookup must log nothing at any level.
    EXPECT_EQ(capture.lines.size(), 0u);

    EXPECT_EQ(LocalizationManager::TryLocalize("nope"), std::nullopt);
    EXPECT_EQ(LocalizationManager::TryLocalize("nope", 1), std::nullopt);
    // The key exists, but no table belongs to code 5, so the logged reason is the language and not
    // the key.
    LocalizationManager::Language(static_cast<LanguageCode>(5));
    EXPECT_EQ(LocalizationManager::TryLocalize("start"), std::nullopt);
    EXPECT_EQ(capture.Texts(LogLevel::Error),
              (std::vector<std::string>{"No text for \"nope\": Translation not found: nope",
                                        "No text for \"nope\": Translation not found: nope",
                                        "No text for \"start\": Language not found: 5"}));
}

// The order of the two steps shows in the result: reading sets English, so a stored choice applied
// before it would be lost and the lookup would give "Start".
TEST_F(LocalizationManagerTest, TheFirstLookupReadsTheTablesAndThenAppliesTheStoredChoice) {
    WriteTable("a.csv", kStartTable);
    store_->SetString("currentLang", "Russian");
    EXPECT_EQ(LocalizationManager::Localize("start"), "Старт");
    EXPECT_EQ(LocalizationManager::Language(), LanguageCode::Russian);
    EXPECT_TRUE(LocalizationManager::inited());
}

TEST_F(LocalizationManagerTest, AfterReadTheLanguageIsEnglishEvenWhenRussianIsStored) {
    WriteTable("a.csv", kStartTable);
    store_->SetString("currentLang", "Russian");
    // The first use applies the stored choice.
    EXPECT_EQ(LocalizationManager::Language(), LanguageCode::Russian);

    // The listeners are added and the saves counted only after the first use, which may raise
    // events and save on its own. What is measured is Read alone.
    int events = 0;
    LocalizationManager::OnChangedLanguage().AddListener([&](LanguageCode) { ++events; });
    LocalizationManager::LocalizationChanged().AddListener([&] { ++events; });
    const int saves = store_->SaveCount();
    // This Read still finds no table, so the call to Language() above applied the stored choice
    // without loading any. Going back to English here is silent: no event, no save, and the stored
    // choice stays Russian.
    LocalizationManager::Read("Localization");
    EXPECT_EQ(LocalizationManager::Language(), LanguageCode::English);
    EXPECT_EQ(LocalizationManager::Localize("start"), "Start");
    EXPECT_EQ(events, 0);
    EXPECT_EQ(store_->SaveCount(), saves);
    EXPECT_EQ(Stored(), "Russian");
}

TEST_F(LocalizationManagerTest, ReadDoesNothingOnceATableExists) {
    WriteTable("a.csv", "Key,English\na,A\n");
    LocalizationManager::Read("Localization");
    WriteTable("b.csv", "Key,English\nb,B\n");
    // Russian serves as a marker: had the second Read done its work, the language would be English
    // again. The switch back afterwards is needed because GetKeys lists the current language's
    // table.
    LocalizationManager::Language(LanguageCode::Russian);
    LocalizationManager::Read("Localization");
    EXPECT_EQ(LocalizationManager::Language(), LanguageCode::Russian);
    LocalizationManager::Language(LanguageCode::English);
    EXPECT_EQ(LocalizationManager::GetKeys(), (std::vector<std::string>{"a"}));
}

// Errors from different files are logged in reading order, each with the table's path and line.
// Key c keeps its text from a.csv, and the faulty row in b.csv does not stop d, which follows it,
// from being added.
TEST_F(LocalizationManagerTest, ReadingErrorsAreLoggedOneLineEachAndTheOtherRowsKept) {
    WriteTable("a.csv", "Key,English,Russian\na,A,А\nb,B\nc,C,С\n");
    WriteTable("b.csv", "Key,English,Russian\nc,C2,С2\nd,D,Д\n");
    CaptureLog capture;
    LocalizationManager::Read("Localization");
    EXPECT_EQ(capture.Texts(LogLevel::Error),
              (std::vector<std::string>{
                  "Language table Localization/a.csv:3: row \"b\" has 2 cells, the header has 3; "
                  "the row is skipped",
                  "Language table Localization/b.csv:2: key \"c\" is already in the English, "
                  "Russian tables; the first text is kept"}));
    EXPECT_EQ(LocalizationManager::GetKeys(), (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(LocalizationManager::Localize("c"), "C");
}

// A read that finds nothing is not remembered as done. The first lookup warns and fails, and the
// second reads the folder again and finds the new table without a Reset in between.
TEST_F(LocalizationManagerTest, AnEmptyFolderIsReadAgainByTheNextLookup) {
    CaptureLog capture;
    EXPECT_EQ(LookUp([] { return LocalizationManager::Localize("a"); }),
              "KeyNotFoundError: Language not found: English");
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "No language tables in Localization"));
    WriteTable("a.csv", "Key,English\na,A\n");
    EXPECT_EQ(LocalizationManager::Localize("a"), "A");
}

TEST_F(LocalizationManagerTest, ALookupFromALanguageEventWhileReadingDoesNotReadAgain) {
    // With no tables and Russian stored, every lookup reads, resets to English and applies
    // Russian again, which raises the events; a listener that looks a text up must not
    // start that over.
    store_->SetString("currentLang", "Russian");
    int calls = 0;
    LocalizationManager::OnChangedLanguage().AddListener([&](LanguageCode) {
        ++calls;
        // The nested lookup has to fail at once with the tables as they are. If it read again, it
        // would raise this event again and the count below would pass 1.
        EXPECT_EQ(LocalizationManager::TryLocalize("a"), std::nullopt);
    });
    CaptureLog capture;
    // The message names Russian, not English, because the stored choice is applied after the
    // reading and before the text is looked up.
    EXPECT_EQ(LookUp([] { return LocalizationManager::Localize("a"); }),
              "KeyNotFoundError: Language not found: Russian");
    EXPECT_EQ(calls, 1);
}

TEST_F(LocalizationManagerTest, SetLanguageStoresAndRaisesBothEventsInOrder) {
    std::vector<std::string> calls;
    auto& changed = LocalizationManager::LocalizationChanged();
    auto& onChanged = LocalizationManager::OnChangedLanguage();
    EXPECT_EQ(changed.Count(), 1u);  // the do-nothing listener
    EXPECT_EQ(onChanged.Count(), 0u);
    changed.AddListener([&] { calls.push_back("changed 1"); });
    // The handle is kept so that this listener, the middle one, can be removed later.
    const auto twice = changed.AddListener([&] { calls.push_back("changed 2"); });
    changed.AddListener([&] { calls.push_back("changed 3"); });
    onChanged.AddListener([&](LanguageCode code) {
        calls.push_back("language " + std::to_string(static_cast<int>(code)));
    });

    const int saves = store_->SaveCount();
    LocalizationManager::SetLanguage(LanguageCode::Russian);
    // OnChangedLanguage is raised before LocalizationChanged, and the listeners of one event run
    // in the order they were added. Russian has the code 1.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"language 1", "changed 1", "changed 2", "changed 3"}));
    EXPECT_EQ(Stored(), "Russian");
    EXPECT_EQ(store_->SaveCount(), saves + 1);

    calls.clear();
    // Setting the language that is already current does nothing: no event and no further save.
    LocalizationManager::SetLanguage(LanguageCode::Russian);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(store_->SaveCount(), saves + 1);

    // Assigning the property neither saves nor tells anyone.
    LocalizationManager::Language(LanguageCode::English);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Stored(), "Russian");

    changed.RemoveListener(twice);
    LocalizationManager::SetLanguage(LanguageCode::Russian);
    EXPECT_EQ(calls, (std::vector<std::string>{"language 1", "changed 1", "changed 3"}));
    EXPECT_EQ(LocalizationManager::Language(), LanguageCode::Russian);
}

// The listeners capture a local variable by reference, so one that outlived its test would write
// to a dead object. Reset drops them and brings back the one do-nothing listener; the change to
// Russian then proves that the old ones are no longer called.
TEST_F(LocalizationManagerTest, ResetReturnsEventsToTheirFirstState) {
    int calls = 0;
    LocalizationManager::LocalizationChanged().AddListener([&] { ++calls; });
    LocalizationManager::OnChangedLanguage().AddListener([&](LanguageCode) { ++calls; });
    LocalizationManager::Reset();
    EXPECT_EQ(LocalizationManager::LocalizationChanged().Count(), 1u);
    EXPECT_EQ(LocalizationManager::OnChangedLanguage().Count(), 0u);
    LocalizationManager::SetLanguage(LanguageCode::Russian);
    EXPECT_EQ(calls, 0);
}

// A missing choice or "default" means the device language, and so does an unknown name, which also
// logs a warning. Names must match exactly: "russian" and "1" are refused. When the device
// decides, Russian is written to the store, while English leaves the stored value as it was, so
// "Klingon" is replaced on a Russian device but "russian" stays on an English one.
TEST_F(LocalizationManagerTest, TheFirstUseAppliesTheStoredOrDeviceLanguage) {
    struct Case {
        std::optional<std::string> stored;
        const char* device;
        LanguageCode expected;
        const char* storedAfter;
        bool warns;
    };
    const Case cases[] = {
        {std::nullopt, "English", LanguageCode::English, "<absent>", false},
        {std::nullopt, "Russian", LanguageCode::Russian, "Russian", false},
        {"default", "Russian", LanguageCode::Russian, "Russian", false},
        {"default", "German", LanguageCode::English, "default", false},
        {"Russian", "English", LanguageCode::Russian, "Russian", false},
        {"English", "Russian", LanguageCode::English, "English", false},
        {"Klingon", "Russian", LanguageCode::Russian, "Russian", true},
        {"russian", "English", LanguageCode::English, "russian", true},
        {"1", "English", LanguageCode::English, "1", true},
        {"", "Russian", LanguageCode::Russian, "Russian", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("<absent>") + " on a " + c.device + " device");
        // Each case needs a clean start, as the one before may have stored a language.
        store_->DeleteAll();
        if (c.stored) {
            store_->SetString("currentLang", *c.stored);
        }
        Platform::Application::SetSystemLanguageForTests(c.device);
        // Reset comes after the store and the device are set, so that the next call is a first use
        // under this case's conditions.
        LocalizationManager::Reset();
        CaptureLog capture;
        // This call is the first use and does the work that the checks after it look at, so it has
        // to stay ahead of them.
        EXPECT_EQ(LocalizationManager::Language(), c.expected);
        EXPECT_TRUE(LocalizationManager::inited());
        EXPECT_EQ(Stored(), c.storedAfter);
        if (c.warns) {
            // Reading the stored value is valid here because every case that warns has one.
            EXPECT_EQ(capture.Texts(LogLevel::Warning),
                      (std::vector<std::string>{"Stored language \"" + *c.stored +
                                                "\" is not a language; using the device "
                                                "language"}));
        } else {
            EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
        }
    }
}

TEST_F(LocalizationManagerTest, DeviceLanguageIsRussianOnlyForRussian) {
    struct Case {
        const char* system;
        LanguageCode expected;
    };
    const Case cases[] = {{"Russian", LanguageCode::Russian},
                          {"English", LanguageCode::English},
                          {"German", LanguageCode::English},
                          {"russian", LanguageCode::English},
                          {"", LanguageCode::English}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        EXPECT_EQ(LocalizationManager::ConvertSystemLanguage(c.system), c.expected);
        // No Reset follows, so deviceLang has to ask for the system language at each call and not
        // keep an earlier answer.
        Platform::Application::SetSystemLanguageForTests(c.system);
        EXPECT_EQ(LocalizationManager::deviceLang(), c.expected);
    }
}

// Keys come in the order they were added across the files, not sorted: z, a, then m. A code
// without a table gives an empty list, where Localize would throw.
TEST_F(LocalizationManagerTest, GetKeysListsTheCurrentTableInOrder) {
    WriteTable("a.csv", "Key,English\nz,Z\na,A\n");
    WriteTable("b.csv", "Key,English,Russian\nm,M,М\n");
    LocalizationManager::Read("Localization");
    EXPECT_EQ(LocalizationManager::GetKeys(), (std::vector<std::string>{"z", "a", "m"}));
    LocalizationManager::Language(LanguageCode::Russian);
    EXPECT_EQ(LocalizationManager::GetKeys(), (std::vector<std::string>{"m"}));
    LocalizationManager::Language(static_cast<LanguageCode>(3));
    EXPECT_TRUE(LocalizationManager::GetKeys().empty());
}

// No tables are written, and the warnings expected at the end do not mention that, so finding
// sprites and sounds works without reading any.
TEST_F(LocalizationManagerTest, FindsSpritesAndSoundsInTheCurrentLanguagesFolders) {
    Write("Localization/Sprites/English/flag.png", Png());
    Write("Localization/Sprites/Russian/flag.png", Png());
    Write("Localization/Sprites/Russian/banner.png", Png());
    Write("Localization/Sounds/Russian/hello.wav", Wav());
    CaptureLog capture;

    EXPECT_EQ(LocalizationManager::spritesPath(), "Localization/Sprites/English");
    EXPECT_EQ(LocalizationManager::soundsPath(), "Localization/Sounds/English");
    const Platform::Sprite* flag = LocalizationManager::GetSprite("flag");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->path, "Localization/Sprites/English/flag.png");
    // The banner exists for Russian only. As with texts there is no fallback to another language:
    // the result is null and a warning is logged.
    EXPECT_EQ(LocalizationManager::GetSprite("banner"), nullptr);
    EXPECT_EQ(LocalizationManager::GetSound("hello"), nullptr);
    EXPECT_EQ(LocalizationManager::GetSpriteKeys(), (std::vector<std::string>{"flag"}));
    EXPECT_TRUE(LocalizationManager::GetSoundKeys().empty());

    LocalizationManager::Language(LanguageCode::Russian);
    EXPECT_EQ(LocalizationManager::spritesPath(), "Localization/Sprites/Russian");
    ASSERT_NE(LocalizationManager::GetSprite("banner"), nullptr);
    const Platform::AudioClip* hello = LocalizationManager::GetSound("hello");
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->path, "Localization/Sounds/Russian/hello.wav");
    // Keys are file names without their extension, and banner comes first although flag was
    // written before it.
    EXPECT_EQ(LocalizationManager::GetSpriteKeys(), (std::vector<std::string>{"banner", "flag"}));
    EXPECT_EQ(LocalizationManager::GetSoundKeys(), (std::vector<std::string>{"hello"}));

    // Only the two failed lookups warn. Listing the sounds for English, which has no sound folder,
    // gives an empty list without a warning.
    EXPECT_EQ(capture.Texts(LogLevel::Warning),
              (std::vector<std::string>{"Sprite banner not found in English language",
                                        "Sound hello not found in English language"}));
}

}  // namespace

/*
 * Drives components that show text, sprites and sounds in the current language through a small
 * scene, then compares their targets, the log and the listener counts. The fixture writes one
 * table with two languages and reads it into LocalizationManager, whose static state the
 * components share. Objects are built inside a SceneBuild so that their fields are set before
 * Awake; a frame then starts them, and only after that is a language change expected to reach
 * them. The selector tests work the other way round: a button or drop-down changes the language,
 * and the manager and labels are checked afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocalizationFixture.h"
#include "core/localization/KeyNotFoundError.h"
#include "core/localization/Localizable.h"
#include "core/localization/LocalizationInitializator.h"
#include "core/localization/LocalizationSelector.h"
#include "core/localization/LocalizedDropdown.h"
#include "core/localization/LocalizedText.h"
#include "core/localization/UILangImage.h"
#include "core/localization/UILangSound.h"
#include "core/localization/UILangSprite.h"
#include "core/localization/UILangText.h"
#include "core/localization/UILangTextMesh.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Dropdown.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/WorldText.h"

namespace LocalizationTest {
namespace {

using namespace Orvel::Core::LocalizationSystem;
using Platform::CaptureLog;
using Platform::LogLevel;

// The first column holds the keys and the header names the languages. The plain language names
// serve as keys for drop-down options and language buttons, the "Language/" keys for the
// selector's label. Keys such as "nope" are left out on purpose, and tests rely on their absence.
const char* const kTable =
    "Key,English,Russian\n"
    "finish,Match finished!,Матч завершён!\n"
    "English,English,Английский\n"
    "Russian,Russian,Русский\n"
    "Language/English,Language: English,Язык: английский\n"
    "Language/Russian,Language: Russian,Язык: русский\n";

class LocalizedComponentsTest : public LocalizationFixture {
protected:
    // The file must be written before Read runs, or the manager would have no texts from it when
    // the first component wakes.
    void SetUp() override {
        LocalizationFixture::SetUp();
        WriteTable("Game.csv", kTable);
        LocalizationManager::Read("Localization");
    }

    // An object with a component of kind T (and its target, when given), created as the
    // scene creates it: fields first, then Awake.
    template <class T, class Target = void, class Setup>
    T* Make(const std::string& name, Setup&& setup) {
        // Holds back Awake until this guard goes out of scope on return, so the component wakes
        // after setup has filled its fields. The caller therefore gets one that is already awake
        // but not yet started.
        Platform::SceneBuild build(scene);
        Platform::GameObject* object = scene.CreateObject(name);
        // The target goes on first, so it is there when the component wakes. Components that need
        // none, such as Widget, leave Target as void.
        if constexpr (!std::is_void_v<Target>) {
            object->AddComponent<Target>();
        }
        T* component = object->AddComponent<T>();
        setup(*component);
        return component;
    }

    Platform::Scene scene;
};

TEST_F(LocalizedComponentsTest, UILangTextFollowsTheLanguageFromItsFirstFrame) {
    auto* lang = Make<UILangText, Platform::Text>("Title", [](UILangText& c) { c.key = "finish"; });
    Platform::Text* text = lang->GetComponent<Platform::Text>();
    // No frame has run yet, so this text was set while the object was being created.
    EXPECT_EQ(text->text, "Match finished!");

    // Created, not yet started: a change now is not seen.
    LocalizationManager::SetLanguage(LanguageCode::Russian);
    EXPECT_EQ(text->text, "Match finished!");
    scene.RunFrame();
    // The language is already Russian here, so the detour through English makes the second call a
    // real change that the started component has to follow.
    LocalizationManager::SetLanguage(LanguageCode::English);
    LocalizationManager::SetLanguage(LanguageCode::Russian);
    EXPECT_EQ(text->text, "Матч завершён!");

    // Destroy alone is not relied on to finish the removal; the flush comes before the count is
    // read. Zero then means that the component took its listener with it.
    scene.Destroy(lang->gameObject());
    scene.FlushDestroyed();
    EXPECT_EQ(LocalizationManager::OnChangedLanguage().Count(), 0u);
}

TEST_F(LocalizedComponentsTest, UILangTextMeshShowsTheTextInTheWorld) {
    auto* lang = Make<UILangTextMesh, Platform::WorldText>(
        "Label", [](UILangTextMesh& c) { c.key = "finish"; });
    scene.RunFrame();
    LocalizationManager::SetLanguage(LanguageCode::Russian);
    EXPECT_EQ(lang->GetComponent<Platform::WorldText>()->text, "Матч завершён!");
}

TEST_F(LocalizedComponentsTest, AMissingTextIsLoggedOnceWithItsKeyAndLeavesTheTextAsItWas) {
    // Opened before the components are created, so errors logged while they wake are counted along
    // with those of the first frame.
    CaptureLog capture;
    auto* lang = Make<UILangText, Platform::Text>("Title", [](UILangText& c) { c.key = "nope"; });
    auto* localized = Make<LocalizedText, Platform::Text>(
        "Caption", [](LocalizedText& c) { c.LocalizationKey = "nope"; });
    // Set after creation and before the first frame, so a failed lookup in that frame would show
    // if it blanked or replaced the text.
    lang->GetComponent<Platform::Text>()->text = "as authored";
    localized->GetComponent<Platform::Text>()->text = "as authored";
    scene.RunFrame();
    EXPECT_EQ(lang->GetComponent<Platform::Text>()->text, "as authored");
    EXPECT_EQ(localized->GetComponent<Platform::Text>()->text, "as authored");
    // Two equal entries, one for each component: creation and the first frame together must not
    // report the same key twice.
    EXPECT_EQ(capture.Texts(LogLevel::Error),
              (std::vector<std::string>{"No text for \"nope\": Translation not found: nope",
                                        "No text for \"nope\": Translation not found: nope"}));
    // The failed lookup has to be handled inside the component and end as an error, not escape
    // from it as an exception.
    EXPECT_EQ(capture.Count(LogLevel::Exception), 0u);
}

TEST_F(LocalizedComponentsTest, AnEmptyKeyIsWarnedAboutAndTheTargetKept) {
    Platform::Sprite authored;
    authored.name = "authored";
    CaptureLog capture;
    auto* text = Make<UILangText, Platform::Text>("T", [](UILangText&) {});
    Make<UILangTextMesh, Platform::WorldText>("M", [](UILangTextMesh&) {});
    Platform::Image* image = nullptr;
    {
        // Built by hand instead of through Make, so that the image already holds a sprite when
        // UILangImage is added and wakes.
        Platform::SceneBuild build(scene);
        Platform::GameObject* object = scene.CreateObject("Flag");
        image = object->AddComponent<Platform::Image>();
        image->sprite = &authored;
        object->AddComponent<UILangImage>();
    }
    Make<UILangSprite, Platform::SpriteRenderer>("S", [](UILangSprite&) {});
    Make<UILangSound, Platform::AudioSource>("A", [](UILangSound&) {});
    // Compared by address: the very same sprite must still be in place, not an equal one.
    EXPECT_EQ(image->sprite, &authored);
    EXPECT_EQ(text->GetComponent<Platform::Text>()->text, "");
    // The warnings follow the order of creation, and since no frame is run they come from creation
    // alone. Each names the component type and its object, which is how an author finds the
    // missing key.
    EXPECT_EQ(capture.Texts(LogLevel::Warning),
              (std::vector<std::string>{"Key in the UILangText component on T is null or empty",
                                        "Key in the UILangTextMesh component on M is null or empty",
                                        "Key in the UILangImage component on Flag is null or empty",
                                        "Key in the UILangSprite component on S is null or empty",
                                        "Key in the UILangSound component on A is null or empty"}));
}

TEST_F(LocalizedComponentsTest, SpritesAndSoundsComeFromTheCurrentLanguagesFolder) {
    Write("Localization/Sprites/English/flag.png", Png());
    Write("Localization/Sprites/Russian/flag.png", Png());
    // There is no English counterpart, so the sound starts out missing and appears only after the
    // switch to Russian.
    Write("Localization/Sounds/Russian/hello.wav", Wav());
    CaptureLog capture;
    auto* image = Make<UILangImage, Platform::Image>("I", [](UILangImage& c) { c.key = "flag"; });
    auto* sprite =
        Make<UILangSprite, Platform::SpriteRenderer>("S", [](UILangSprite& c) { c.key = "flag"; });
    auto* sound =
        Make<UILangSound, Platform::AudioSource>("A", [](UILangSound& c) { c.key = "hello"; });
    // An assertion that stops the test, because the next check dereferences the sprite.
    ASSERT_NE(image->GetComponent<Platform::Image>()->sprite, nullptr);
    // The key carries neither folder nor extension: "flag" in English ends up as
    // Localization/Sprites/English/flag.png.
    EXPECT_EQ(image->GetComponent<Platform::Image>()->sprite->path,
              "Localization/Sprites/English/flag.png");
    // A missing sound leaves the source without a clip.
    EXPECT_EQ(sound->GetComponent<Platform::AudioSource>()->clip(), nullptr);

    scene.RunFrame();
    LocalizationManager::SetLanguage(LanguageCode::Russian);
    EXPECT_EQ(image->GetComponent<Platform::Image>()->sprite->path,
              "Localization/Sprites/Russian/flag.png");
    EXPECT_EQ(sprite->GetComponent<Platform::SpriteRenderer>()->sprite->path,
              "Localization/Sprites/Russian/flag.png");
    const Platform::AudioSource* source = sound->GetComponent<Platform::AudioSource>();
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_EQ(source->clip()->path, "Localization/Sounds/Russian/hello.wav");
    // Changing the language swaps the clip but must not start playback.
    EXPECT_FALSE(source->isPlaying());
    // One warning in total, from the English start; the sprites and the Russian sound were found
    // and add nothing.
    EXPECT_EQ(capture.Texts(LogLevel::Warning),
              (std::vector<std::string>{"Sound hello not found in English language"}));
}

// Records its calls; its Localize fails while `fail` is set.
class Widget : public Localizable {
public:
    // Holds the calls in order, so a test can check the sequence as well as the number.
    std::vector<std::string> calls;
    bool fail = false;

    void SetLocalized(LanguageCode code) override {
        calls.push_back("SetLocalized " + LanguageName(code));
    }
    // The call is recorded before the throw, so a failing Localize still shows up in the list.
    void Localize() override {
        calls.push_back("Localize");
        if (fail) {
            throw KeyNotFoundError("Translation not found: Widget/Title");
        }
    }
};

TEST_F(LocalizedComponentsTest, LocalizableIsToldWhenCreatedAndAfterEveryChangeUntilDestroyed) {
    CaptureLog capture;
    auto* widget = Make<Widget>("Widget", [](Widget& w) { w.key = "Widget/Title"; });
    // The new language is announced before Localize, so an override can rely on knowing it by
    // then.
    EXPECT_EQ(widget->calls, (std::vector<std::string>{"SetLocalized English", "Localize"}));
    scene.RunFrame();
    // Drops whatever creation and the first frame recorded, leaving only the calls of the change
    // below.
    widget->calls.clear();

    widget->fail = true;
    LocalizationManager::SetLanguage(LanguageCode::Russian);
    EXPECT_EQ(widget->calls, (std::vector<std::string>{"SetLocalized Russian", "Localize"}));
    // The exception's message ends up behind the object's name and key, and SetLanguage returns
    // normally in spite of the throw.
    EXPECT_EQ(capture.Texts(LogLevel::Error),
              (std::vector<std::string>{"Localize on Widget (key \"Widget/Title\"): Translation "
                                        "not found: Widget/Title"}));
    EXPECT_EQ(capture.Count(LogLevel::Exception), 0u);

    widget->calls.clear();
    scene.Destroy(widget->gameObject());
    scene.FlushDestroyed();
    // The widget is gone and its pointer must not be used again, so the listener counts stand in
    // for its call list.
    LocalizationManager::SetLanguage(LanguageCode::English);
    EXPECT_EQ(LocalizationManager::OnChangedLanguage().Count(), 0u);
    // One is the count expected with no localized component left, not zero; the destroyed
    // selector's test expects the same.
    EXPECT_EQ(LocalizationManager::LocalizationChanged().Count(), 1u);
}

TEST_F(LocalizedComponentsTest, LocalizedDropdownRenamesItsOptionsAndCaption) {
    auto* localized =
        Make<LocalizedDropdown, Platform::Dropdown>("Sizes", [](LocalizedDropdown& c) {
            // Keys pair with options by position. The middle one has no row, which shows that a
            // failure at index 1 keeps "b" and does not stop index 2 from being renamed.
            c.LocalizationKeys = {"English", "nope", "Russian"};
        });
    auto* dropdown = localized->GetComponent<Platform::Dropdown>();
    Platform::Text* caption = scene.CreateObject("Caption")->AddComponent<Platform::Text>();
    dropdown->captionText = caption;
    dropdown->AddOptions(std::vector<std::string>{"a", "b", "c"});
    // Selects the third option, so the caption must end up with the text for key "Russian", which
    // is "Русский" in the Russian column.
    dropdown->SetValueWithoutNotify(2);
    CaptureLog capture;
    scene.RunFrame();
    LocalizationManager::SetLanguage(LanguageCode::Russian);
    EXPECT_EQ(dropdown->options[0].text, "Английский");
    EXPECT_EQ(dropdown->options[1].text, "b");
    EXPECT_EQ(caption->text, "Русский");
    // The first frame and the language change each look up "nope" once, which gives two errors.
    EXPECT_EQ(capture.Count(LogLevel::Error), 2u);  // once per localisation
}

TEST_F(LocalizedComponentsTest, TheInitializatorReadsTheTablesWhenCreated) {
    // SetUp has already read the tables, so they are reset first; otherwise a filled dictionary
    // would say nothing about the initializator.
    LocalizationManager::Reset();
    store_->SetString("currentLang", "Russian");
    // The stored choice takes effect before any table is read again. Creating the initializator
    // then leaves English as the language, as checked below.
    EXPECT_EQ(LocalizationManager::Language(), LanguageCode::Russian);
    Make<LocalizationInitializator>("Init", [](LocalizationInitializator&) {});
    EXPECT_FALSE(LocalizationManager::Dictionary().empty());
    EXPECT_EQ(LocalizationManager::Language(), LanguageCode::English);
    EXPECT_EQ(LocalizationManager::Localize("finish"), "Match finished!");
}

// The selector in its three forms: label with buttons, drop-down, one button per language.
class LocalizationSelectorTest : public LocalizedComponentsTest {
protected:
    // Makes the form with a label and two buttons, all children of the selector's object. The
    // fields are filled before it wakes; callers still have to run a frame before using it. With
    // localise false the label shows the bare key, such as "Language/English"; with true it shows
    // that key's text.
    LocalizationSelector* MakeSelector(bool localise) {
        Platform::SceneBuild build(scene);
        Platform::GameObject* object = scene.CreateObject("Selector");
        auto* selector = object->AddComponent<LocalizationSelector>();
        selector->localise = localise;
        selector->text = scene.CreateObject("Label", object)->AddComponent<Platform::Text>();
        selector->btnPrev = scene.CreateObject("Prev", object)->AddComponent<Platform::Button>();
        selector->btnNext = scene.CreateObject("Next", object)->AddComponent<Platform::Button>();
        return selector;
    }
};

TEST_F(LocalizationSelectorTest, PrevAndNextSwitchToTheOtherLanguageAndBack) {
    LocalizationSelector* selector = MakeSelector(false);
    scene.RunFrame();
    EXPECT_EQ(selector->text->text, "Language/English");
    struct Press {
        Platform::Button* button;
        LanguageCode expected;
        const char* label;
    };
    // The presses run in sequence, each starting from the language the previous one left. With
    // English first and Russian last, the first Prev wraps from the start to the end and the last
    // Next wraps from the end to the start.
    const Press presses[] = {{selector->btnPrev, LanguageCode::Russian, "Language/Russian"},
                             {selector->btnPrev, LanguageCode::English, "Language/English"},
                             {selector->btnNext, LanguageCode::Russian, "Language/Russian"},
                             {selector->btnNext, LanguageCode::English, "Language/English"}};
    for (const Press& press : presses) {
        press.button->Press();
        EXPECT_EQ(LocalizationManager::Language(), press.expected);
        EXPECT_EQ(selector->text->text, press.label);
        // A press must also save the choice, not just change it in memory.
        EXPECT_EQ(Stored(), LanguageName(press.expected));
    }
}

TEST_F(LocalizationSelectorTest, WithLocaliseTheLabelComesFromTheTablesAndFollowsOtherChanges) {
    LocalizationSelector* selector = MakeSelector(true);
    scene.RunFrame();
    EXPECT_EQ(selector->text->text, "Language: English");
    // The change comes from outside the selector, so the label can follow only by listening to the
    // manager.
    LocalizationManager::SetLanguage(LanguageCode::Russian);
    EXPECT_EQ(selector->text->text, "Язык: русский");
}

TEST_F(LocalizationSelectorTest, TheDropDownListsTheLanguagesAndChangesTheLanguage) {
    Platform::Dropdown* dropdown = nullptr;
    Platform::Text* caption = nullptr;
    {
        Platform::SceneBuild build(scene);
        Platform::GameObject* object = scene.CreateObject("Selector");
        dropdown = object->AddComponent<Platform::Dropdown>();
        caption = scene.CreateObject("Caption", object)->AddComponent<Platform::Text>();
        dropdown->captionText = caption;
        // An old option and a listener are put in place beforehand to prove that the selector
        // replaces both; the listener fails the test if it is ever called.
        dropdown->AddOptions(std::vector<std::string>{"old"});
        dropdown->onValueChanged.AddListener([](int) { ADD_FAILURE() << "not cleared"; });
        object->AddComponent<LocalizationSelector>()->localise = true;
    }
    scene.RunFrame();
    EXPECT_EQ(dropdown->options,
              (std::vector<Platform::Dropdown::OptionData>{{"English"}, {"Russian"}}));
    // The caption shows the "Language/" text, not the name of the selected option, which would be
    // just "English".
    EXPECT_EQ(caption->text, "Language: English");

    // Sets the value with notification, as a user's choice would; index 1 is Russian in the list
    // above.
    dropdown->value(1);
    EXPECT_EQ(LocalizationManager::Language(), LanguageCode::Russian);
    EXPECT_EQ(dropdown->options,
              (std::vector<Platform::Dropdown::OptionData>{{"Английский"}, {"Русский"}}));
    // Renaming the options must keep the selection, and the caption must not fall back to the
    // option's own name.
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_EQ(caption->text, "Язык: русский");
    // Still one listener after the language change: the old one is gone and the selector has not
    // added itself twice.
    EXPECT_EQ(dropdown->onValueChanged.RuntimeCount(), 1u);
}

TEST_F(LocalizationSelectorTest, LanguageButtonsAreMadeOnceAndEachChoosesItsLanguage) {
    LocalizationSelector* selector = nullptr;
    Platform::GameObject* parent = nullptr;
    {
        Platform::SceneBuild build(scene);
        Platform::GameObject* object = scene.CreateObject("Selector");
        Platform::GameObject* templ = scene.CreateObject("LanguageButton", object);
        templ->AddComponent<Platform::Button>();
        scene.CreateObject("Label", templ)->AddComponent<Platform::Text>();
        // The template stays inactive and serves only as a source for copies; the copies must be
        // switched on, as checked below.
        templ->SetActive(false);
        parent = scene.CreateObject("Buttons", object);
        selector = object->AddComponent<LocalizationSelector>();
        selector->localise = true;
        selector->btnTemplate = templ;
        selector->buttonsParent = parent;
    }
    scene.RunFrame();
    // The first frame has already made the buttons, so this second call must not add another pair.
    selector->FillButtons();
    ASSERT_EQ(parent->childCount(), 2u);
    // Looks the text up afresh on each call, so the same helper works before and after the
    // language change.
    auto label = [&](std::size_t i) {
        return parent->GetChild(i)->GetComponentInChildren<Platform::Text>()->text;
    };
    EXPECT_TRUE(parent->GetChild(0)->activeSelf());
    EXPECT_EQ(label(0), "English");
    EXPECT_EQ(label(1), "Russian");

    parent->GetChild(1)->GetComponent<Platform::Button>()->Press();
    EXPECT_EQ(LocalizationManager::Language(), LanguageCode::Russian);
    // The change renames the existing buttons instead of adding new ones, so child 0 is still the
    // English button when it is pressed below.
    EXPECT_EQ(parent->childCount(), 2u);
    EXPECT_EQ(label(0), "Английский");
    EXPECT_EQ(label(1), "Русский");
    parent->GetChild(0)->GetComponent<Platform::Button>()->Press();
    EXPECT_EQ(LocalizationManager::Language(), LanguageCode::English);
}

TEST_F(LocalizationSelectorTest, ADestroyedSelectorLeavesTheButtonsAndEventsAlone) {
    LocalizationSelector* selector = MakeSelector(false);
    // Taken now because the selector cannot be read once it is destroyed.
    Platform::Button* prev = selector->btnPrev;
    // The button lives on after the selector.
    prev->gameObject()->SetParent(nullptr);
    scene.RunFrame();
    scene.Destroy(selector->gameObject());
    scene.FlushDestroyed();
    // The button outlives the selector, so a listener left on it would call into a destroyed
    // object.
    EXPECT_EQ(prev->onClick.RuntimeCount(), 0u);
    EXPECT_EQ(LocalizationManager::LocalizationChanged().Count(), 1u);
    // With no listener left the press does nothing, and the language stays English.
    prev->Press();
    EXPECT_EQ(LocalizationManager::Language(), LanguageCode::English);
}

}  // namespace
}  // namespace LocalizationTest

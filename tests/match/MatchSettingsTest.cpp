/*
 * Checks how MatchSettings turns raw stored preferences into usable values. Each test writes
 * integers or text to an in-memory store, reads them through a MatchSettings built on a
 * three-entry catalogue with defaults of 2 players and 1 human, then compares both the result and
 * the captured warnings. The settings object is created before the values are written, so the
 * tests also rely on each read going to the current store. That store is shared static state,
 * installed in SetUp and removed in TearDown.
 */
#include "match/MatchSettings.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"

namespace MatchTest {
namespace {

using Orvel::Game::ZoneControl::MatchSettings;
using Orvel::Game::ZoneControl::PlayerTemplateScriptable;
using Platform::CaptureLog;
using Platform::LogLevel;

// A damaged stored value of each kind reads as its default or as none, with one warning line
// naming what was stored.
class MatchSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto store = std::make_unique<Platform::MemoryPreferenceStore>();
        store_ = store.get();
        Platform::PreferenceStore::SetCurrent(std::move(store));
        // Iterates by reference so the catalogue holds the addresses of the real entries, which
        // the tests later compare against. Three entries make 0 to 2 the valid indexes.
        for (PlayerTemplateScriptable& entry : entries_) {
            catalogue_.push_back(&entry);
        }
    }
    void TearDown() override { Platform::PreferenceStore::SetCurrent(nullptr); }

    Platform::PreferenceStore* store_ = nullptr;
    std::array<PlayerTemplateScriptable, 3> entries_;
    PlayerTemplateScriptable::Catalogue catalogue_;
};

TEST_F(MatchSettingsTest, DamagedValuesReadAsDefaultsWithOneWarningEach) {
    const MatchSettings settings(catalogue_, 2, 1);
    store_->SetInt("savedTotal", 9);
    store_->SetInt("savedSplit", -3);
    // Only the first entry survives: 1 is valid, 7 is beyond the three-entry catalogue, the second
    // 1 is a repeat, and -1 names no entry. The other slots become null and keep their positions.
    store_->SetString("savedPlayerTemplates", "1:7:1:-1");
    // Corner 4 is past the last corner, 3. Unlike the templates, one bad corner discards the whole
    // list.
    store_->SetString("savedPlayerPlaces", "0:4");
    CaptureLog log;
    EXPECT_EQ(settings.savedTotal(), 2);
    EXPECT_EQ(settings.savedSplit(), 1);
    EXPECT_EQ(settings.savedPlayerTemplates(),
              (MatchSettings::Templates{&entries_[1].data, nullptr, nullptr, nullptr}));
    // Drops the warnings of the three reads above, so the expected list covers the places read
    // alone.
    log.Clear();
    EXPECT_TRUE(settings.savedPlayerPlaces().empty());
    // savedTotal is read again for the places, and warns again.
    const std::vector<std::string> expected{
        "PlayerManager: stored savedTotal 9 is not a player count of 2 to 4; using 2",
        "PlayerManager: stored savedPlayerPlaces \"0:4\" does not give one distinct corner 0 to 3 "
        "to each of 2 players; reading it as none"};
    // Compares the whole list in order. The total falls back from 9 to 2 first, which is why the
    // second line speaks of 2 players.
    EXPECT_EQ(log.Texts(LogLevel::Warning), expected);
}

TEST_F(MatchSettingsTest, WarningLinesNameTheStoredValue) {
    const MatchSettings settings(catalogue_, 2, 1);
    // One above the upper limit of 4; the test before covers the low side with -3.
    store_->SetInt("savedSplit", 5);
    // The first 0 is kept and the repeat becomes null. The result has two slots because the text
    // has two, not one for each possible player.
    store_->SetString("savedPlayerTemplates", "0:0");
    CaptureLog log;
    EXPECT_EQ(settings.savedSplit(), 1);
    EXPECT_EQ(settings.savedPlayerTemplates(),
              (MatchSettings::Templates{&entries_[0].data, nullptr}));
    const std::vector<std::string> expected{
        "PlayerManager: stored savedSplit 5 is not a human count of 0 to 4; using 1",
        "PlayerManager: stored savedPlayerTemplates \"0:0\" holds template indexes outside the "
        "catalogue or repeated; reading them as none"};
    EXPECT_EQ(log.Texts(LogLevel::Warning), expected);
}

// The bot levels and rule variants: stored by name, read back as stored; a damaged text (a name
// that is no level, too few or too many levels, a rule the configuration does not offer) reads
// as the default with one warning line naming it.
TEST_F(MatchSettingsTest, LevelsAndVariantsReadBackOrAsDefaultsWithOneWarning) {
    using ZoneControl::Model::BotLevel;
    using Rules = MatchSettings::Rules;
    const MatchSettings settings(catalogue_, 2, 1);
    const MatchSettings::BotLevels easy(4, BotLevel::Easy);
    // Nothing has been stored yet, so these reads give the plain defaults.
    EXPECT_EQ(settings.savedBotLevels(), easy);
    EXPECT_EQ(settings.savedRules(), Rules{});

    // Only the variants are stored: the other rules belong to no stored choice.
    Rules chosen;
    chosen.cornerTouch = true;
    chosen.fullBoardEnds = true;
    Rules withOthers = chosen;
    // checkOther is set only to show that it gets lost: the stored text omits it, and the value
    // read back equals `chosen`, not `withOthers`.
    withOthers.checkOther = true;
    settings.savedRules(withOthers);
    // Three levels are given for four slots; the missing last one is stored as easy.
    settings.savedBotLevels({BotLevel::Easy, BotLevel::Hard, BotLevel::Normal});
    // Literal texts pin the stored format, names joined by colons, so a renamed level or rule
    // fails here.
    EXPECT_EQ(store_->GetString("savedRules", ""), "cornerTouch:fullBoardEnds");
    EXPECT_EQ(store_->GetString("savedBotLevels", ""), "easy:hard:normal:easy");
    EXPECT_EQ(settings.savedRules(), chosen);
    EXPECT_EQ(settings.savedBotLevels(),
              (MatchSettings::BotLevels{BotLevel::Easy, BotLevel::Hard, BotLevel::Normal,
                                        BotLevel::Easy}));

    struct Damaged {
        const char* key;
        const char* stored;
    };
    // The level rows cover an unknown name, two levels, five levels and a capital letter, as names
    // are case-sensitive. In the first rules row the valid cornerTouch is dropped along with
    // checkOther, since one bad name rejects the whole text.
    for (const Damaged& damaged :
         {Damaged{"savedBotLevels", "easy:expert:easy:easy"},
          Damaged{"savedBotLevels", "hard:hard"},
          Damaged{"savedBotLevels", "easy:easy:easy:easy:hard"},
          Damaged{"savedBotLevels", "Easy:easy:easy:easy"},
          Damaged{"savedRules", "cornerTouch:checkOther"}, Damaged{"savedRules", "lastStanding::"},
          Damaged{"savedRules", "noSuchRule"}}) {
        store_->SetString(damaged.key, damaged.stored);
        // A fresh capture for each row keeps the count of one warning from including earlier rows.
        CaptureLog log;
        if (std::string(damaged.key) == "savedBotLevels") {
            EXPECT_EQ(settings.savedBotLevels(), easy) << damaged.stored;
        } else {
            EXPECT_EQ(settings.savedRules(), Rules{}) << damaged.stored;
        }
        const std::vector<std::string> warnings = log.Texts(LogLevel::Warning);
        // Must be an ASSERT, because warnings[0] is read next and an empty list has no such
        // element.
        ASSERT_EQ(warnings.size(), 1u) << damaged.stored;
        // Matches only the part that names the key and text, such as stored savedBotLevels
        // "hard:hard", leaving the rest of the wording free to change.
        EXPECT_NE(
            warnings[0].find(std::string("stored ") + damaged.key + " \"" + damaged.stored + "\""),
            std::string::npos)
            << warnings[0];
        store_->SetString(damaged.key, "");
    }
}

}  // namespace
}  // namespace MatchTest

/*
 * Checks which stored match records the menu offers to continue, and what happens to the rest. One
 * record, captured from a real bots-only match, serves as the good sample, and single edits of it
 * give most of the bad ones. Each test fills a store first and only then builds a game scene on
 * it, because the record is judged while the scene is built and stepped once. The results are read
 * from the menu button, the store's keys and the captured log. One test goes past the store and
 * writes and reads the database row directly.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "SceneSteps.h"
#include "match/PlayerManager.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/Time.h"
#include "scenes/GameSceneBuilder.h"
#include "support/ScratchFolder.h"

namespace {

using nlohmann::json;
using ZoneControl::Scenes::GameScene;
using ZoneControl::Scenes::GameSceneBuilder;
using ZoneControl::Scenes::GameSceneOptions;
using Phase = Orvel::Game::ZoneControl::PlayerManager::TurnPhase;

// The split is the number of humans, so 0 of a total of 2 leaves two bots and the match plays on
// without input. It must run before a scene is built on the store.
void BotsOnly(Platform::PreferenceStore& store) {
    store.SetInt("savedMapSize", 0);
    store.SetInt("savedTotal", 2);
    store.SetInt("savedSplit", 0);
    store.SetInt("configDelays", 0);
    store.SetInt("configAnimations", 0);
    store.SetInt("GDPR_Accepted", 1);
}

// The drawn game scene on a memory store, its frames stepped by hand.
struct Game {
    // The store must already hold everything the test needs. Clock and random seed are reset
    // before the build, so a run does not depend on the ones before it in the same process. The
    // single step at the end brings the menu to the state that the tests look at.
    explicit Game(Platform::PreferenceStore& store) {
        Platform::Time::Reset();
        Platform::Random::Seed(3);
        game = GameSceneBuilder::Build(scene, GameSceneOptions(store));
        driver.Step(1);
    }
    // Whether the menu offers the saved match (an inactive button is not found).
    bool Offered() { return scene.Find("ContinueButton") != nullptr; }

    // The order matters: members are initialised from top to bottom and the driver is built on the
    // scene. By the time the constructor's body assigns the game and steps, all three exist.
    Platform::Scene scene;
    GameScene game;
    Platform::HeadlessDriver driver{scene, 0.1f};
};

// The record a bots-only match leaves after its first roll.
std::string FirstRecord() {
    Platform::CaptureLog log;  // a bot without a growth cell says so
    Platform::MemoryPreferenceStore store;
    BotsOnly(store);
    Game run(store);
    SceneSteps::Press(run.scene, "CustomGameButton");
    EXPECT_TRUE(SceneSteps::StepUntilShown(run.driver, run.game, "ConfigScreen"));
    SceneSteps::Press(run.scene, "StartButton");
    // Stops at the first check that finds the key, so the record is an early one of a match still
    // in play.
    EXPECT_TRUE(run.driver.StepUntil([&] { return store.HasKey("savedMatch"); }, 600));
    // The checks above do not leave the function, since gtest's ASSERT macros need a void one. If
    // no record was saved, the empty default goes back and the caller has to test for it.
    return store.GetString("savedMatch", "");
}

TEST(MatchRecordTest, OnlyARecordTheGameCanContinueIsOfferedTheRestIsSetAsideWithOneWarning) {
    SceneSteps::ForgetStore forget;
    const std::string good = FirstRecord();
    ASSERT_FALSE(good.empty());
    const json base = json::parse(good);
    // Works on a copy, so each case differs from the valid record in one point and a refusal can
    // only come from that point.
    auto edit = [&base](const std::function<void(json&)>& change) {
        json copy = base;
        change(copy);
        return copy.dump(1);
    };
    struct Case {
        const char* name;
        std::string text;
        bool offered;
    };
    // The cases go from text that does not parse (half a record), through valid JSON of the wrong
    // shape (an array), to complete records with one unacceptable value.
    const std::vector<Case> cases = {
        {"a record of this game", good, true},
        {"damaged", good.substr(0, good.size() / 2), false},
        {"not a match", "[1, 2, 3]", false},
        {"an unknown version", edit([](json& j) { j["version"] = 9; }), false},
        {"a rule the game does not know", edit([](json& j) { j["rules"].push_back("gravity"); }),
         false},
        {"another board-size list", edit([](json& j) { j["game"]["boardSizes"][0] = "16x16"; }),
         false},
        {"another template catalogue", edit([](json& j) { j["game"]["templates"].erase(0); }),
         false},
        {"no lists of its game", edit([](json& j) { j.erase("game"); }), false},
        // Offered, it would fail on every start.
        {"a match that has ended", edit([](json& j) { j["phase"] = "finished"; }), false},
        // Continued, its next turn would overflow the count.
        {"a turn at the int limit", edit([](json& j) { j["turn"] = 2147483647; }), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::MemoryPreferenceStore store;
        BotsOnly(store);
        store.SetString("savedMatch", c.text);
        // Captured before the scene is built, because the warning is logged during the build or
        // the first step.
        Platform::CaptureLog log;
        Game run(store);
        EXPECT_EQ(run.Offered(), c.offered);
        EXPECT_EQ(store.HasKey("savedMatch"), c.offered);
        EXPECT_EQ(store.GetString("savedMatchDamaged", "<none>"), c.offered ? "<none>" : c.text);
        EXPECT_EQ(log.Count(Platform::LogLevel::Warning), c.offered ? 0u : 1u);
        EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0u);
    }
}

// A saved match of another kind than text is set aside as that kind, with its one warning.
TEST(MatchRecordTest, ARecordThatIsNoTextIsSetAsideAsItsOwnKind) {
    SceneSteps::ForgetStore forget;
    Platform::MemoryPreferenceStore store;
    BotsOnly(store);
    store.SetInt("savedMatch", 7);
    {
        Platform::CaptureLog log;
        Game run(store);
        EXPECT_FALSE(run.Offered());
        EXPECT_FALSE(store.HasKey("savedMatch"));
        EXPECT_EQ(store.GetInt("savedMatchDamaged", 0), 7);
        EXPECT_EQ(log.Texts(Platform::LogLevel::Warning),
                  std::vector<std::string>{
                      "MatchRecord: the saved match cannot be continued (it is a whole number, "
                      "not text); it is kept under 'savedMatchDamaged'"});
    }
    // The same store again: the first run removed the key, while the 7 set aside still sits under
    // 'savedMatchDamaged'. The float must replace it there.
    store.SetFloat("savedMatch", 2.5f);
    Platform::CaptureLog log;
    Game run(store);
    EXPECT_FALSE(run.Offered());
    EXPECT_EQ(store.GetFloat("savedMatchDamaged", 0.0f), 2.5f);
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 1u);
}

// Raw bytes in the store file cannot be read as a match; the row itself is moved aside, so
// its bytes and kind are kept for whoever looks into the file, with one warning.
TEST(MatchRecordTest, ARecordOfRawBytesIsKeptAsideAsItsBytes) {
    SceneSteps::ForgetStore forget;
    const ZoneControl::Testing::ScratchFolder folder("match-record");
    const std::filesystem::path file = folder.path() / "store.db";
    {
        // This first opening only creates the file with its table and settings. The block closes
        // the store before the row is inserted over a separate connection.
        auto store = Platform::SqlitePreferenceStore::Open(file);
        ASSERT_TRUE(store);
        BotsOnly(*store);
        store->Save();
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    // The row claims the kind 'string' but holds a two-byte blob, a mismatch written here by plain
    // SQL.
    EXPECT_EQ(sqlite3_exec(db, "INSERT INTO preferences VALUES ('savedMatch', 'string', x'00ff')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    {
        auto store = Platform::SqlitePreferenceStore::Open(file);
        ASSERT_TRUE(store);
        Platform::CaptureLog log;
        Game run(*store);
        EXPECT_FALSE(run.Offered());
        EXPECT_FALSE(store->HasKey("savedMatch"));
        EXPECT_TRUE(store->HasKey("savedMatchDamaged"));
        EXPECT_EQ(log.Texts(Platform::LogLevel::Warning),
                  std::vector<std::string>{
                      "MatchRecord: the saved match cannot be continued (it is a value the store "
                      "cannot read back); it is kept under 'savedMatchDamaged'"});
    }
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* row = nullptr;
    // The row is read by SQL because the store cannot read this value back. hex() is needed as the
    // blob starts with a zero byte, which would end a C string at once; it prints in upper case,
    // hence "00FF".
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT kind, typeof(value), hex(value) FROM preferences "
                                 "WHERE key = 'savedMatchDamaged'",
                                 -1, &row, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(row), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)), "string");
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(row, 1)), "blob");
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(row, 2)), "00FF");
    // The statement must be finalized before the close, which otherwise fails as busy. The column
    // texts compared above are valid only until then.
    sqlite3_finalize(row);
    sqlite3_close(db);
}

// The warning quotes stored names escaped and cut: a template name cannot drive the terminal.
TEST(MatchRecordTest, TheWarningShowsAStoredNameEscaped) {
    SceneSteps::ForgetStore forget;
    json record = json::parse(FirstRecord());
    // The escape sequence clears a terminal when printed raw, and the 300 letters after it make
    // the name long enough to need cutting.
    record["players"][0]["template"] = "\x1b[2J" + std::string(300, 'x');
    Platform::MemoryPreferenceStore store;
    BotsOnly(store);
    store.SetString("savedMatch", record.dump());
    Platform::CaptureLog log;
    Game run(store);
    ASSERT_EQ(log.Count(Platform::LogLevel::Warning), 1u);
    const std::string warning = log.Texts(Platform::LogLevel::Warning).at(0);
    EXPECT_EQ(warning.find('\x1b'), std::string::npos) << warning;
    // The escape byte must appear as four visible characters, with the start of the name still
    // readable after it.
    EXPECT_NE(warning.find("\\x1b[2Jxxx"), std::string::npos) << warning;
    EXPECT_LT(warning.size(), 400u) << warning;
}

// A finished match leaves no record, and nothing but a record makes an offer: a fresh store's
// menu is the menu as it always was.
TEST(MatchRecordTest, AFinishedMatchRemovesItsRecord) {
    SceneSteps::ForgetStore forget;
    Platform::CaptureLog log;  // a bot without a growth cell says so
    Platform::MemoryPreferenceStore store;
    BotsOnly(store);
    Game run(store);
    EXPECT_FALSE(run.Offered());
    SceneSteps::Press(run.scene, "CustomGameButton");
    ASSERT_TRUE(SceneSteps::StepUntilShown(run.driver, run.game, "ConfigScreen"));
    SceneSteps::Press(run.scene, "StartButton");
    // Waiting for the record first gives the last check its meaning: without it, a match that
    // never saved anything would pass too.
    ASSERT_TRUE(run.driver.StepUntil([&] { return store.HasKey("savedMatch"); }, 600));
    ASSERT_TRUE(run.driver.StepUntil(
        [&] { return run.game.playerManager->turnPhase() == Phase::Finished; }, 40000));
    EXPECT_FALSE(store.HasKey("savedMatch"));
}

}  // namespace

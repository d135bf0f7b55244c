#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FinishSteps.h"
#include "SceneSteps.h"
#include "core/State.h"
#include "core/StateManager.h"
#include "core/ads/AdsController.h"
#include "core/ads/DummyAd.h"
#include "match/DiceManager.h"
#include "match/PlayerManager.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/SqliteFaultFileSystem.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "scenes/FinishCoins.h"
#include "scenes/FinishPayout.h"
#include "scenes/GameSceneBuilder.h"
#include "support/ScratchFolder.h"

using namespace ZoneControl::Scenes;
using Platform::SqliteFaultFileSystem;
using SceneSteps::Press;

namespace {

namespace fs = std::filesystem;

// Catalogue positions of the shop grid's rows.
constexpr int kDark = 3;
constexpr int kTeal = 8;

std::unique_ptr<Platform::SqlitePreferenceStore> OpenStore(const fs::path& file) {
    Platform::SqlitePreferenceStore::WriteOptions options;
    options.fileSystem = SqliteFaultFileSystem::Name();
    options.retryInBackground = false;
    return Platform::SqlitePreferenceStore::Open(file, options);
}

// The drawn game at the reference size over a store file, quick turns, frames stepped by hand.
class Game {
public:
    explicit Game(Platform::PreferenceStore& store) {
        store.SetInt("GDPR_Accepted", 1);
        Platform::Screen::SetSize(1080, 1920);
        Platform::Time::Reset();
        Platform::Random::Seed(7);
        GameSceneOptions options(store);
        options.fast = true;
        game = GameSceneBuilder::Build(scene, options);
        driver.Step(1);
    }

    void OpenShop() {
        Press(scene, "ShopButton");
        ASSERT_TRUE(SceneSteps::StepUntilShown(driver, game, "ShopScreen"));
        driver.Step(2);
    }
    Platform::GameObject* Element(const std::string& name) const {
        return game.canvas->gameObject()->FindChild(name);
    }
    std::string TextOf(Platform::GameObject* parent, const std::string& name) const {
        return parent->FindChild(name)->GetComponent<Platform::Text>()->text;
    }
    std::string Message() const { return TextOf(Element("ShopScreen"), "Message"); }
    std::string Money() const { return TextOf(Element("ShopBalance"), "Money"); }
    bool Offered(int entry) const {
        return Element("ShopItem (" + std::to_string(entry) + ")")
            ->FindChild("ActionButton")
            ->activeSelf();
    }
    void Act(int entry) {
        Element("ShopItem (" + std::to_string(entry) + ")")
            ->FindChild("ActionButton")
            ->GetComponent<Platform::Button>()
            ->Press();
        driver.Step(1);
    }
    // Runs the dummy advert that is up to its end and closes it.
    void WatchAdvert() {
        auto* controller = Orvel::Core::AdsSystem::AdsController::instance();
        Platform::GameObject* advert = controller->fullbanner.get()->gameObject();
        driver.Step(120);
        advert->FindChild("CloseButton")->GetComponent<Platform::Button>()->Press();
        driver.Step(2);
    }
    // The shop open on the dice carousel's `set`.
    void ShowDiceSet(int set) {
        OpenShop();
        for (int i = 0; i < set; ++i) {
            Press(scene, "NextDiceButton");
        }
    }
    void BuyDiceSet() {
        Press(scene, "DiceBuyButton");
        driver.Step(1);
    }
    void StartMatch() {
        Press(scene, "CustomGameButton");
        ASSERT_TRUE(SceneSteps::StepUntilShown(driver, game, "ConfigScreen"));
        Press(scene, "StartButton");
        ASSERT_TRUE(SceneSteps::StepUntilShown(driver, game, "MatchScreen"));
    }
    bool Finished() const {
        return game.states->currentState &&
               game.states->currentState->state == Orvel::Core::States::Finish;
    }
    void PlayToTheFinish() {
        ASSERT_TRUE(driver.StepUntil(
            [&] {
                FinishSteps::PlaceForTheHuman(game);
                return Finished();
            },
            20000));
    }
    const FinishPayout& payout() const {
        return *scene.Find("CoreGameManager")->GetComponent<FinishPayout>();
    }

    SceneSteps::ForgetStore forget;
    Platform::Scene scene;
    GameScene game;
    Platform::HeadlessDriver driver{scene, 0.05f};
};

// One change that the game must keep whole: the store before it, the steps up to it, the
// change itself and the keys it writes; for a change in the shop, what its screen must show
// of the stored values once the change could not be saved.
struct GroupedChange {
    const char* name;
    std::function<void(Platform::PreferenceStore&)> prepare;
    std::function<void(Game&)> lead;
    std::function<void(Game&)> change;
    std::vector<std::string> keys;
    std::function<void(Game&)> showsStored;
    // A key the change removes, written again and again before it (the saved match): it must
    // be there exactly while the rest of the change is not.
    std::string removed = {};
};

void PrepareMatch(Platform::PreferenceStore& store) {
    store.SetInt("savedMapSize", 0);
    store.SetInt("savedTotal", 2);
    store.SetInt("savedSplit", 1);
    store.SetInt("money", 50);
}

const std::vector<GroupedChange>& Changes() {
    static const std::vector<GroupedChange> changes{
        {"finish",
         PrepareMatch,
         [](Game& game) { game.StartMatch(); },
         [](Game& game) { game.PlayToTheFinish(); },
         {"money", "HighScore", "LastScore", "matchRecords", "game-progress"},
         {},
         "savedMatch"},
        {"purchase",
         [](Platform::PreferenceStore& store) { store.SetInt("money", 400); },
         [](Game& game) { game.OpenShop(); },
         [](Game& game) { game.Act(kDark); },
         {"money", "ThemeDark", "themeID"},
         [](Game& game) { EXPECT_TRUE(game.Offered(kDark)); }},
        {"exchange",
         [](Platform::PreferenceStore& store) { store.SetInt("count_Star", 4); },
         [](Game& game) { game.OpenShop(); },
         [](Game& game) { game.Act(kTeal); },
         {"count_Star", "LookTeal"},
         [](Game& game) { EXPECT_TRUE(game.Offered(kTeal)); }},
        {"reward",
         {},
         [](Game& game) { game.OpenShop(); },
         [](Game& game) {
             Press(game.scene, "WatchCoinsButton");
             game.WatchAdvert();
         },
         {"money", "coinsOfferWaiting"},
         [](Game& game) {
             EXPECT_TRUE(game.Element("WatchCoinsButton")->activeSelf());
             EXPECT_FALSE(game.Element("CoinsWaiting")->activeSelf());
         }},
        {"wait's end",
         [](Platform::PreferenceStore& store) {
             store.SetInt("coinsOfferWaiting", 1);
             store.SetInt("coinsOfferTimer", 1);  // the last second of the wait
         },
         [](Game&) {},
         [](Game& game) { game.driver.Step(40); },
         {"coinsOfferTimer", "coinsOfferWaiting"},
         {}},
        {"dice purchase",
         [](Platform::PreferenceStore& store) { store.SetInt("money", 400); },
         [](Game& game) { game.ShowDiceSet(1); },
         [](Game& game) { game.BuyDiceSet(); },
         {"money", "DiceSet1", "DiceSet"},
         [](Game& game) {
             EXPECT_TRUE(game.Element("DiceBuyButton")->activeSelf());
             EXPECT_FALSE(game.Element("InUse")->activeSelf());
             for (const auto& die : game.game.dice->dices) {
                 EXPECT_EQ(die.diceSkin, 0);
             }
         }},
        {"advert's item",
         {},
         [](Game& game) { game.ShowDiceSet(2); },
         [](Game& game) {
             Press(game.scene, "DiceWatchButton");
             game.WatchAdvert();
         },
         {"watch_DiceSet2"},
         [](Game& game) {
             EXPECT_EQ(game.TextOf(game.Element("DiceWatchButton"), "Cost"), "0/2");
         }},
    };
    return changes;
}

using Values = std::map<std::string, std::string>;

Values Read(const fs::path& file, const std::vector<std::string>& keys) {
    Platform::CaptureLog quiet;
    auto store = OpenStore(file);
    Values values;
    for (const std::string& key : keys) {
        std::string text = store->GetString(key, "");
        if (key == "game-progress") {
            text = text.substr(0, text.rfind(':'));  // without the playing time, a clock's
        }
        values[key] =
            store->HasKey(key) ? std::to_string(store->GetInt(key, -1)) + "/" + text : "<missing>";
    }
    return values;
}

// Runs the change in a child process over a fresh copy of the store; the child ends at the
// `sync`-th sync of the change (0: never; below 0: just before the change). Gives whether the
// change ran to its end. A change that runs to its end writes how many syncs it made beside
// the store.
bool RunChild(const GroupedChange& change, const fs::path& file, int sync) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        fs::remove(file.string() + suffix);
    }
    const pid_t child = ::fork();
    if (child == 0) {
        {
            Platform::CaptureLog quiet;
            auto store = OpenStore(file);
            if (change.prepare) {
                change.prepare(*store);
            }
            Game game(*store);
            change.lead(game);
            if (sync < 0) {
                ::_exit(SqliteFaultFileSystem::kKilledAtSync);
            }
            SqliteFaultFileSystem::ExitAtSync(sync);
            change.change(game);
            std::ofstream(file.string() + ".syncs") << SqliteFaultFileSystem::Syncs();
            SqliteFaultFileSystem::ExitAtSync(0);
        }
        ::_exit(0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        ADD_FAILURE() << "the child did not exit";
        return true;
    }
    EXPECT_TRUE(WEXITSTATUS(status) == 0 ||
                WEXITSTATUS(status) == SqliteFaultFileSystem::kKilledAtSync)
        << "exit " << WEXITSTATUS(status);
    return WEXITSTATUS(status) == 0;
}

int SyncsOfTheWholeChange(const fs::path& file) {
    int syncs = 0;
    std::ifstream(file.string() + ".syncs") >> syncs;
    return syncs;
}

// The game killed at each sync of the change in turn: started again, it finds all of the
// change or none of it.
TEST(GroupedChangeKillTest, AKillAtAnyCommitKeepsTheChangeWholeOrNotAtAll) {
    ZoneControl::Testing::ScratchFolder dir("grouped-change");
    const fs::path file = dir.path() / "preferences.sqlite3";
    for (const GroupedChange& change : Changes()) {
        SCOPED_TRACE(change.name);
        ASSERT_FALSE(RunChild(change, file, -1));
        const Values before = Read(file, change.keys);
        ASSERT_TRUE(RunChild(change, file, 0));
        const Values after = Read(file, change.keys);
        ASSERT_NE(before, after);
        // A change made of many saves (a whole match before its finish) is killed at the last
        // of them, where the change itself commits.
        const int syncs = SyncsOfTheWholeChange(file);
        ASSERT_GT(syncs, 0);
        bool ended = false;
        for (int sync = std::max(1, syncs - 12); !ended && sync <= syncs + 1; ++sync) {
            ended = RunChild(change, file, sync);
            const Values found = Read(file, change.keys);
            EXPECT_TRUE(found == before || found == after)
                << "killed at sync " << sync << ": " << testing::PrintToString(found) << " not "
                << testing::PrintToString(before) << " nor " << testing::PrintToString(after);
            if (!change.removed.empty()) {
                EXPECT_EQ(Read(file, {change.removed})[change.removed] != "<missing>",
                          found == before)
                    << "killed at sync " << sync << ": '" << change.removed << "' and the rest";
            }
        }
        EXPECT_TRUE(ended);
    }
}

// Lines of the store telling that a change of several values was not kept.
int NotKeptLines(const Platform::CaptureLog& log) {
    int lines = 0;
    for (const Platform::LogLine& line : log.lines) {
        lines += line.text.starts_with("Preference store: a change of several values") ? 1 : 0;
    }
    return lines;
}

// A disk that refuses every write at a change in the shop: nothing is paid or given, the
// screen shows the stored values and tells the player once, and the same change on a disk
// with room again is saved.
TEST(GroupedChangeKillTest, AFullDiskAtAShopChangeLosesNothingAndSaysSoOnce) {
    for (const GroupedChange& change : Changes()) {
        if (!change.showsStored) {
            continue;  // not a change in the shop: the finish has a test of its own, below
        }
        SCOPED_TRACE(change.name);
        ZoneControl::Testing::ScratchFolder dir("grouped-change");
        const fs::path file = dir.path() / "preferences.sqlite3";
        auto store = OpenStore(file);
        if (change.prepare) {
            change.prepare(*store);
        }
        Game game(*store);
        change.lead(game);
        const Values before = Read(file, change.keys);
        {
            Platform::CaptureLog log;
            SqliteFaultFileSystem::FailWrites(true);
            change.change(game);
            SqliteFaultFileSystem::FailWrites(false);
            EXPECT_EQ(NotKeptLines(log), 1);
        }
        EXPECT_EQ(Read(file, change.keys), before);
        EXPECT_EQ(game.Message(), "Could not save: nothing was changed");
        EXPECT_EQ(game.Money(), std::to_string(store->GetInt("money", 0)));
        if (change.showsStored) {
            change.showsStored(game);
        }

        change.change(game);
        EXPECT_NE(Read(file, change.keys), before);
    }
}

// A disk that refuses every write at the finish: nothing is paid or recorded, the player is
// told once, the game goes on, and the next finish, on a disk that has room again, is saved.
TEST(GroupedChangeKillTest, AFullDiskAtTheFinishLosesNothingAndSaysSoOnce) {
    ZoneControl::Testing::ScratchFolder dir("grouped-change");
    const fs::path file = dir.path() / "preferences.sqlite3";
    auto store = OpenStore(file);
    PrepareMatch(*store);
    Game game(*store);
    game.StartMatch();
    game.game.playerManager->saveMatch = false;
    const std::vector<std::string> keys = Changes().front().keys;
    const Values before = Read(file, keys);
    {
        Platform::CaptureLog log;
        SqliteFaultFileSystem::FailWrites(true);
        game.PlayToTheFinish();
        game.driver.Step(30);
        SqliteFaultFileSystem::FailWrites(false);
        int unsaved = 0;
        for (const Platform::LogLine& line : log.lines) {
            unsaved +=
                line.text.starts_with("Preference store: a change of several values") ? 1 : 0;
        }
        EXPECT_EQ(unsaved, 1);
    }
    EXPECT_EQ(Read(file, keys), before);
    EXPECT_EQ(store->GetInt("money", 0), 50);
    EXPECT_FALSE(game.payout().outcome.saved);
    EXPECT_EQ(game.payout().outcome.coins, 0);
    Press(game.scene, "RankingButton");
    game.driver.Step(30);
    Platform::GameObject* coins = game.scene.Find("FinishMoney");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->GetComponent<FinishCoins>()->coinsText->text,
              "Could not save: nothing was changed");

    Platform::CaptureLog quiet;  // the bots' own lines
    Press(game.scene, "RestartButton");
    game.driver.Step(5);
    game.PlayToTheFinish();
    EXPECT_TRUE(game.payout().outcome.saved);
    EXPECT_GT(store->GetInt("money", 0), 50);
    EXPECT_NE(Read(file, keys), before);
}

}  // namespace

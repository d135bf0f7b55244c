/*
 * Checks how RandomSound picks a clip from its list and when it refuses to play. Make builds an
 * object with its own AudioSource, and the tests then request clips by index, with -1 asking for a
 * random one. Results are read from the Play calls the backend recorded, so a refused request
 * shows as an absent entry.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "SoundFixture.h"
#include "core/sound/RandomSound.h"
#include "platform/Random.h"

namespace SoundTest {
namespace {

using Orvel::Core::SoundSystem::RandomSound;

class RandomSoundTest : public SoundFixture {
protected:
    RandomSound* Make(std::vector<const Platform::AudioClip*> clips) {
        Platform::SceneBuild build(scene);
        Platform::GameObject* object = scene.CreateObject("Random");
        object->AddComponent<Platform::AudioSource>();
        auto* random = object->AddComponent<RandomSound>();
        random->sounds = std::move(clips);
        return random;
    }
};

TEST_F(RandomSoundTest, RequestWhileSourcePlaysIsDropped) {
    RandomSound* random = Make({&click, &roll});
    ASSERT_EQ(random->source.get(), random->GetComponent<Platform::AudioSource>());
    // Starts roll, which lasts 1.0 s; the next two requests come with no time passed, so the
    // source is still busy.
    random->Play(1);
    random->Play(-1);
    random->Play(0);
    EXPECT_EQ(Played(), (std::vector<const Platform::AudioClip*>{&roll}));

    // 1.5 s outlasts the 1.0 s roll, which frees the source for click.
    driver.StepSeconds(1.5f);
    random->Play(0);
    EXPECT_EQ(Played(), (std::vector<const Platform::AudioClip*>{&roll, &click}));
}

TEST_F(RandomSoundTest, RandomPickStaysInsideTheList) {
    RandomSound* random = Make({&click, &roll, &music});
    // A fixed seed makes the 200 draws the same on each run.
    Platform::Random::Seed(7);
    std::vector<int> seen(3, 0);
    for (int i = 0; i < 200; ++i) {
        const int id = random->GetID(-1);
        ASSERT_GE(id, 0);
        ASSERT_LT(id, 3);
        ++seen[static_cast<std::size_t>(id)];
    }
    // The product is above zero only if every index came up at least once.
    EXPECT_GT(seen[0] * seen[1] * seen[2], 0);
    EXPECT_EQ(random->GetID(2), 2);
}

struct BadRequest {
    const char* name;
    std::vector<const Platform::AudioClip*> clips;
    int id;
};

void PrintTo(const BadRequest& c, std::ostream* os) {
    *os << c.name;
}

class RandomSoundBadRequestTest : public RandomSoundTest,
                                  public ::testing::WithParamInterface<BadRequest> {};

TEST_P(RandomSoundBadRequestTest, PlaysNothing) {
    RandomSound* random = Make(GetParam().clips);
    EXPECT_EQ(random->GetAudio(GetParam().id), nullptr);
    random->Play(GetParam().id);
    EXPECT_TRUE(Played().empty());
}

// Stands at namespace scope because the cases keep its address, and they are built before a
// fixture with its own clips exists.
const Platform::AudioClip kClip{"Clip", "Clip.wav", 1.0f};

INSTANTIATE_TEST_SUITE_P(Cases, RandomSoundBadRequestTest,
                         ::testing::Values(BadRequest{"EmptyListRandom", {}, -1},
                                           BadRequest{"EmptyListFirst", {}, 0},
                                           BadRequest{"PastTheEnd", {&kClip}, 1},
                                           BadRequest{"NegativeIndex", {&kClip}, -2},
                                           BadRequest{"MissingClip", {nullptr}, 0}),
                         [](const ::testing::TestParamInfo<BadRequest>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace SoundTest

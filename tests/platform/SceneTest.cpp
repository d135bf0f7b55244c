/*
 * Pins down how a scene runs its objects: the order of lifecycle calls, what takes effect within a
 * frame and what waits for its end, and how lookup, cloning and scene loading treat hidden,
 * destroyed or kept objects. Small components write their calls into a journal, a string or a
 * counter owned by the test, which then steps a headless driver and compares the record. Hiding
 * and showing act at once, while destruction and scene loads need a further step to show. Time,
 * Input and the scene registry are global, so tests reset what they rely on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/HeadlessDriver.h"
#include "platform/Input.h"
#include "platform/Instance.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

using namespace Platform;

namespace {

// Records the order of its lifecycle calls, as the scene makes them.
class Recorder : public Component {
public:
    // Without a journal the recorder writes nothing and only counts its updates. Cloning copies
    // the pointer, so a copy writes to the same journal as its template.
    explicit Recorder(std::vector<std::string>* journal = nullptr) : journal(journal) {}

    std::vector<std::string>* journal;
    std::string label = "r";
    int updates = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    // Counted and not noted, so the exact journal comparisons do not depend on how many frames
    // ran.
    void Update() override { ++updates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* call) {
        if (journal) {
            journal->push_back(label + "." + call);
        }
    }
};

class Single : public Component {
public:
    static Single* instance() { return Instance<Single>::Get(); }
};

class Thrower : public Component {
protected:
    void Update() override { throw std::runtime_error("boom"); }
};

// Keeps a reference to a sibling object inside its own template.
class Linked : public Component {
public:
    Recorder* inner = nullptr;
    Recorder* outer = nullptr;

protected:
    // Runs on the copy once its fields hold the template's pointers. Remap turns a pointer to
    // something inside the template into its counterpart in the copy and returns a pointer to
    // anything outside unchanged.
    void OnCloned(const CloneMap& map) override {
        inner = map.Remap(inner);
        outer = map.Remap(outer);
    }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Input::Reset();
    }
    // Declared before the scene: components write to it while the scene is torn down.
    std::vector<std::string> journal;
    // The driver keeps stepping this scene, so the scene is declared first and destroyed last of
    // the two.
    Scene scene;
    HeadlessDriver driver{scene, 0.1f};
};

TEST_F(SceneTest, LifecycleRunsInOrderAndStartWaitsForTheFirstFrame) {
    GameObject* object = scene.CreateObject("a");
    auto* recorder = object->AddComponent<Recorder>(&journal);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));

    driver.Step(2);
    EXPECT_EQ(journal.back(), "r.Start");
    // Two steps give two updates, so the frame that runs Start also runs Update.
    EXPECT_EQ(recorder->updates, 2);

    scene.Destroy(object);
    EXPECT_EQ(journal.back(), "r.Start") << "destruction waits for the end of the frame";
    EXPECT_EQ(scene.Find("a"), nullptr) << "an object marked for destruction is not found";
    driver.Step();
    // The whole journal is compared, so this also shows that Awake and Start ran once and that
    // OnDisable comes before OnDestroy.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.OnDisable",
                                                 "r.OnDestroy"}));
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(SceneTest, BuildingDefersAwakeUntilFieldsAreSet) {
    std::string labelSeenInAwake;
    {
        // Holds back Awake until the end of this block. Without it AddComponent would call Awake
        // right away, and the entry would read "r.Awake" because the label is set only afterwards.
        SceneBuild build(scene);
        auto* recorder = scene.CreateObject("a")->AddComponent<Recorder>(&journal);
        recorder->label = "set";
        EXPECT_TRUE(journal.empty());
    }
    EXPECT_EQ(journal.front(), "set.Awake");
}

TEST_F(SceneTest, HiddenObjectsStopUpdatingAndHearOnDisable) {
    GameObject* parent = scene.CreateObject("parent");
    GameObject* child = scene.CreateObject("child", parent);
    auto* recorder = child->AddComponent<Recorder>(&journal);
    driver.Step();
    journal.clear();

    // Hiding the parent reaches the child's components within the call, with no frame needed in
    // between.
    parent->SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    driver.Step(3);
    // The single update comes from the step before hiding; the three hidden frames add none.
    EXPECT_EQ(recorder->updates, 1);

    parent->SetActive(true);
    EXPECT_EQ(journal.back(), "r.OnEnable");
    driver.Step();
    EXPECT_EQ(recorder->updates, 2);
}

// Awake is put off until the object is first shown, then runs just before OnEnable, both inside
// SetActive.
TEST_F(SceneTest, ComponentOnInactiveObjectAwakesWhenShown) {
    GameObject* object = scene.CreateObject("hidden");
    object->SetActive(false);
    object->AddComponent<Recorder>(&journal);
    EXPECT_TRUE(journal.empty());
    object->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

// Runs `act` once, in the Update of the frame it is armed for.
class Actor : public Component {
public:
    std::function<void()> act;

protected:
    void Update() override {
        if (act) {
            // The member is emptied before the function is called, so it runs once, and it could
            // arm a new one for the next frame without that being wiped out afterwards.
            std::exchange(act, nullptr)();
        }
    }
};

// Counts its updates into a number that outlives it.
class Counted : public Component {
public:
    // The number belongs to the caller, so it can still be read after the component has been
    // destroyed.
    explicit Counted(int* updates) : updates(updates) {}
    int* updates;

protected:
    void Update() override { ++*updates; }
};

// The objects are made in the order early, actor, late, and update in that order. When the actor
// acts, the early one has had its turn and the late one has not, so only a change to the late one
// still shows in the same frame.
TEST(SceneFrameTest, WhatAnUpdateChangesReachesTheRestOfTheFrameInCreationOrder) {
    struct Case {
        const char* name;
        bool hiddenBefore;  // both counted objects hidden since the frame before
        std::function<void(Scene&, GameObject* early, GameObject* late, int* made)> act;
        int early, late, made;  // updates in the frame the actor acts
    };
    // Showing the earlier one gives 0 and 0: its turn has passed, and the later one stays hidden.
    // Destroying the later one still gives 1, as it lives until the frame ends. A new object gives
    // 0, because it gets no update in the frame that makes it.
    const Case cases[] = {
        {"hides the later one", false,
         [](Scene&, GameObject*, GameObject* late, int*) { late->SetActive(false); }, 1, 0, 0},
        {"shows the later one", true,
         [](Scene&, GameObject*, GameObject* late, int*) { late->SetActive(true); }, 0, 1, 0},
        {"shows the earlier one", true,
         [](Scene&, GameObject* early, GameObject*, int*) { early->SetActive(true); }, 0, 0, 0},
        // Destruction waits for the end of the frame.
        {"destroys the later one", false,
         [](Scene& scene, GameObject*, GameObject* late, int*) { scene.Destroy(late); }, 1, 1, 0},
        {"disables the later one", false,
         [](Scene&, GameObject*, GameObject* late, int*) {
             late->GetComponent<Counted>()->enabled(false);
         },
         1, 0, 0},
        {"makes a new one", false,
         [](Scene& scene, GameObject*, GameObject*, int* made) {
             scene.CreateObject("new")->AddComponent<Counted>(made);
         },
         1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh clock and its own scene, so nothing one case hides, destroys or
        // makes reaches the next.
        Time::Reset();
        Scene scene;
        HeadlessDriver run{scene, 0.1f};
        int early = 0, late = 0, made = 0;
        GameObject* earlyObject = scene.CreateObject("early");
        earlyObject->AddComponent<Counted>(&early);
        auto* actor = scene.CreateObject("actor")->AddComponent<Actor>();
        GameObject* lateObject = scene.CreateObject("late");
        lateObject->AddComponent<Counted>(&late);
        run.Step();  // every one started
        if (c.hiddenBefore) {
            earlyObject->SetActive(false);
            lateObject->SetActive(false);
        }
        // With hiddenBefore set, this frame passes with both objects hidden, so the actor meets
        // objects that were left out of a whole frame and not ones hidden a moment ago.
        run.Step();
        // Drops the counts of the frames before, leaving only the frame in which the actor acts.
        early = late = 0;
        actor->act = [&] { c.act(scene, earlyObject, lateObject, &made); };
        run.Step();
        EXPECT_EQ(early, c.early);
        EXPECT_EQ(late, c.late);
        EXPECT_EQ(made, c.made);
    }
}

// Writes its label every frame while its sequence runs.
class FrameLogger : public Component {
public:
    FrameLogger(std::string* log, char label) : log(log), label(label) {}
    std::string* log;
    char label;

    // Writes once as soon as it is started, before its first wait, and then once in each frame
    // that resumes it.
    Sequence Log() {
        for (;;) {
            *log += label;
            co_await Wait::Frame{};
        }
    }
};

TEST_F(SceneTest, SequencesTickInCreationOrderWhicheverStartedFirstAndOnDisabledComponents) {
    std::string log;
    auto* a = scene.CreateObject("a")->AddComponent<FrameLogger>(&log, 'a');
    auto* b = scene.CreateObject("b")->AddComponent<FrameLogger>(&log, 'b');
    auto* c = scene.CreateObject("c")->AddComponent<FrameLogger>(&log, 'c');
    // Started in the order c, a, b on purpose, to tell creation order from starting order.
    // Starting already writes one letter each, which is why the log is cleared before the frames
    // are counted.
    for (FrameLogger* logger : {c, a, b}) {
        logger->StartSequence(logger->Log());
    }
    // Disabling the component does not stop its sequence, so b still appears in both frames below;
    // hiding the whole object does stop it, as a shows afterwards.
    b->enabled(false);
    log.clear();
    driver.Step(2);
    EXPECT_EQ(log, "abcabc");

    a->gameObject()->SetActive(false);  // hiding stops its sequences
    driver.Step();
    EXPECT_EQ(log, "abcabcbc");
}

TEST_F(SceneTest, FindsComponentsInSceneChildrenAndParents) {
    GameObject* root = scene.CreateObject("root");
    GameObject* middle = scene.CreateObject("middle", root);
    GameObject* leaf = scene.CreateObject("leaf", middle);
    auto* onLeaf = leaf->AddComponent<Recorder>();
    auto* onRoot = root->AddComponent<Single>();

    // The leaf is two levels below the root, so these searches must go through the whole branch
    // and not just direct children or the direct parent.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), onLeaf);
    EXPECT_EQ(leaf->GetComponentInParent<Single>(), onRoot);
    EXPECT_EQ(scene.FindFirst<Recorder>(), onLeaf);
    EXPECT_EQ(root->FindChild("leaf"), leaf);

    middle->SetActive(false);
    // The leaf itself is still switched on; it is skipped because an object above it is hidden.
    // Hidden ones are found only when asked for.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), onLeaf);
    EXPECT_EQ(scene.FindFirst<Recorder>(), nullptr);
    EXPECT_EQ(scene.FindFirst<Recorder>(FindInactive::Include), onLeaf);
}

TEST_F(SceneTest, InstanceLooksUpAgainAfterTheCachedOneIsDestroyed) {
    GameObject* first = scene.CreateObject("first");
    Single* original = first->AddComponent<Single>();
    EXPECT_EQ(Single::instance(), original);

    Single* replacement = scene.CreateObject("second")->AddComponent<Single>();
    EXPECT_EQ(Single::instance(), original) << "the cached one stays while it exists";

    scene.Destroy(first);
    // Destruction is carried out at the end of the frame. Only after this step is the cached
    // component gone, and the next lookup finds the second one.
    driver.Step();
    EXPECT_EQ(Single::instance(), replacement);
}

TEST_F(SceneTest, CloneCopiesFieldsAndRemapsInnerReferences) {
    Recorder* outside = scene.CreateObject("outside")->AddComponent<Recorder>();
    GameObject* prefab = scene.CreateObject("prefab");
    // Hidden before any component is added, so the template's recorder never awakes and leaves the
    // journal empty.
    prefab->SetActive(false);
    GameObject* prefabChild = scene.CreateObject("child", prefab);
    auto* innerRecorder = prefabChild->AddComponent<Recorder>(&journal);
    innerRecorder->label = "inner";
    auto* linked = prefab->AddComponent<Linked>();
    linked->inner = innerRecorder;
    linked->outer = outside;

    GameObject* parent = scene.CreateObject("parent");
    GameObject* copy = scene.Instantiate(*prefab, parent);
    // The copy starts hidden like its template. Showing it is what makes its components awake,
    // which yields the two journal entries checked at the end.
    copy->SetActive(true);

    auto* copiedLinked = copy->GetComponent<Linked>();
    ASSERT_NE(copiedLinked, nullptr);
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(copiedLinked->inner, copy->FindChild("child")->GetComponent<Recorder>());
    // Without the remapping the copy would still point at the template's own recorder.
    EXPECT_NE(copiedLinked->inner, innerRecorder);
    EXPECT_EQ(copiedLinked->outer, outside);
    EXPECT_EQ(copiedLinked->inner->label, "inner");
    EXPECT_EQ(journal, (std::vector<std::string>{"inner.Awake", "inner.OnEnable"}))
        << "only the shown copy awakes; the hidden template does not";
}

TEST_F(SceneTest, ThrowingUpdateIsLoggedAndTheFrameGoesOn) {
    CaptureLog capture;
    // Created before the good one, so it throws first in each frame, and the good one's updates
    // prove that the rest of the frame still ran.
    scene.CreateObject("bad")->AddComponent<Thrower>();
    auto* recorder = scene.CreateObject("good")->AddComponent<Recorder>();
    driver.Step(2);
    EXPECT_EQ(recorder->updates, 2);
    // One entry per frame: a component that throws is not switched off and is called again in the
    // next frame.
    EXPECT_EQ(capture.Count(LogLevel::Exception), 2u);
    EXPECT_TRUE(capture.Contains(LogLevel::Exception, "boom"));
}

TEST_F(SceneTest, LoadingASceneKeepsOnlyObjectsMarkedToStay) {
    // The registry outlives a test, so it is cleared here and again at the end to keep the builder
    // from leaking into others.
    SceneManager::ClearRegistry();
    SceneManager::Register(1, "next", [](Scene& s) { s.CreateObject("built"); });
    GameObject* kept = scene.CreateObject("kept");
    kept->keepOnLoad(true);
    scene.CreateObject("dropped");

    ASSERT_TRUE(SceneManager::LoadScene(1));
    EXPECT_NE(scene.Find("dropped"), nullptr) << "a load waits for the end of the frame";
    driver.Step();
    EXPECT_EQ(scene.Find("dropped"), nullptr);
    // The same pointer is expected: a kept object is carried over, not made again.
    EXPECT_EQ(scene.Find("kept"), kept);
    EXPECT_NE(scene.Find("built"), nullptr);
    EXPECT_EQ(SceneManager::activeSceneIndex(), 1);

    CaptureLog capture;
    // No scene is registered under 7, so the call fails at once with one logged error, without
    // waiting for a frame.
    EXPECT_FALSE(SceneManager::LoadScene(7));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    SceneManager::ClearRegistry();
}

}  // namespace

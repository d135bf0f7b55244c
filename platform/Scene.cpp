/*
 * Runs the life of game objects and their components, from creation through each frame to
 * destruction. A component joins components_ in creation order, is woken once its object is active
 * and no build is open, and then gets Start and Update from RunFrame, which also advances
 * sequences and tweens. Destroy only marks and queues; FlushDestroyed later makes the final
 * callbacks and frees the memory. The change counter ties these together: it tells the cached live
 * list, the visiting loops and the idle checks that something was added, removed or switched.
 */
#include "platform/Scene.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/TweenEngine.h"

namespace Platform {
namespace {

// Scenes in order of construction. The newest is the active one, and when it is destroyed the one
// before it becomes active again.
std::vector<Scene*>& ActiveScenes() {
    static std::vector<Scene*> scenes;
    return scenes;
}

}  // namespace

template <class F>
void Scene::Guard(F&& call) {
    // An exception ends just the callback that threw it. Flags set before the call stay set, so a
    // failed Awake or Start is not tried again.
    try {
        call();
    } catch (const std::exception& error) {
        Log::Exception(error.what());
    } catch (...) {
        Log::Exception("unknown exception in a component callback");
    }
}

Scene::Scene() : tweens_(std::make_unique<TweenEngine>()) {
    ActiveScenes().push_back(this);
}

Scene::~Scene() {
    // Every component hears OnDisable and OnDestroy while all others still exist; only then
    // is anything freed.
    for (Component* component : components_) {
        if (!component->destroying_) {
            Disable(component);
        }
    }
    for (Component* component : components_) {
        // A component that was never awoken gets no OnDestroy, and one already marked is skipped.
        if (component->awoken_ && !component->destroying_) {
            component->destroying_ = true;
            component->gameObject_->ForgetLookups();
            Guard([&] { component->OnDestroy(); });
        }
    }
    // These lists hold plain pointers to components that the objects own, so they are emptied
    // before objects_ frees them. The tween engine also goes before the objects.
    components_.clear();
    scheduled_.clear();
    live_.clear();
    ++componentsVersion_;
    tweens_.reset();
    objects_.clear();
    auto& scenes = ActiveScenes();
    scenes.erase(std::remove(scenes.begin(), scenes.end(), this), scenes.end());
}

Scene* Scene::Active() {
    auto& scenes = ActiveScenes();
    return scenes.empty() ? nullptr : scenes.back();
}

bool Scene::Visible(const Component* component, FindInactive inactive) {
    // Something marked for destruction is hidden at once, even from searches that include inactive
    // objects, although it exists until the flush.
    if (component->destroying_ || component->gameObject_->destroying_) {
        return false;
    }
    return inactive == FindInactive::Include || component->isActiveAndEnabled();
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    ++changes_;
    // The scene owns the object; the parent and child links are plain pointers that Erase has to
    // undo.
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(this, std::move(name))));
    GameObject* object = objects_.back().get();
    if (parent) {
        object->parent_ = parent;
        parent->children_.push_back(object);
    }
    return object;
}

void Scene::OnAttached(Component* component) {
    ++changes_;
    // Orders only grow and new components go at the end, so components_ stays sorted by order_.
    // The binary searches in this class depend on that.
    component->order_ = nextOrder_++;
    components_.push_back(component);
    ++componentsVersion_;
    // While a build is open, waking is left to EndBuild, so that Awake can find objects built
    // later.
    if (!building() && component->gameObject_->activeInHierarchy()) {
        Awaken(component);
    }
}

void Scene::Awaken(Component* component) {
    if (component->destroying_) {
        return;
    }
    if (!component->awoken_) {
        // Set before the call, so that an Awake which leads back here does not run twice. A
        // disabled component is still awoken, as long as its object is active.
        component->awoken_ = true;
        Guard([&] { component->Awake(); });
    }
    // Checked after Awake, which may have disabled or destroyed the component or switched its
    // object off.
    if (component->enabled_ && !component->enabledCalled_ && !component->destroying_ &&
        component->gameObject_->activeInHierarchy()) {
        component->enabledCalled_ = true;
        Guard([&] { component->OnEnable(); });
    }
}

void Scene::Disable(Component* component) {
    // OnDisable is paired with an earlier OnEnable; a component that was not enabled hears
    // nothing.
    if (component->enabledCalled_) {
        component->enabledCalled_ = false;
        Guard([&] { component->OnDisable(); });
    }
}

void Scene::OnEnabledChanged(Component* component) {
    ++changes_;
    // For a component not yet awoken or under an inactive object the new setting just waits in
    // enabled_, where Awaken reads it later.
    if (building() || !component->awoken_ || !component->gameObject_->activeInHierarchy()) {
        return;
    }
    if (component->enabled_) {
        Awaken(component);
    } else {
        Disable(component);
    }
}

void Scene::Activate(GameObject* object) {
    ++changes_;
    if (building()) {
        return;
    }
    // A component's Awake may add components; index loops see them too.
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
        Awaken(object->components_[i].get());
    }
    for (std::size_t i = 0; i < object->children_.size(); ++i) {
        GameObject* child = object->children_[i];
        // A child switched off by itself stays off together with everything below it.
        if (child->activeSelf_) {
            Activate(child);
        }
    }
}

void Scene::Deactivate(GameObject* object) {
    ++changes_;
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
        Component* component = object->components_[i].get();
        Disable(component);
        // Stopped sequences are dropped, not paused; activating the object again does not resume
        // them. This covers disabled components too.
        component->sequences_.StopAll();
    }
    for (std::size_t i = 0; i < object->children_.size(); ++i) {
        GameObject* child = object->children_[i];
        if (child->activeSelf_) {
            Deactivate(child);
        }
    }
}

void Scene::EndBuild() {
    if (building_ == 0) {
        return;
    }
    // Builds nest, and only the outermost end wakes anything: from a depth of 2 the first call
    // returns and the second wakes the components in creation order.
    if (--building_ > 0) {
        return;
    }
    // Awake may append components, so the loop uses an index and reads the size again each time.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* component = components_[i];
        if (component->gameObject_->activeInHierarchy()) {
            Awaken(component);
        }
    }
}

GameObject* Scene::CloneTree(const GameObject& original, GameObject* parent, CloneMap& map,
                             std::vector<Component*>& cloned) {
    GameObject* copy = CreateObject(original.name_, parent);
    copy->tag_ = original.tag_;
    copy->activeSelf_ = original.activeSelf_;
    copy->localPosition = original.localPosition;
    copy->localScale = original.localScale;
    copy->localRotation = original.localRotation;
    // Each original is paired with its copy here, objects and components alike, for OnCloned to
    // use once the tree is complete.
    map.Add(&original, copy);
    for (const auto& component : original.components_) {
        if (component->destroying_) {
            continue;
        }
        // A component without a copy function is reported and left out; the rest of the object is
        // still copied.
        if (!component->cloner_) {
            Log::Error("Instantiate: a component of " + original.name_ + " cannot be copied");
            continue;
        }
        std::unique_ptr<Component> duplicate = component->cloner_(*component);
        duplicate->cloner_ = component->cloner_;
        duplicate->gameObject_ = copy;
        map.Add(component.get(), duplicate.get());
        cloned.push_back(duplicate.get());
        // The same bookkeeping as OnAttached but without waking, because the copy may still refer
        // to the originals until OnCloned has run.
        duplicate->order_ = nextOrder_++;
        components_.push_back(duplicate.get());
        ++componentsVersion_;
        copy->components_.push_back(std::move(duplicate));
        copy->ForgetLookups();
    }
    for (GameObject* child : original.children_) {
        if (!child->destroying_) {
            CloneTree(*child, copy, map, cloned);
        }
    }
    return copy;
}

GameObject* Scene::Instantiate(const GameObject& original, GameObject* parent) {
    CloneMap map;
    std::vector<Component*> cloned;
    GameObject* copy = CloneTree(original, parent, map, cloned);
    // This waits for the whole tree, so that a component can find the copy of something that comes
    // later in it. Awake follows only when all copies have been through OnCloned.
    for (Component* component : cloned) {
        Guard([&] { component->OnCloned(map); });
    }
    // During a build Activate returns without waking, and EndBuild does it later.
    if (copy->activeInHierarchy()) {
        Activate(copy);
    }
    return copy;
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->destroying_) {
        return;
    }
    // The object stays allocated until the flush, so code that is running now can still use its
    // pointers. Null and repeated calls do nothing.
    object->destroying_ = true;
    ++changes_;
    destroyObjects_.emplace_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->destroying_) {
        return;
    }
    component->destroying_ = true;
    // Cached lookups on the object must stop returning the component now, not when it is freed.
    component->gameObject_->ForgetLookups();
    ++changes_;
    destroyComponents_.emplace_back(component);
}

void Scene::Dispose(GameObject* object) {
    // A child may be queued itself and also be reached through its queued parent; the flag gives
    // it one OnDestroy instead of two.
    if (object->disposed_) {
        return;
    }
    object->disposed_ = true;
    // All components of the object are disabled before the first OnDestroy runs.
    for (auto& component : object->components_) {
        Disable(component.get());
        component->sequences_.StopAll();
    }
    object->ForgetLookups();
    for (auto& component : object->components_) {
        component->destroying_ = true;
        if (component->awoken_) {
            Guard([&] { component->OnDestroy(); });
        }
    }
    // A copy is walked because the callbacks may change the list of children.
    for (GameObject* child : std::vector<GameObject*>(object->children_)) {
        child->destroying_ = true;
        Dispose(child);
    }
    // A tween left running would go on moving an object about to be freed.
    tweens_->Kill(object);
}

void Scene::DisposeComponent(Component* component) {
    Disable(component);
    component->sequences_.StopAll();
    if (component->awoken_) {
        Guard([&] { component->OnDestroy(); });
    }
}

void Scene::Erase(GameObject* object) {
    // Each child removes itself from children_ as it is erased, so the loop needs its own copy.
    // Children go first because their unlinking still touches this parent.
    for (GameObject* child : std::vector<GameObject*>(object->children_)) {
        Erase(child);
    }
    if (object->parent_) {
        auto& siblings = object->parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
    }
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [object](const auto& owned) { return owned.get() == object; });
    if (it != objects_.end()) {
        // This frees the object along with the components it owns, so the scene's component lists
        // must already have dropped them.
        objects_.erase(it);
    }
}

void Scene::FlushDestroyed() {
    // OnDestroy may destroy more; loop until nothing is left.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        liveKnown_ = false;  // it would name what is freed now
        std::vector<WeakRef<Component>> components;
        // Emptying the member first sends any Destroy call made by an OnDestroy to a new queue,
        // which the next pass handles.
        components.swap(destroyComponents_);
        for (const auto& ref : components) {
            Component* component = ref.get();
            if (!component) {
                continue;
            }
            DisposeComponent(component);
            // The plain pointers in components_ and scheduled_ go first; removing the entry in the
            // owner's list is what frees the component.
            components_.erase(std::remove(components_.begin(), components_.end(), component),
                              components_.end());
            ++componentsVersion_;
            Unschedule([component](const Component* c) { return c == component; });
            GameObject* owner = component->gameObject_;
            auto& owned = owner->components_;
            owned.erase(std::remove_if(owned.begin(), owned.end(),
                                       [component](const auto& c) { return c.get() == component; }),
                        owned.end());
            owner->ForgetLookups();
        }
        std::vector<WeakRef<GameObject>> objects;
        objects.swap(destroyObjects_);
        for (const auto& ref : objects) {
            // All queued objects hear their callbacks before any is freed, so an OnDestroy may
            // still look at another object in the queue.
            if (GameObject* object = ref.get()) {
                Dispose(object);
            }
        }
        if (!objects.empty()) {
            // Dispose has marked the descendants too, so this drops the components of whole trees.
            const auto gone = [](const Component* component) {
                return component->gameObject_->destroying_;
            };
            std::erase_if(components_, gone);
            Unschedule(gone);
            ++componentsVersion_;
            for (const auto& ref : objects) {
                // The reference is empty by now if the object was a child freed along with its
                // queued parent.
                if (GameObject* object = ref.get()) {
                    Erase(object);
                }
            }
        }
    }
}

void Scene::OnScheduled(Component* component) {
    // Inserting by order_ makes sequences tick in creation order, whatever order they were started
    // in.
    const auto place =
        std::lower_bound(scheduled_.begin(), scheduled_.end(), component->order_,
                         [](const Component* c, std::uint64_t order) { return c->order_ < order; });
    scheduled_.insert(place, component);
    ++scheduledVersion_;
}

template <class Gone>
void Scene::Unschedule(Gone&& gone) {
    // The version changes only on a real removal, so TickSequences does not search for its place
    // needlessly.
    if (std::erase_if(scheduled_, gone) > 0) {
        ++scheduledVersion_;
    }
}

const std::vector<Component*>& Scene::Live() {
    // The list is rebuilt only after a counted change, which spares a scan of all components on
    // each pass of a quiet frame.
    if (!liveKnown_ || liveAt_ != changes_) {
        live_.clear();
        for (Component* component : components_) {
            if (!component->destroying_ && component->isActiveAndEnabled()) {
                live_.push_back(component);
            }
        }
        liveAt_ = changes_;
        liveKnown_ = true;
    }
    return live_;
}

template <class Visit>
void Scene::ForEachLive(Visit&& visit) {
    // Components made during the visits wait for the next frame.
    const std::uint64_t madeBefore = nextOrder_;
    const std::uint64_t at = changes_;
    std::uint64_t resumeFrom = 0;
    bool changed = false;
    for (Component* component : Live()) {
        visit(component);
        // A change may have made the live list outdated, so the walk leaves it at once. Say orders
        // 3, 5 and 8 exist and 5 creates order 9: the walk resumes at 6 in components_, visits 8,
        // and stops at 9 because madeBefore is 9.
        if (changes_ != at) {
            resumeFrom = component->order_ + 1;
            changed = true;
            break;
        }
    }
    if (!changed) {
        return;
    }
    // Something came, went or was switched on or off: the rest is taken as it stands now.
    auto it =
        std::lower_bound(components_.begin(), components_.end(), resumeFrom,
                         [](const Component* c, std::uint64_t order) { return c->order_ < order; });
    for (std::size_t i = static_cast<std::size_t>(it - components_.begin());
         i < components_.size() && components_[i]->order_ < madeBefore; ++i) {
        Component* component = components_[i];
        if (!component->destroying_ && component->isActiveAndEnabled()) {
            visit(component);
        }
    }
}

void Scene::RunFrame() {
    bool changed = false;
    startedThisFrame_ = false;
    // Everything waiting gets Start before the first Update of the frame.
    ForEachLive([&](Component* component) {
        if (!component->started_ && component->awoken_ && !component->destroying_ &&
            component->isActiveAndEnabled()) {
            component->started_ = true;
            changed = true;
            startedThisFrame_ = true;
            Guard([&] { component->Start(); });
        }
    });
    // A component that reads the clock in Update may give a different result each frame, so a
    // reading counts as a change.
    const std::uint64_t readings = Time::readings();
    readingsAtUpdates_ = readings;
    ForEachLive([&](Component* component) {
        // A component made during the Start pass is live here but not yet started, so its first
        // Update waits for the next frame.
        if (component->started_ && !component->destroying_ && component->isActiveAndEnabled()) {
            Guard([&] { component->Update(); });
        }
    });
    changed = changed || Time::readings() != readings;
    TickSequences(changed);
    tweens_->Advance();
    changed = changed || tweens_->movedLastAdvance();
    // Flushing comes after all callbacks and ticks, and a requested load comes last, when no
    // component of the old scene is still running.
    FlushDestroyed();
    if (pendingLoad_) {
        LoadNow();
    }
    // The comparison is with the count at the end of the previous frame, so changes made between
    // two frames are seen as well.
    changedLastFrame_ = changed || AllChanges() != changesSeen_;
    changesSeen_ = AllChanges();
}

void Scene::TickSequences(bool& changed) {
    for (std::size_t i = 0; i < scheduled_.size(); ++i) {
        Component* component = scheduled_[i];
        if (component->destroying_ || component->sequences_.Idle()) {
            continue;
        }
        // Copied before the tick, since the steps may alter the list and the component's position
        // in it.
        const std::uint64_t order = component->order_;
        const std::uint64_t version = scheduledVersion_;
        const std::uint64_t steps = component->sequences_.stepsRun();
        component->sequences_.Tick();
        // A sequence that is merely waiting runs no step and does not count as a change.
        changed = changed || component->sequences_.stepsRun() != steps;
        if (scheduledVersion_ != version) {
            // A step scheduled or removed others: go on after this component's place, as a
            // scan of every component would.
            const auto next =
                std::upper_bound(scheduled_.begin(), scheduled_.end(), order,
                                 [](std::uint64_t o, const Component* c) { return o < c->order_; });
            // If order 5 in the list 2, 5, 9 schedules order 3, the list becomes 2, 3, 5, 9; next
            // is index 3, and the loop's increment turns 2 into 3. The new entry waits for the
            // next frame. Should next be the first entry, the unsigned wrap-around makes the
            // increment give 0.
            i = static_cast<std::size_t>(next - scheduled_.begin()) - 1;
        }
    }
}

bool Scene::stillSinceLastFrame() const {
    // Clock readings are compared with the count taken just before the updates, so a reading made
    // later, even after the frame, also makes this false.
    return !changedLastFrame_ && !startedThisFrame_ && AllChanges() == changesSeen_ &&
           !pendingLoad_ && Time::readings() == readingsAtUpdates_;
}

double Scene::SecondsToNextFrame() const {
    // Zero asks for a frame at once. Otherwise the nearest due time wins: a tween due in 0.5
    // seconds and a sequence due in 0.2 give 0.2.
    if (changedLastFrame_ || AllChanges() != changesSeen_ || pendingLoad_) {
        return 0.0;
    }
    double soonest = tweens_->SecondsToNextMove();
    for (const Component* component : scheduled_) {
        if (!component->destroying_ && !component->sequences_.Idle()) {
            soonest = std::min(soonest, component->sequences_.SecondsUntilDue());
        }
    }
    return soonest;
}

GameObject* Scene::Find(const std::string& name) const {
    // A scan in creation order, so the oldest active object wins when several share a name.
    for (const auto& object : objects_) {
        if (!object->destroying_ && object->name_ == name && object->activeInHierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
    for (const auto& object : objects_) {
        if (!object->destroying_ && object->tag_ == tag && object->activeInHierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
        // Inactive roots are included, which lets LoadNow clear them too.
        if (!object->parent_ && !object->destroying_) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

void Scene::RequestLoad(std::function<void(Scene&)> builder) {
    // Only stored here, so the caller can finish normally; a second request before the load
    // replaces the first.
    pendingLoad_ = std::move(builder);
}

void Scene::LoadNow() {
    ++changes_;
    // The request is taken out before it runs, so the builder can ask for a further load without
    // losing it. The explicit null is needed because a moved-from function has no specified
    // content.
    std::function<void(Scene&)> builder = std::move(pendingLoad_);
    pendingLoad_ = nullptr;
    for (GameObject* root : Roots()) {
        // The flag is read on roots alone, so a kept root keeps its whole tree and a flag on a
        // child does not save it.
        if (!root->keepOnLoad_) {
            Destroy(root);
        }
    }
    // The old objects get their final callbacks and are freed before the builder makes the first
    // new one.
    FlushDestroyed();
    SceneBuild build(*this);
    // If the builder throws, the error is logged and what it had made by then stays in the scene.
    Guard([&] { builder(*this); });
}

}  // namespace Platform

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/CloneMap.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace Platform {

class TweenEngine;

enum class FindInactive : std::int32_t { Exclude = 0, Include = 1 };

// Owns every GameObject of the running game and runs the frame:
//   Start for components not yet started; Update of every enabled component in creation
//   order; due sequences and delayed calls; tweens; destruction of what was marked; a
//   pending scene load. A callback that throws is logged as an exception and the frame
//   goes on.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene the game runs in: the newest one still alive.
    static Scene* Active();

    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Deep copy of a template (components, children, field values) under a parent.
    GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);

    // Deferred to the end of the frame; the object's children go with it.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Destroys what was marked now instead of at the end of the frame.
    void FlushDestroyed();

    // While building, Awake and OnEnable wait until EndBuild, so a builder sets every field
    // before the components see them, as an authored scene does.
    void BeginBuild() { ++building_; }
    void EndBuild();
    bool building() const { return building_ > 0; }

    void RunFrame();

    // Whether the last RunFrame may have changed what is drawn: something started, ran a
    // timed step or a delayed call, moved with a tween, read the clock in Update, or objects
    // and components came, went or were switched on or off (also between frames). Code that
    // did none of these only repeats what it did before, so an unchanged frame may go undrawn.
    bool changedLastFrame() const { return changedLastFrame_; }
    // Real seconds until the scene next needs a frame when no input comes: 0 while it changes
    // or a tween moves every frame; otherwise the next sequence step, delayed call, end of a
    // tween's delay or step of a stepped tween; infinity when nothing waits.
    double SecondsToNextFrame() const;
    // For whatever changes the scene without the scene seeing it.
    void MarkChanged() { ++marks_; }
    // Asked during a frame: the last frame changed nothing, and this one has not yet (nothing
    // started, came, went or read the clock so far). What was worked out from the scene in the
    // last frame, such as what the pointer is over, still holds.
    bool stillSinceLastFrame() const;

    template <class T>
    T* FindFirst(FindInactive inactive = FindInactive::Exclude) const {
        for (Component* component : OfType<T>()) {
            if (Visible(component, inactive)) {
                return dynamic_cast<T*>(component);
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> FindAll(FindInactive inactive = FindInactive::Exclude) const {
        std::vector<T*> found;
        for (Component* component : OfType<T>()) {
            if (Visible(component, inactive)) {
                found.push_back(dynamic_cast<T*>(component));
            }
        }
        return found;
    }

    GameObject* Find(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> Roots() const;
    std::size_t objectCount() const { return objects_.size(); }

    TweenEngine& tweens() { return *tweens_; }

    // Replaces every object not kept on load by what the builder makes; used by SceneManager.
    void RequestLoad(std::function<void(Scene&)> builder);
    bool loadPending() const { return static_cast<bool>(pendingLoad_); }
    void FlushPendingLoad() {
        if (pendingLoad_) {
            LoadNow();
        }
    }

private:
    friend class GameObject;
    friend class Component;

    static bool Visible(const Component* component, FindInactive inactive);

    void OnAttached(Component* component);
    void OnScheduled(Component* component);
    // The components active and enabled, in creation order, as of the last structural
    // change; worked out again after one.
    const std::vector<Component*>& Live();
    // Calls `visit` with each component created before the call that is active and enabled
    // when reached, in creation order, as a scan of every component would.
    template <class Visit>
    void ForEachLive(Visit&& visit);
    // Ticks the sequences of the scheduled components; `changed` when a step ran.
    void TickSequences(bool& changed);
    template <class Gone>
    void Unschedule(Gone&& gone);
    void OnEnabledChanged(Component* component);
    void Activate(GameObject* object);
    void Deactivate(GameObject* object);
    void Awaken(Component* component);
    void Disable(Component* component);
    void Dispose(GameObject* object);
    void DisposeComponent(Component* component);
    void Erase(GameObject* object);
    GameObject* CloneTree(const GameObject& original, GameObject* parent, CloneMap& map,
                          std::vector<Component*>& cloned);
    void LoadNow();

    template <class F>
    void Guard(F&& call);

    // The components that are a T, in creation order, worked out again only when components
    // came or went: the painters and many updates look for a few types among thousands every
    // frame, and a failed dynamic_cast compares type names.
    template <class T>
    const std::vector<Component*>& OfType() const {
        Typed& typed = typed_[std::type_index(typeid(T))];
        if (!typed.known || typed.version != componentsVersion_) {
            typed.components.clear();
            for (Component* component : components_) {
                if (dynamic_cast<T*>(component)) {
                    typed.components.push_back(component);
                }
            }
            typed.version = componentsVersion_;
            typed.known = true;
        }
        return typed.components;
    }
    struct Typed {
        bool known = false;
        std::uint64_t version = 0;
        std::vector<Component*> components;
    };

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    std::vector<WeakRef<GameObject>> destroyObjects_;
    std::vector<WeakRef<Component>> destroyComponents_;
    std::unique_ptr<TweenEngine> tweens_;
    std::function<void(Scene&)> pendingLoad_;
    int building_ = 0;
    bool compact_ = false;
    // Counts structural changes; the frame compares it with what it saw last time.
    std::uint64_t changes_ = 0;
    // Counts MarkChanged calls: changes of what is drawn that leave the tree as it was.
    std::uint64_t marks_ = 0;
    // changes_ plus marks_ as the last frame ended.
    std::uint64_t changesSeen_ = 0;
    std::uint64_t AllChanges() const { return changes_ + marks_; }
    bool changedLastFrame_ = true;
    // This frame so far: a component started; the clock's readings when its updates began.
    bool startedThisFrame_ = false;
    std::uint64_t readingsAtUpdates_ = 0;
    // Counts changes to components_, for OfType.
    std::uint64_t componentsVersion_ = 0;
    std::uint64_t nextOrder_ = 0;
    std::vector<Component*> live_;
    std::uint64_t liveAt_ = 0;
    bool liveKnown_ = false;
    // Components that ever had a sequence or a delayed call, in creation order: only they
    // need their sequences ticked.
    std::vector<Component*> scheduled_;
    std::uint64_t scheduledVersion_ = 0;
    mutable std::unordered_map<std::type_index, Typed> typed_;
    Scene* previousActive_ = nullptr;
};

// Builds a scene: Awake and OnEnable of everything created in its lifetime wait until it ends.
class SceneBuild {
public:
    explicit SceneBuild(Scene& scene) : scene_(scene) { scene_.BeginBuild(); }
    ~SceneBuild() { scene_.EndBuild(); }
    SceneBuild(const SceneBuild&) = delete;
    SceneBuild& operator=(const SceneBuild&) = delete;

private:
    Scene& scene_;
};

}  // namespace Platform

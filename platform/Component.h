#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Sequence.h"
#include "platform/WeakRef.h"

namespace Platform {

class GameObject;
class Scene;
class CloneMap;

// Behaviour attached to a GameObject. The scene calls the lifecycle operations:
//   Awake      once, when the component first exists on an active object;
//   OnEnable   each time it becomes enabled on an active object;
//   Start      once, on the first frame it is enabled, before its first Update;
//   Update     every frame while enabled on an active object;
//   OnDisable  when disabled, deactivated or destroyed while enabled;
//   OnDestroy  once, when destroyed (at the end of the frame Destroy was asked in).
// Components are copied when a template object is cloned; the copy keeps field values but
// none of the runtime state (sequences, delayed calls, lifecycle progress).
class Component {
public:
    Component() = default;
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject* gameObject() const { return gameObject_; }
    Scene* scene() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void enabled(bool value);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;
    // Destroy was asked; the component still exists until the end of the frame.
    bool destroying() const { return destroying_; }

    const LifeToken& lifeToken() const { return life_; }

    // Timed sequences owned by this component.
    SequenceId StartSequence(Sequence sequence) {
        Scheduled();
        return sequences_.Start(std::move(sequence));
    }
    void StopSequence(SequenceId id) { sequences_.Stop(id); }
    void StopAllSequences() { sequences_.StopAll(); }
    bool IsSequenceRunning(SequenceId id) const { return sequences_.IsRunning(id); }

    // One-shot delayed calls of this component's operations, named so they can be cancelled.
    void Invoke(std::string name, float seconds, std::function<void()> call) {
        Scheduled();
        sequences_.Invoke(std::move(name), seconds, std::move(call));
    }
    void CancelInvoke(const std::string& name) { sequences_.CancelInvoke(name); }
    void CancelInvoke() { sequences_.CancelInvoke(); }
    bool IsInvoking(const std::string& name) const { return sequences_.IsInvoking(name); }
    bool IsInvoking() const { return sequences_.IsInvoking(); }

    // Lookups on this component's object, its children and its parents.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // After cloning: point references into the original hierarchy at the clone's objects.
    virtual void OnCloned(const CloneMap& /*map*/) {}

private:
    friend class GameObject;
    friend class Scene;

    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    // Tells the scene this component has sequences or delayed calls to run.
    void Scheduled();

    GameObject* gameObject_ = nullptr;
    Cloner cloner_ = nullptr;
    LifeToken life_ = std::make_shared<const bool>(true);
    SequenceRunner sequences_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable has run without a matching OnDisable
    bool destroying_ = false;
    bool scheduled_ = false;  // on the scene's list of components with sequences
    // Place in the scene's creation order; later components have larger numbers.
    std::uint64_t order_ = 0;
};

}  // namespace Platform

// Component lookups are defined with GameObject.
#include "platform/GameObject.h"

/*
 * Passes changes of a component's state on to the scene of its object, and gives neutral answers
 * while it has no object.
 */
#include "platform/Component.h"

#include "platform/Scene.h"

namespace Platform {

Component::~Component() = default;

Scene* Component::scene() const {
    return gameObject_ ? gameObject_->scene() : nullptr;
}

const std::string& Component::name() const {
    // Returned by reference, so the empty name must outlive the call.
    static const std::string none;
    return gameObject_ ? gameObject_->name() : none;
}

void Component::enabled(bool value) {
    if (enabled_ == value) {
        return;
    }
    enabled_ = value;
    if (gameObject_ && !destroying_) {
        gameObject_->scene()->OnEnabledChanged(this);
    }
}

void Component::Scheduled() {
    // The flag stops repeated reports; without an object it stays unset, so a later call can still
    // report.
    if (!scheduled_ && gameObject_) {
        scheduled_ = true;
        gameObject_->scene()->OnScheduled(this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

}  // namespace Platform

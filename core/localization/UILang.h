#pragma once

#include <string>
#include <string_view>

#include "core/localization/LanguageCode.h"
#include "platform/Component.h"
#include "platform/HookSubscription.h"

namespace Orvel::Core::LocalizationSystem {

// Base of the components that put the text or asset of `key`, in the current language, into
// one target on their own object. They apply the language when created, follow
// OnChangedLanguage from their first frame on, and stop listening when destroyed.
class UILang : public Platform::Component {
public:
    std::string key;

    // Sets the target from the current language (`code` is not used: the lookup always asks
    // for the current one). The base has no target and does nothing.
    virtual void SetLocalized(LanguageCode code);

protected:
    // Kinds find their target first, then call this.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // False, after the warning naming `kind` and the object, when `key` is empty.
    bool HasKey(std::string_view kind) const;
    // False, after a warning, when the kind has no target to set.
    bool HasTarget(const void* target, std::string_view kind, std::string_view targetType) const;

private:
    Platform::HookSubscription<LanguageCode> onChangedLanguage_;
};

}  // namespace Orvel::Core::LocalizationSystem

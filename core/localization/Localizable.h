#pragma once

#include <string>

#include "core/localization/LanguageCode.h"
#include "platform/Component.h"
#include "platform/HookSubscription.h"

namespace Orvel::Core::LocalizationSystem {

// Base of custom localised widgets: a derived component overrides SetLocalized (told the new
// language) and Localize (asked to redraw its texts). Both run when it is created and after
// every language change from its first frame on, until it is destroyed. The base versions
// do nothing.
class Localizable : public Platform::Component {
public:
    std::string key;

    virtual void SetLocalized(LanguageCode code);
    virtual void Localize();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // A text missing from the tables abandons only this widget's update, with one line.
    template <class Call>
    void Guarded(const char* operation, Call&& call);

    Platform::HookSubscription<> localizationChanged_;
    Platform::HookSubscription<LanguageCode> onChangedLanguage_;
};

}  // namespace Orvel::Core::LocalizationSystem

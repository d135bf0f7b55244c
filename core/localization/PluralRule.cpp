#include "core/localization/PluralRule.h"

namespace Orvel::Core::LocalizationSystem {

PluralForm PluralFormOf(LanguageCode language, long long count) {
    // A negative count reads as its size ("-1 coin"); the smallest one cannot be negated.
    const unsigned long long size = count < 0 ? 0ULL - static_cast<unsigned long long>(count)
                                              : static_cast<unsigned long long>(count);
    if (language == LanguageCode::Russian) {
        const unsigned long long lastTwo = size % 100;
        const unsigned long long last = size % 10;
        // 11 to 14 end in 1 to 4 but take the many form: 11 монет, 12 монет.
        if (last == 1 && lastTwo != 11) {
            return PluralForm::One;
        }
        if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) {
            return PluralForm::Few;
        }
        return PluralForm::Many;
    }
    return size == 1 ? PluralForm::One : PluralForm::Many;
}

std::string PluralKey(std::string_view key, LanguageCode language, long long count) {
    std::string full(key);
    switch (PluralFormOf(language, count)) {
        case PluralForm::One:
            return full + "/One";
        case PluralForm::Few:
            return full + "/Few";
        case PluralForm::Many:
            break;
    }
    return full + "/Many";
}

}  // namespace Orvel::Core::LocalizationSystem

/*
 * Checks which plural form a count takes in English and Russian, the table key built from that
 * form, and the shop's shortfall sentence in the shipped tables. Both tests walk the same list of
 * counts. The first compares the bare form; the second goes from count to key, from key to table
 * entry, and from entry to the formatted sentence.
 */
#include "core/localization/PluralRule.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

#include "core/TextFormat.h"
#include "core/localization/TableCheck.h"

using Orvel::Core::LocalizationSystem::LanguageCode;
using Orvel::Core::LocalizationSystem::PluralForm;
using Orvel::Core::LocalizationSystem::PluralFormOf;
using Orvel::Core::LocalizationSystem::PluralKey;

namespace {

// Few and Many share one Russian wording here (2 монет, 5 монет), so the sentence alone cannot
// tell them apart; the separate form fields can.
struct Counted {
    long long count;
    PluralForm english;
    PluralForm russian;
    const char* shortInRussian;  // the shop's refusal, as the shipped table words it
};

// The teens end in 1 to 4 yet take the many form in Russian; 21, 22 and 101 do not.
constexpr Counted kCounts[] = {
    {1, PluralForm::One, PluralForm::One, "Не хватает 1 монеты"},
    {2, PluralForm::Many, PluralForm::Few, "Не хватает 2 монет"},
    {5, PluralForm::Many, PluralForm::Many, "Не хватает 5 монет"},
    {11, PluralForm::Many, PluralForm::Many, "Не хватает 11 монет"},
    {12, PluralForm::Many, PluralForm::Many, "Не хватает 12 монет"},
    {21, PluralForm::Many, PluralForm::One, "Не хватает 21 монеты"},
    {22, PluralForm::Many, PluralForm::Few, "Не хватает 22 монет"},
    {25, PluralForm::Many, PluralForm::Many, "Не хватает 25 монет"},
    {101, PluralForm::Many, PluralForm::One, "Не хватает 101 монеты"},
    {111, PluralForm::Many, PluralForm::Many, "Не хватает 111 монет"},
    {0, PluralForm::Many, PluralForm::Many, "Не хватает 0 монет"},
};

TEST(PluralRuleTest, ChoosesTheFormByLanguageAndLastDigits) {
    for (const Counted& c : kCounts) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(PluralFormOf(LanguageCode::English, c.count), c.english);
        EXPECT_EQ(PluralFormOf(LanguageCode::Russian, c.count), c.russian);
    }
    // The sign does not matter: -21 takes the same form as 21.
    EXPECT_EQ(PluralFormOf(LanguageCode::Russian, -21), PluralForm::One);
    // LLONG_MIN ends in 08, hence Many. Its positive counterpart does not fit in a long long, so a
    // plain negation would overflow.
    EXPECT_EQ(PluralFormOf(LanguageCode::Russian, LLONG_MIN), PluralForm::Many);
    EXPECT_EQ(PluralKey("Shop/CoinsShort", LanguageCode::Russian, 3), "Shop/CoinsShort/Few");
}

// Every form of the shop's shortfall is in both shipped tables and reads as the language says it.
TEST(PluralRuleTest, TheShippedShortfallReadsRightForEveryCount) {
    const auto result = Orvel::Core::LocalizationSystem::TableCheck::Check(
        std::filesystem::path(ZC_RESOURCE_DIR) / "Localization");
    const auto* english = result.tables.Find("English");
    const auto* russian = result.tables.Find("Russian");
    // Stops the test here, since both pointers are dereferenced below.
    ASSERT_TRUE(english && russian);
    // A missing key yields a visible placeholder, so the comparison fails with readable text
    // instead of dereferencing null.
    const auto said = [](const auto& table, LanguageCode language, long long count) {
        const std::string* format = table.Find(PluralKey("Shop/CoinsShort", language, count));
        return format ? Orvel::Core::TextFormat::Format(*format, {std::to_string(count)})
                      : std::string("(no text)");
    };
    for (const Counted& c : kCounts) {
        EXPECT_EQ(said(*russian, LanguageCode::Russian, c.count), c.shortInRussian);
    }
    EXPECT_EQ(said(*english, LanguageCode::English, 1), "1 coin short");
    EXPECT_EQ(said(*english, LanguageCode::English, 12), "12 coins short");
    // The listed counts reach only One and Many in English, yet its table must hold the Few key
    // too.
    for (const char* form : {"/One", "/Few", "/Many"}) {
        EXPECT_TRUE(english->Contains(std::string("Shop/CoinsShort") + form)) << form;
        EXPECT_TRUE(russian->Contains(std::string("Shop/CoinsShort") + form)) << form;
    }
}

}  // namespace

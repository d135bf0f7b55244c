/*
 * Reads and writes the player's match choices through PlayerData, with a getter and a setter of
 * the same name for each. The getters for counts, templates, corners, bot levels and rules check
 * what they find and, if it does not fit, warn and answer with a fallback. They do not repair the
 * store, so a bad value is judged and warned about again at the next read. The corners are checked
 * against the stored player count, which ties those two settings together.
 */
#include "match/MatchSettings.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "core/PlayerData.h"
#include "core/ProgressText.h"
#include "match/MatchSetup.h"
#include "platform/Log.h"
#include "platform/LogQuote.h"

namespace Orvel::Game::ZoneControl {
namespace {

using Core::PlayerData;

// The warnings below spell out ranges such as "2 to 4" and "0 to 3" as text, so a change of the
// slot count has to reach them too.
constexpr int kSlots = MatchSetup::kSlots;
// The default lists below, such as "0:2", are written out with this character, and so are the
// lists already stored. Another separator would make both unreadable as lists.
constexpr char kListSeparator = ':';

// The parts of a stored list; none for an empty text.
std::vector<std::string_view> SplitList(std::string_view text) {
    // The empty text is answered here, so that a store without rules yields no name at all instead
    // of an empty one to look up.
    return text.empty() ? std::vector<std::string_view>{}
                        : Core::ProgressText::Split(text, kListSeparator);
}

// "easy" and "hard" become "easy:hard". Parts are not escaped, so none may contain the separator,
// and an empty first part would vanish without leaving one.
std::string JoinList(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) {
            text += kListSeparator;
        }
        text += part;
    }
    return text;
}

}  // namespace

bool MatchSettings::configAnimations() const {
    // The second argument is the answer for a player who has never touched the option: on here and
    // for the next three options, off for the placement hint and undo.
    return PlayerData::GetBool(PlayerData::Keys::configAnimations, true);
}

// The setters can be const because the value goes to the store and no member of this object
// changes.
void MatchSettings::configAnimations(bool value) const {
    PlayerData::SetBool(PlayerData::Keys::configAnimations, value);
}

bool MatchSettings::configAutoDices() const {
    return PlayerData::GetBool(PlayerData::Keys::configAutoDices, true);
}

void MatchSettings::configAutoDices(bool value) const {
    PlayerData::SetBool(PlayerData::Keys::configAutoDices, value);
}

bool MatchSettings::configDelays() const {
    return PlayerData::GetBool(PlayerData::Keys::configDelays, true);
}

void MatchSettings::configDelays(bool value) const {
    PlayerData::SetBool(PlayerData::Keys::configDelays, value);
}

bool MatchSettings::configAnimationBack() const {
    return PlayerData::GetBool(PlayerData::Keys::configAnimationBack, true);
}

void MatchSettings::configAnimationBack(bool value) const {
    PlayerData::SetBool(PlayerData::Keys::configAnimationBack, value);
}

bool MatchSettings::configPlacementHint() const {
    return PlayerData::GetBool(PlayerData::Keys::configPlacementHint, false);
}

void MatchSettings::configPlacementHint(bool value) const {
    PlayerData::SetBool(PlayerData::Keys::configPlacementHint, value);
}

bool MatchSettings::configAllowUndo() const {
    return PlayerData::GetBool(PlayerData::Keys::configAllowUndo, false);
}

void MatchSettings::configAllowUndo(bool value) const {
    PlayerData::SetBool(PlayerData::Keys::configAllowUndo, value);
}

int MatchSettings::savedTotal() const {
    const int stored = PlayerData::GetInt(PlayerData::Keys::savedTotal, baseTotal_);
    // baseTotal_ is accepted even outside the range, because an unset key yields it and that is no
    // reason for a warning. With a base of 0, a stored 0 or 3 is returned as it is, while a stored
    // 7 gives a warning and 0.
    if (stored == baseTotal_ || (stored >= 2 && stored <= kSlots)) {
        return stored;
    }
    Platform::Log::Warning("PlayerManager: stored savedTotal " + std::to_string(stored) +
                           " is not a player count of 2 to 4; using " + std::to_string(baseTotal_));
    return baseTotal_;
}

void MatchSettings::savedTotal(int value) const {
    PlayerData::SetInt(PlayerData::Keys::savedTotal, value);
}

int MatchSettings::savedSplit() const {
    const int stored = PlayerData::GetInt(PlayerData::Keys::savedSplit, baseSplit_);
    // Here the range starts at 0, which stands for a match with bots only. The number is judged by
    // itself, not against savedTotal.
    if (stored == baseSplit_ || (stored >= 0 && stored <= kSlots)) {
        return stored;
    }
    Platform::Log::Warning("PlayerManager: stored savedSplit " + std::to_string(stored) +
                           " is not a human count of 0 to 4; using " + std::to_string(baseSplit_));
    return baseSplit_;
}

void MatchSettings::savedSplit(int value) const {
    PlayerData::SetInt(PlayerData::Keys::savedSplit, value);
}

MatchSettings::Templates MatchSettings::savedPlayerTemplates() const {
    std::vector<int> ids = PlayerData::GetListInt(PlayerData::Keys::savedPlayerTemplates,
                                                  "-1:-1:-1:-1", kListSeparator);
    // An index the catalogue does not hold (a changed catalogue or a damaged store), or one
    // already given to an earlier player, would put a wrong or shared template on the board.
    bool replaced = false;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const int id = ids[i];
        // -1 means no template chosen. It may occur several times, so it is passed over before the
        // test for repeats.
        if (id == -1) {
            continue;
        }
        // The sign is tested before the cast, since a negative index would turn into a huge
        // unsigned one. A null catalogue entry counts as not held.
        const bool inside = id >= 0 && static_cast<std::size_t>(id) < catalogue_.size() &&
                            catalogue_[static_cast<std::size_t>(id)];
        // Only the entries before i are searched, so the first player with an index keeps it: in a
        // catalogue that holds 2 and 5, 2:5:2:-1 is read as 2:5:-1:-1.
        const bool repeated = std::find(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(i),
                                        id) != ids.begin() + static_cast<std::ptrdiff_t>(i);
        if (!inside || repeated) {
            ids[i] = -1;
            replaced = true;
        }
    }
    if (replaced) {
        Platform::Log::Warning(
            "PlayerManager: stored savedPlayerTemplates \"" +
            Platform::LogQuote(PlayerData::GetString(PlayerData::Keys::savedPlayerTemplates, "")) +
            "\" holds template indexes outside the catalogue or repeated; reading them as none");
    }
    return PlayerTemplateScriptable::GetPlayerTemplateArray(catalogue_, ids);
}

void MatchSettings::savedPlayerTemplates(const Templates& value) const {
    // What is stored are positions in the catalogue, not names, so reordering the catalogue gives
    // an old list other templates.
    PlayerData::SetListInt(PlayerData::Keys::savedPlayerTemplates,
                           PlayerTemplateScriptable::GetPlayerTemplateListInt(catalogue_, value),
                           kListSeparator);
}

std::vector<int> MatchSettings::savedPlayerPlaces() const {
    std::vector<int> places =
        PlayerData::GetListInt(PlayerData::Keys::savedPlayerPlaces, "0:2", kListSeparator);
    const int total = savedTotal();
    // For two players 0:2 gives each a corner of its own, while 0:0 does not. A caller has to take
    // the empty list returned below as no stored choice.
    if (MatchSetup::PlacesFit(places, total)) {
        return places;
    }
    Platform::Log::Warning(
        "PlayerManager: stored savedPlayerPlaces \"" +
        Platform::LogQuote(PlayerData::GetStringByListInt(places, kListSeparator)) +
        "\" does not give one distinct corner 0 to 3 to each of " + std::to_string(total) +
        " players; reading it as none");
    return {};
}

void MatchSettings::savedPlayerPlaces(const std::vector<int>& value) const {
    PlayerData::SetListInt(PlayerData::Keys::savedPlayerPlaces, value, kListSeparator);
}

MatchSettings::BotLevels MatchSettings::savedBotLevels() const {
    using ::ZoneControl::Model::BotLevel;
    const std::string stored = PlayerData::GetString(PlayerData::Keys::savedBotLevels, "");
    BotLevels levels(kSlots, BotLevel::Easy);
    // A key that was never set is a normal case and gives four easy bots without a warning.
    if (stored.empty()) {
        return levels;
    }
    const std::vector<std::string_view> names = SplitList(stored);
    // The lengths are compared before the loop, so names[i] has a matching place in levels. The
    // loop stops at the first unknown name.
    bool fits = names.size() == levels.size();
    for (std::size_t i = 0; fits && i < names.size(); ++i) {
        const std::optional<BotLevel> level = ::ZoneControl::Model::BotLevelFromName(names[i]);
        fits = level.has_value();
        levels[i] = level.value_or(BotLevel::Easy);
    }
    if (fits) {
        return levels;
    }
    Platform::Log::Warning("PlayerManager: stored savedBotLevels \"" + Platform::LogQuote(stored) +
                           "\" does not name a level (easy, normal or hard) for each of " +
                           std::to_string(kSlots) + " slots; reading every bot as easy");
    // One bad name voids the whole list. levels may already hold the names read before it, so a
    // fresh list is returned.
    return BotLevels(kSlots, BotLevel::Easy);
}

void MatchSettings::savedBotLevels(const BotLevels& value) const {
    std::vector<std::string> names;
    // The list is written with one name for each slot, as the getter's length test demands. A
    // value holding just Hard is stored as hard:easy:easy:easy, and entries beyond the last slot
    // are dropped.
    for (int i = 0; i < kSlots; ++i) {
        const auto level = static_cast<std::size_t>(i) < value.size()
                               ? value[static_cast<std::size_t>(i)]
                               : ::ZoneControl::Model::BotLevel::Easy;
        names.emplace_back(::ZoneControl::Model::BotLevelName(level));
    }
    PlayerData::SetString(PlayerData::Keys::savedBotLevels, JoinList(names));
}

MatchSettings::Rules MatchSettings::savedRules() const {
    const std::string stored = PlayerData::GetString(PlayerData::Keys::savedRules, "");
    Rules rules;
    for (const std::string_view name : SplitList(stored)) {
        const ::ZoneControl::Model::RuleEntry* rule = ::ZoneControl::Model::FindRule(name);
        // Only a variant: the stored text must not turn on a rule the screen cannot show.
        if (!rule || std::find(kVariants.begin(), kVariants.end(), rule->flag) == kVariants.end()) {
            Platform::Log::Warning("PlayerManager: stored savedRules \"" +
                                   Platform::LogQuote(stored) +
                                   "\" names a rule other than cornerTouch, lastStanding and "
                                   "fullBoardEnds; reading it as none");
            // A single foreign name gives up the other rules as well. rules may have flags set by
            // earlier names, so a new object is returned.
            return Rules{};
        }
        // flag points to a bool member of Rules, so the field is set without a branch for each
        // rule, and a name that occurs twice does no harm.
        rules.*(rule->flag) = true;
    }
    return rules;
}

void MatchSettings::savedRules(const Rules& value) const {
    Rules variants;
    for (bool Rules::*flag : kVariants) {
        // Only the flags in kVariants are carried over. Any other rule switched on in value must
        // stay out of the text, because the getter would then reject all of it.
        variants.*flag = value.*flag;
    }
    std::vector<std::string> names = ::ZoneControl::Model::EnabledRuleNames(variants);
    PlayerData::SetString(PlayerData::Keys::savedRules, JoinList(names));
}

}  // namespace Orvel::Game::ZoneControl

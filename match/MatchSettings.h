#pragma once

#include <array>
#include <vector>

#include "match/PlayerTemplate.h"
#include "match/PlayerTemplateScriptable.h"
#include "model/BotLevel.h"
#include "model/MatchRules.h"

namespace Orvel::Game::ZoneControl {

// The stored match settings (the four switches) and the last configuration (counts, templates
// and corners), read and written through the game's preference store on every call. A view
// over the catalogue and the defaults it is made with; it keeps nothing itself.
//
// NOTE: a stored count outside 2..4 players (0..4 humans), a template index the catalogue does
// not hold (or one given twice), a places list that does not give one distinct corner 0..3
// to each of `savedTotal` players, a level list that does not name a level for each of the
// four slots, and a rules list naming anything but the offered variants read as their defaults
// or as none, with one warning line each.
class MatchSettings {
public:
    using Templates = std::vector<const PlayerTemplate*>;
    using BotLevels = std::vector<::ZoneControl::Model::BotLevel>;
    using Rules = ::ZoneControl::Model::MatchRules;

    // The rule variants the configuration offers, in the order it shows them.
    static constexpr std::array<bool Rules::*, 3> kVariants{
        &Rules::cornerTouch, &Rules::lastStanding, &Rules::fullBoardEnds};

    MatchSettings(const PlayerTemplateScriptable::Catalogue& catalogue, int baseTotal,
                  int baseSplit)
        : catalogue_(catalogue), baseTotal_(baseTotal), baseSplit_(baseSplit) {}

    bool configAnimations() const;
    void configAnimations(bool value) const;
    bool configAutoDices() const;
    void configAutoDices(bool value) const;
    bool configDelays() const;
    void configDelays(bool value) const;
    bool configAnimationBack() const;
    void configAnimationBack(bool value) const;
    // Off by default: after the roll, shade every cell the rectangle could cover.
    bool configPlacementHint() const;
    void configPlacementHint(bool value) const;
    // Off by default: the last human placement may be taken back.
    bool configAllowUndo() const;
    void configAllowUndo(bool value) const;

    int savedTotal() const;
    void savedTotal(int value) const;
    int savedSplit() const;
    void savedSplit(int value) const;
    Templates savedPlayerTemplates() const;
    void savedPlayerTemplates(const Templates& value) const;
    std::vector<int> savedPlayerPlaces() const;
    void savedPlayerPlaces(const std::vector<int>& value) const;
    // One level per slot (four); all Easy by default. Stored by name.
    BotLevels savedBotLevels() const;
    void savedBotLevels(const BotLevels& value) const;
    // Only the variants' flags: all off by default. Stored as the names of those that are on;
    // the other flags of `value` are not stored.
    Rules savedRules() const;
    void savedRules(const Rules& value) const;

private:
    const PlayerTemplateScriptable::Catalogue& catalogue_;
    int baseTotal_;
    int baseSplit_;
};

}  // namespace Orvel::Game::ZoneControl

/*
 * Converts between template pointers and catalogue indexes, so that choices can be kept as plain
 * numbers. The search compares the address of the data inside each asset, so a copy with equal
 * content is not found. Returned pointers lead into the catalogue's assets and are valid only as
 * long as those live.
 */
#include "match/PlayerTemplateScriptable.h"

#include <string>

#include "platform/Log.h"

namespace Orvel::Game::ZoneControl {

int PlayerTemplateScriptable::GetTemplateID(const Catalogue& catalogue,
                                            const PlayerTemplate* playerTemplate) {
    if (!playerTemplate) {
        return -1;
    }
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        // A null entry is skipped but still takes up an index: in {A, null, B}, B has index 2.
        if (catalogue[i] && &catalogue[i]->data == playerTemplate) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const PlayerTemplateScriptable* PlayerTemplateScriptable::GetPlayerTemplateScriptable(
    const Catalogue& catalogue, const PlayerTemplate* playerTemplate) {
    const int id = GetTemplateID(catalogue, playerTemplate);
    return id < 0 ? nullptr : catalogue[static_cast<std::size_t>(id)];
}

std::vector<int> PlayerTemplateScriptable::GetPlayerTemplateListInt(
    const Catalogue& catalogue, const std::vector<const PlayerTemplate*>& templates) {
    std::vector<int> ids;
    ids.reserve(templates.size());
    for (const PlayerTemplate* playerTemplate : templates) {
        // A template outside the catalogue becomes -1 just like none, so converting back gives
        // null for both.
        ids.push_back(GetTemplateID(catalogue, playerTemplate));
    }
    return ids;
}

std::vector<const PlayerTemplate*> PlayerTemplateScriptable::GetPlayerTemplateArray(
    const Catalogue& catalogue, const std::vector<int>& ids) {
    std::vector<const PlayerTemplate*> templates;
    templates.reserve(ids.size());
    for (int id : ids) {
        if (id == -1) {
            templates.push_back(nullptr);
            continue;
        }
        // The range is tested before the entry is read. With three entries, 3 and -2 both warn and
        // give null, which keeps the result as long as `ids`, each template at its index's
        // position.
        if (id < 0 || static_cast<std::size_t>(id) >= catalogue.size() ||
            !catalogue[static_cast<std::size_t>(id)]) {
            Platform::Log::Warning("PlayerTemplateScriptable: no template at index " +
                                   std::to_string(id) + ", using none");
            templates.push_back(nullptr);
            continue;
        }
        templates.push_back(&catalogue[static_cast<std::size_t>(id)]->data);
    }
    return templates;
}

}  // namespace Orvel::Game::ZoneControl

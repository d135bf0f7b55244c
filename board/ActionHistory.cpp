/*
 * Keeps a numbered list of logged actions and mirrors it in three places: a row object per entry,
 * a status line and the debug log. An entry holds a key with its values rather than finished text,
 * so the rows can be translated again when the language changes. Logging appends the entry,
 * creates its row, fills it in and then updates the status line. Numbers shown in rows are
 * computed from the position in the list plus an offset, while a separate counter decides the
 * striping.
 */
#include "board/ActionHistory.h"

#include <algorithm>
#include <utility>

#include "core/localization/LocalizationManager.h"
#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Instance.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Text.h"

namespace Orvel::MultiMap {
namespace {

using Core::LocalizationSystem::LocalizationManager;

// Every other row is darkened so that neighbouring rows are told apart.
constexpr float kStripeShade = 0.8f;
constexpr std::size_t kReservedEntries = 512;
// Told after an entry's own text when its placement gained cells: ": +12".
const std::string kGainKey = "History/Gain";

}  // namespace

// Without values the key is itself the text to show; with values, even an empty list, it is looked
// up in the language tables.
ActionHistory::HistoryData::HistoryData(std::string key,
                                        std::optional<std::vector<std::string>> values)
    : key(std::move(key)), values(std::move(values)) {}

std::string ActionHistory::HistoryData::GetString() const {
    if (!values) {
        return key;
    }
    std::string text = LocalizationManager::Localize(key, *values);
    if (gain) {
        text += LocalizationManager::Localize(kGainKey, {std::to_string(*gain)});
    }
    return text;
}

void ActionHistory::HistoryData::Refresh(int id) const {
    Show(id, values ? Localized(*this) : std::optional<std::string>(key));
}

// Expects the row's first text to be the number and its second the message; a row that is gone or
// has fewer than two texts is left alone. With no text given, the number is still updated and the
// old message stays.
void ActionHistory::HistoryData::Show(int id, const std::optional<std::string>& text) const {
    Platform::GameObject* row = entryRow.get();
    if (row == nullptr) {
        return;
    }
    const std::vector<Platform::Text*> texts = row->GetComponentsInChildren<Platform::Text>(true);
    if (texts.size() < 2) {
        return;
    }
    texts[0]->text = std::to_string(id);
    if (text) {
        texts[1]->text = *text;
    }
}

ActionHistory* ActionHistory::instance() {
    return Platform::Instance<ActionHistory>::Get();
}

// Empty when the entry's own key has no text. If only the gain text is missing, the result is the
// entry's text without that suffix.
std::optional<std::string> ActionHistory::Localized(const HistoryData& historyData) {
    // The values as they are: value_or would copy them for every entry logged.
    static const std::vector<std::string> kNoValues;
    std::optional<std::string> text = LocalizationManager::TryLocalize(
        historyData.key, historyData.values ? *historyData.values : kNoValues);
    if (text && historyData.gain) {
        if (const std::optional<std::string> gain =
                LocalizationManager::TryLocalize(kGainKey, {std::to_string(*historyData.gain)})) {
            *text += *gain;
        }
    }
    return text;
}

// An empty text keeps whatever the status line showed before.
void ActionHistory::ShowStatus(const std::optional<std::string>& text) {
    if (actionText != nullptr && text) {
        actionText->text = *text;
    }
}

void ActionHistory::Log(const std::string& key, std::optional<std::vector<std::string>> args,
                        bool debug) {
    if (historyDatas.empty()) {
        // A match logs a few hundred entries; room for them at once saves moving them all
        // again and again as the list grows.
        historyDatas.reserve(kReservedEntries);
    }
    historyDatas.emplace_back(key, std::move(args));
    HistoryData& entry = historyDatas.back();
    // One lookup serves the row, the status line and the debug line, so a missing text is
    // reported once.
    const bool needsText = entry.values || actionText != nullptr;
    const std::optional<std::string> localized =
        needsText ? Localized(entry) : std::optional<std::string>();
    const std::optional<std::string> rowText = entry.values ? localized : entry.key;

    // The row has to exist before Show, which writes through entryRow. If none could be created,
    // Show does nothing and the entry still counts in the list.
    CreateHistoryAction(entry);
    entry.Show(NumberOf(historyDatas.size() - 1), rowText);

    const int created = idCount++;
    // Counting starts at 0, so the first row keeps its colours and the second is shaded: a channel
    // of 1.0 becomes 0.8, alpha included.
    if (created % 2 == 1) {
        if (Platform::GameObject* row = entry.entryRow.get()) {
            for (Platform::Image* image : row->GetComponentsInChildren<Platform::Image>(true)) {
                image->color = {image->color.r * kStripeShade, image->color.g * kStripeShade,
                                image->color.b * kStripeShade, image->color.a * kStripeShade};
            }
        }
    }

    ShowStatus(localized);
    if (debug && showDebugLogs && rowText) {
        Platform::Log::Info(*rowText);
    }
}

// Always passes a list on, so the key is looked up even when args is empty.
void ActionHistory::Log(const std::string& key, const std::vector<int>& args, bool debug) {
    std::vector<std::string> values;
    values.reserve(args.size());
    for (int value : args) {
        values.push_back(std::to_string(value));
    }
    Log(key, std::move(values), debug);
}

void ActionHistory::CreateHistoryAction(HistoryData& historyData) {
    if (elementTemplate == nullptr || content == nullptr) {
        Platform::Log::Warning("ActionHistory on " + name() +
                               ": no row template or content; the entry has no row");
        return;
    }
    Platform::GameObject* row = content->scene()->Instantiate(*elementTemplate, content);
    // The newest row goes in front of its siblings.
    row->SetSiblingIndex(0);
    historyData.entryRow = row;
}

// Destroys only the rows that entries refer to, not other children of content. The entries stay in
// the list, so the caller has to drop them.
void ActionHistory::ClearAllChilds() {
    for (const HistoryData& entry : historyDatas) {
        if (Platform::GameObject* row = entry.entryRow.get()) {
            row->scene()->Destroy(row);
        }
    }
}

void ActionHistory::Clear() {
    ClearAfter(0);
}

// Empties the list but lets numbering go on after `skipped` entries: after ClearAfter(40) the next
// entry is number 41. A negative count is taken as 0.
void ActionHistory::ClearAfter(int skipped) {
    ClearAllChilds();
    historyDatas.clear();
    skipped_ = std::max(skipped, 0);
    if (actionText != nullptr) {
        actionText->text.clear();
    }
}

int ActionHistory::NumberOf(std::size_t index) const {
    return skipped_ + static_cast<int>(index) + 1;
}

// Changes only the last entry; an empty gain takes the suffix away again. An entry without values
// shows its bare key in the row, with no gain.
void ActionHistory::SetNewestGain(std::optional<int> gain) {
    if (historyDatas.empty() || historyDatas.back().gain == gain) {
        return;
    }
    HistoryData& entry = historyDatas.back();
    entry.gain = gain;
    const std::optional<std::string> localized = Localized(entry);
    entry.Show(NumberOf(historyDatas.size() - 1), entry.values ? localized : entry.key);
    ShowStatus(localized);
}

// Drops the newest entries and their rows. With 5 entries and count 3, indexes 3 and 4 go and
// idCount falls by 2; that difference must be taken before the erase shrinks the list.
void ActionHistory::KeepFirst(std::size_t count) {
    if (count >= historyDatas.size()) {
        return;
    }
    for (std::size_t i = count; i < historyDatas.size(); ++i) {
        if (Platform::GameObject* row = historyDatas[i].entryRow.get()) {
            row->scene()->Destroy(row);
        }
    }
    // Striping goes on as if the taken-back rows had never been there.
    idCount -= static_cast<int>(historyDatas.size() - count);
    historyDatas.erase(historyDatas.begin() + static_cast<std::ptrdiff_t>(count),
                       historyDatas.end());
    if (historyDatas.empty()) {
        if (actionText != nullptr) {
            actionText->text.clear();
        }
        return;
    }
    ShowStatus(Localized(historyDatas.back()));
}

// The newest entry's text is looked up once and shared by the status line and its row; older
// entries do their own lookup.
void ActionHistory::Refresh() {
    std::optional<std::string> newest;
    if (!historyDatas.empty() && (actionText != nullptr || historyDatas.back().values)) {
        newest = Localized(historyDatas.back());
        ShowStatus(newest);
    }
    for (std::size_t i = 0; i < historyDatas.size(); ++i) {
        const HistoryData& entry = historyDatas[i];
        const int id = NumberOf(i);
        if (i + 1 == historyDatas.size() && entry.values) {
            entry.Show(id, newest);
        } else {
            entry.Refresh(id);
        }
    }
}

// Writes to the status line without adding an entry, so a later Log or Refresh can replace the
// text. Unlike Log, the debug output here does not depend on showDebugLogs.
void ActionHistory::PrintActionInfo(const std::string& text, bool debug) {
    if (actionText != nullptr) {
        actionText->text = text;
    }
    if (debug) {
        Platform::Log::Info(text);
    }
}

void ActionHistory::Start() {
    localizationChanged_.Add(LocalizationManager::LocalizationChanged(), [this] { Refresh(); });
}

// The listener captures this, so it must be removed before the object goes away.
void ActionHistory::OnDestroy() {
    localizationChanged_.Remove();
}

// Points the copied references at their counterparts through the clone map, then resets the
// counters so that the copy's first entry is number 1 and unshaded.
void ActionHistory::OnCloned(const Platform::CloneMap& map) {
    actionText = map.Remap(actionText);
    content = map.Remap(content);
    elementTemplate = map.Remap(elementTemplate);
    // The copy starts its own history.
    historyDatas.clear();
    idCount = 0;
    skipped_ = 0;
}

}  // namespace Orvel::MultiMap

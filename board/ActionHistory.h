#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/HookSubscription.h"
#include "platform/WeakRef.h"

namespace Platform {
class CloneMap;
class GameObject;
class Text;
}  // namespace Platform

namespace Orvel::MultiMap {

// The match's running log beside the board: every roll and skipped turn becomes a numbered
// row (newest on top) and, for the latest one, the status line. Entries keep their text key
// and arguments, not the finished text, so a language change re-renders the whole history.
class ActionHistory : public Platform::Component {
public:
    // One entry: a text key and the arguments of its {0}, {1}, ... placeholders.
    struct HistoryData {
        std::string key;
        // None: the entry shows its key as it is.
        std::optional<std::vector<std::string>> values;
        // The cells the entry's placement gained, told after its text (a roll once placed).
        std::optional<int> gain;
        Platform::WeakRef<Platform::GameObject> entryRow;

        HistoryData(std::string key, std::optional<std::vector<std::string>> values);

        // The key itself when there are no values, else the key's text formatted with them.
        // Throws the lookup's KeyNotFoundError.
        std::string GetString() const;
        // The row's first text shows `id`, its second GetString(); a row with fewer than two
        // texts shows nothing. A text that cannot be looked up leaves the second text as it
        // was, after one error line naming the key.
        void Refresh(int id) const;
        // Refresh with a text found already (none: leave the entry text as it is).
        void Show(int id, const std::optional<std::string>& text) const;
    };

    static ActionHistory* instance();

    // The status line: the latest entry. Optional.
    Platform::Text* actionText = nullptr;
    // Parent of the entry rows.
    Platform::GameObject* content = nullptr;
    // One entry row: at least two texts (number, then entry), any number of images.
    Platform::GameObject* elementTemplate = nullptr;
    // Also write logged entries to the platform log.
    bool showDebugLogs = false;

    // Appends an entry, adds its row on top and shows it on the status line.
    void Log(const std::string& key, std::optional<std::vector<std::string>> args, bool debug);
    // The turn cycle's form: the numbers in decimal.
    void Log(const std::string& key, const std::vector<int>& args, bool debug);
    // Destroys the rows still present, forgets every entry and empties the status line. Row
    // striping carries on from where it was; numbering starts again at 1.
    void Clear();
    // Clear, and the next entry is numbered `skipped` + 1: a continued match brings back only
    // its newest entries, which keep their numbers. A negative count reads as 0.
    void ClearAfter(int skipped);
    // Takes back every entry past the first `count` (an undone turn's): their rows go, and the
    // status line shows the newest entry left, or nothing.
    void KeepFirst(std::size_t count);
    // Tells (or, with none, stops telling) the cells the newest entry's placement gained; its
    // row and the status line show it at once.
    void SetNewestGain(std::optional<int> gain);
    // Re-renders the status line and every row in the current language.
    void Refresh();
    // Shows `text` on the status line without adding an entry; logs it when `debug`.
    void PrintActionInfo(const std::string& text, bool debug);

    void CreateHistoryAction(HistoryData& historyData);
    void ClearAllChilds();

    const std::vector<HistoryData>& entries() const { return historyDatas; }
    // Entries before the first of entries() that are not kept (see ClearAfter).
    int skipped() const { return skipped_; }

protected:
    void Start() override;
    void OnDestroy() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    // The key's text formatted with the values (none given: unformatted), or none after one
    // error line naming the key.
    static std::optional<std::string> Localized(const HistoryData& historyData);
    void ShowStatus(const std::optional<std::string>& text);

    // The number shown on the row of historyDatas[index].
    int NumberOf(std::size_t index) const;

    int idCount = 0;
    int skipped_ = 0;
    std::vector<HistoryData> historyDatas;
    Platform::HookSubscription<> localizationChanged_;
};

}  // namespace Orvel::MultiMap

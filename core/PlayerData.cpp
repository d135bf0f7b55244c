/*
 * Reads and writes preferences through whichever store is current at the time of the call, keeping
 * no copy of a value here. Single values pass straight to the store, with booleans going through
 * the integer pair. Lists add a text codec on top of the string entry: SetListInt encodes and
 * hands the text to SetString, while GetListInt decodes it with ParseList and falls back to
 * DefaultList. Reader and writer of a key must therefore agree on the separator.
 */
#include "core/PlayerData.h"

#include <charconv>
#include <optional>

#include "platform/Log.h"
#include "platform/LogQuote.h"
#include "platform/PreferenceStore.h"

namespace Orvel::Core {
namespace {

Platform::PreferenceStore& Store() {
    return Platform::PreferenceStore::Current();
}

// A plain range test does not depend on the locale and accepts negative char values, which
// std::isdigit does not.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::optional<int> ParsePiece(std::string_view piece) {
    std::string_view digits = piece;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        digits.remove_prefix(1);
    }
    // Catches "" as well as a lone "+" or "-", so piece.front() below always has a character to
    // read.
    if (digits.empty()) {
        return std::nullopt;
    }
    // Rejects a second sign: "+-5" leaves "-5" here, which from_chars alone would accept as -5.
    for (char c : digits) {
        if (!IsDigit(c)) {
            return std::nullopt;
        }
    }
    // from_chars takes a minus sign but not a plus sign.
    const std::string_view number = piece.front() == '+' ? digits : piece;
    int value = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The digits are already checked, so this mainly stops overflow: "2147483647" passes,
    // "2147483648" does not.
    if (ec != std::errc{} || end != number.data() + number.size()) {
        return std::nullopt;
    }
    return value;
}

// Splits at every separator, keeping empty pieces (which then fail to parse).
std::optional<std::vector<int>> ParseList(std::string_view text, char separator) {
    std::vector<int> list;
    for (;;) {
        const std::size_t at = text.find(separator);
        // With no separator left, `at` is npos and substr takes the whole rest, so the last piece
        // is parsed before the loop ends. "5:" fails on its second, empty piece, and one bad piece
        // discards the whole list.
        const std::optional<int> value = ParsePiece(text.substr(0, at));
        if (!value) {
            return std::nullopt;
        }
        list.push_back(*value);
        if (at == std::string_view::npos) {
            return list;
        }
        text.remove_prefix(at + 1);
    }
}

// How a stored empty list is written: the separator alone. The empty string, which the plain
// encoding gives, has always read as damaged, and so does this text to a reader that does not
// know it; no list of numbers is ever written this way.
std::string EmptyListText(char separator) {
    // Parentheses matter: braces would build a two-character string from the 1 and the separator.
    return std::string(1, separator);
}

bool IsEmptyListText(std::string_view text, char separator) {
    return text.size() == 1 && text.front() == separator;
}

std::vector<int> DefaultList(std::string_view key, std::string_view defaultValue, char separator) {
    // Must precede ParseList, which would see two empty pieces in ":" and reject it.
    if (IsEmptyListText(defaultValue, separator)) {
        return {};
    }
    if (std::optional<std::vector<int>> list = ParseList(defaultValue, separator)) {
        return *std::move(list);
    }
    Platform::Log::Warning("PlayerData: the default list \"" + std::string(defaultValue) +
                           "\" for \"" + std::string(key) +
                           "\" is not a list of integers; using an empty list");
    return {};
}

}  // namespace

std::string PlayerData::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}

void PlayerData::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
    Save();
}

float PlayerData::GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}

void PlayerData::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
    Save();
}

int PlayerData::GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}

void PlayerData::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
    Save();
}

bool PlayerData::GetBool(std::string_view name, bool defaultValue) {
    return GetInt(name, defaultValue ? 1 : 0) == 1;
}

void PlayerData::SetBool(std::string_view name, bool value) {
    // SetInt already saves, so no Save is needed here.
    SetInt(name, value ? 1 : 0);
}

void PlayerData::Save() {
    Store().Save();
}

bool PlayerData::Transact(const std::function<void()>& change) {
    return Store().Transact(change);
}

std::vector<int> PlayerData::GetListInt(std::string_view key, std::string_view defaultValue,
                                        char separator) {
    const std::string text = Store().GetString(key, defaultValue);
    if (IsEmptyListText(text, separator)) {
        return {};
    }
    if (std::optional<std::vector<int>> list = ParseList(text, separator)) {
        return *std::move(list);
    }
    // Text other than the default can only have come from the store.
    if (text != defaultValue) {
        Platform::Log::Warning("PlayerData: the list stored under \"" + std::string(key) +
                               "\" is damaged (\"" + Platform::LogQuote(text) +
                               "\"); using the default \"" + std::string(defaultValue) + "\"");
    }
    // Also reached when the default itself came back and failed to parse; then only DefaultList
    // warns.
    return DefaultList(key, defaultValue, separator);
}

void PlayerData::SetListInt(std::string_view key, const std::vector<int>& list, char separator) {
    SetString(key, list.empty() ? EmptyListText(separator) : GetStringByListInt(list, separator));
}

// Writes {4, -1} with ':' as "4:-1". The separator must be neither a digit nor '-', or the text
// would not split back into the same numbers.
std::string PlayerData::GetStringByListInt(const std::vector<int>& list, char separator) {
    std::string text;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) {
            text += separator;
        }
        text += std::to_string(list[i]);
    }
    return text;
}

}  // namespace Orvel::Core

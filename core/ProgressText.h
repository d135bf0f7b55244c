#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

// Pieces of the saved-progress text forms, shared by the game and level records.
namespace Orvel::Core::ProgressText {

// A decimal integer: an optional leading '-', then digits only, within the int range.
// No '+', no spaces, nothing after the digits.
inline std::optional<int> ParseInteger(std::string_view piece) {
    const std::string_view digits = piece.starts_with('-') ? piece.substr(1) : piece;
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') {
        return std::nullopt;
    }
    int value = 0;
    const char* end = piece.data() + piece.size();
    const auto [stop, ec] = std::from_chars(piece.data(), end, value);
    if (ec != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

// Every piece between separators, empty ones included.
inline std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (;;) {
        const std::size_t at = text.find(separator);
        pieces.push_back(text.substr(0, at));
        if (at == std::string_view::npos) {
            return pieces;
        }
        text.remove_prefix(at + 1);
    }
}

}  // namespace Orvel::Core::ProgressText

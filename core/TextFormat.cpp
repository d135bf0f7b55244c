/*
 * Replaces numbered placeholders in a text and lists the indices it uses. Format and Placeholders
 * scan left to right by the same rules, doubled braces first, so a change to one scan belongs in
 * the other too.
 */
#include "core/TextFormat.h"

#include <optional>

namespace Orvel::Core {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

struct Placeholder {
    std::size_t index;
    std::size_t length;  // from "{" to "}" inclusive
};

// A "{digits}" placeholder at `at` (which holds "{").
std::optional<Placeholder> PlaceholderAt(std::string_view format, std::size_t at) {
    std::size_t end = at + 1;
    while (end < format.size() && IsDigit(format[end])) {
        ++end;
    }
    // Rejects "{}", an unclosed "{0" and anything but digits inside, such as "{0:x}".
    if (end == at + 1 || end >= format.size() || format[end] != '}') {
        return std::nullopt;
    }
    std::size_t index = 0;
    const char* first = format.data() + at + 1;
    const char* last = format.data() + end;
    // Fails when the digits exceed the range of size_t; the text is then no placeholder.
    if (std::from_chars(first, last, index).ec != std::errc{}) {
        return std::nullopt;
    }
    return Placeholder{index, end - at + 1};
}

}  // namespace

std::string TextFormat::Format(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        // Tested before placeholders, so "{{0}}" comes out as "{0}" and not as an argument in
        // braces.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out.push_back(c);
            i += 2;
            continue;
        }
        if (c == '{') {
            if (const auto placeholder = PlaceholderAt(format, i);
                placeholder && placeholder->index < args.size()) {
                // The argument is appended without being scanned, so braces inside it stay as they
                // are.
                out += args[placeholder->index];
                i += placeholder->length;
                continue;
            }
        }
        out.push_back(c);
        ++i;
    }
    return out;
}

// Indices come back sorted and without repeats: "{1} {0} {1}" gives 0 and 1.
std::set<std::size_t> TextFormat::Placeholders(std::string_view format) {
    std::set<std::size_t> indices;
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            i += 2;
            continue;
        }
        if (c == '{') {
            if (const auto placeholder = PlaceholderAt(format, i)) {
                indices.insert(placeholder->index);
                i += placeholder->length;
                continue;
            }
        }
        ++i;
    }
    return indices;
}

}  // namespace Orvel::Core

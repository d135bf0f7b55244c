/*
 * Copies the format in one left-to-right pass, replacing the placeholders it can resolve. Inserted
 * arguments are not scanned again, so braces inside them stay as they are.
 */
#include "core/CompositeFormat.h"

#include <charconv>

namespace Orvel::Core {

std::string CompositeFormat::Format(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // Doubled braces are tested before placeholders, so "{{0}}" yields the text "{0}" and not
        // an argument.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        if (c == '{') {
            const std::size_t close = format.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1) {
                const std::string_view digits = format.substr(i + 1, close - i - 1);
                std::size_t index = 0;
                const auto [end, error] =
                    std::from_chars(digits.data(), digits.data() + digits.size(), index);
                // The number must fill the whole space between the braces: "{0:x}" stops parsing
                // at the colon and is copied as written.
                if (error == std::errc() && end == digits.data() + digits.size() &&
                    index < args.size()) {
                    out += args[index];
                    i = close + 1;
                    continue;
                }
            }
        }
        out += c;
        ++i;
    }
    return out;
}

}  // namespace Orvel::Core

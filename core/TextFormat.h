#pragma once

#include <charconv>
#include <concepts>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel::Core {

// Composite formatting of localised texts: "{0}", "{1}", ... are replaced by the arguments'
// text forms, and "{{" and "}}" give one brace.
class TextFormat {
public:
    // NOTE: a placeholder that names no argument, and a brace that opens or closes nothing,
    // are kept as written rather than failing: a translator's slip shows on screen instead
    // of abandoning the caller. The table check reports placeholders that differ between
    // languages.
    static std::string Format(std::string_view format, const std::vector<std::string>& args);

    // The argument indices the placeholders of `format` name.
    static std::set<std::size_t> Placeholders(std::string_view format);

    // Text forms of arguments: strings as they are, booleans "True" and "False", numbers in
    // their shortest decimal form.
    static std::string ToText(std::string_view text) { return std::string(text); }

    template <std::same_as<bool> T>
    static std::string ToText(T value) {
        return value ? "True" : "False";
    }

    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) static std::string ToText(T value) {
        return std::to_string(value);
    }

    template <std::floating_point T>
    static std::string ToText(T value) {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    }
};

template <class T>
concept FormatArgument = requires(const T& value) {
    { TextFormat::ToText(value) } -> std::same_as<std::string>;
};

}  // namespace Orvel::Core

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Platform {

// How many characters of a quoted value a log line shows; a stored value can be megabytes.
inline constexpr std::size_t kLogQuoteMaxCharacters = 200;

// `text` made safe to put in a log line: control characters and bytes that are not UTF-8 are
// written as escapes ("\n", "\x1b"), so a stored value cannot break a line or drive the
// terminal; a text longer than `maxCharacters` is cut there and its full length in bytes is
// said. Printable text, in any script, comes back as it is.
std::string LogQuote(std::string_view text, std::size_t maxCharacters = kLogQuoteMaxCharacters);

}  // namespace Platform

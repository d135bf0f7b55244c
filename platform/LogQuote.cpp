/*
 * Walks a text one UTF-8 sequence at a time and copies it out, replacing control characters and
 * undecodable bytes with escapes. SequenceLength judges what stands at the current position, and
 * its result decides how far the walk moves on. AppendHex writes the numeric escapes.
 */
#include "platform/LogQuote.h"

#include <cstdint>

namespace Platform {
namespace {

// The length of the UTF-8 sequence at the start of `text`, or 0 when it is not one (a stray
// continuation byte, a cut sequence, an overlong form or a surrogate).
std::size_t SequenceLength(std::string_view text, char32_t& codePoint) {
    // Needs a non-empty text, since the lead byte is read unchecked. On a result of 0 `codePoint`
    // may hold a partial value and must not be used.
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t lowest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
        lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        lowest = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // The lead byte alone does not exclude every bad form: E0 80 80 decodes to 0, below the 0x800
    // that three bytes must reach, so it is refused here.
    if (codePoint < lowest || codePoint > 0x10FFFF || surrogate) {
        return 0;
    }
    return length;
}

void AppendHex(std::string& out, const char* prefix, unsigned value, int digits) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += prefix;
    // Highest digit first: 0x1b with two digits shifts by 4 for "1", then by 0 for "b".
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        out += kDigits[(value >> shift) & 0xF];
    }
}

}  // namespace

std::string LogQuote(std::string_view text, std::size_t maxCharacters) {
    std::string out;
    out.reserve(text.size() < maxCharacters ? text.size() : maxCharacters);
    std::size_t characters = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        // Tested only while input remains, so a text of exactly `maxCharacters` gets no cut mark.
        if (characters == maxCharacters) {
            return out + "... (" + std::to_string(text.size()) + " bytes)";
        }
        char32_t codePoint = 0;
        const std::size_t length = SequenceLength(text.substr(at), codePoint);
        if (length == 0) {
            AppendHex(out, "\\x", static_cast<std::uint8_t>(text[at]), 2);
            // Skips a single byte, so decoding picks up again at the next valid sequence.
            at += 1;
        } else {
            switch (codePoint) {
                case U'\n':
                    out += "\\n";
                    break;
                case U'\r':
                    out += "\\r";
                    break;
                case U'\t':
                    out += "\\t";
                    break;
                default:
                    if (codePoint < 0x20 || codePoint == 0x7F) {
                        AppendHex(out, "\\x", static_cast<unsigned>(codePoint), 2);
                    } else if (codePoint >= 0x80 && codePoint <= 0x9F) {
                        // C1 controls: some terminals take U+009B as the start of a command.
                        AppendHex(out, "\\u", static_cast<unsigned>(codePoint), 4);
                    } else {
                        out.append(text.substr(at, length));
                    }
            }
            at += length;
        }
        // Counts source characters, so an escape such as "\x1b" costs one, not four.
        ++characters;
    }
    return out;
}

}  // namespace Platform

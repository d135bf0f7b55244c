/*
 * Escapes control characters in text bound for a terminal and decides whether a stream gets
 * colour. EscapeControls decodes raw text and checks its UTF-8 as it goes, while
 * EscapeJsonControls works on finished JSON and looks only for the controls that JSON may leave as
 * they are. The colour decision combines a test of the stream with two environment variables.
 */
#include "apps/TerminalText.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace ZoneControl::App {
namespace {

void AppendHex(std::string& out, unsigned char byte) {
    char text[5];
    std::snprintf(text, sizeof text, "\\x%02x", byte);
    out += text;
}

// The length of the well-formed UTF-8 sequence at the start of `text` and its code point;
// 0 when the bytes there are not one.
std::size_t Utf8Sequence(std::string_view text, std::uint32_t& codePoint) {
    // `text` must not be empty.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    std::uint32_t min = 0;
    // Bytes from 0x80 to 0xC1 are continuation bytes or could only start overlong forms, so no
    // branch takes them as a lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1Fu;
        min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0Fu;
        min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07u;
        min = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0u) != 0x80u) {
            return 0;
        }
        // Each further byte adds six bits: C3 A9 starts with 3 and becomes 3 * 64 + 41 = 233.
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    // `min` refuses overlong forms: E0 80 80 decodes to 0, below 0x800. F4 90 80 80 passes the
    // lead test but lies above 0x10FFFF.
    if (codePoint < min || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

bool IsC1(std::uint32_t codePoint) {
    return codePoint >= 0x80 && codePoint <= 0x9F;
}

}  // namespace

std::string EscapeControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text[0]);
        std::size_t length = 1;
        if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (byte == '\r') {
            out += "\\r";
        } else if (byte < 0x20 || byte == 0x7F) {
            AppendHex(out, byte);
        } else if (byte < 0x80) {
            out += static_cast<char>(byte);
        } else {
            std::uint32_t codePoint = 0;
            length = Utf8Sequence(text, codePoint);
            if (length == 0) {
                // Only the bad byte is consumed, so a valid character right after it is still
                // recognized.
                length = 1;
                AppendHex(out, byte);
            } else if (IsC1(codePoint)) {
                // Some terminals obey C1 controls like escape sequences; C2 9B comes out as
                // \xc2\x9b.
                for (std::size_t i = 0; i < length; ++i) {
                    AppendHex(out, static_cast<unsigned char>(text[i]));
                }
            } else {
                out.append(text.substr(0, length));
            }
        }
        text.remove_prefix(length);
    }
    return out;
}

std::string EscapeJsonControls(std::string_view json) {
    std::string out;
    out.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        const auto byte = static_cast<unsigned char>(json[i]);
        char text[7];
        if (byte == 0x7F) {
            // JSON requires escapes only below 0x20, so this byte and the C1 range can remain in a
            // dump. Line breaks between values are layout and pass through.
            out += "\\u007f";
        } else if (byte == 0xC2 && i + 1 < json.size() &&
                   IsC1(static_cast<unsigned char>(json[i + 1]))) {
            std::snprintf(text, sizeof text, "\\u%04x", static_cast<unsigned char>(json[i + 1]));
            out += text;
            ++i;
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out;
}

bool IsTerminal(const std::ostream& stream) {
    // Streams are recognized by address, so a file or string stream counts as no terminal.
    if (&stream == &std::cout) {
        return ::isatty(STDOUT_FILENO) == 1;
    }
    if (&stream == &std::cerr || &stream == &std::clog) {
        return ::isatty(STDERR_FILENO) == 1;
    }
    return false;
}

bool ColourAllowed(const char* noColor, const char* term) {
    // An empty NO_COLOR counts as unset, and a missing TERM does not forbid colour.
    if (noColor != nullptr && *noColor != '\0') {
        return false;
    }
    return term == nullptr || std::strcmp(term, "dumb") != 0;
}

bool ColourWanted(const std::ostream& stream) {
    return IsTerminal(stream) && ColourAllowed(std::getenv("NO_COLOR"), std::getenv("TERM"));
}

}  // namespace ZoneControl::App

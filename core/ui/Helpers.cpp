/*
 * Steps an index through a list with wrap-around and reads vectors from text. Both vector readers
 * take the same path: ParseVector strips the brackets and splits at commas, ParseFloat reads each
 * part, and a malformed text costs a warning while the parts that could be read are still
 * returned.
 */
#include "core/ui/Helpers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>

#include "platform/Log.h"

namespace Orvel::Core::Helps {
namespace {

std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// from_chars accepts neither leading blanks nor a plus sign, so both go first. The whole part must
// be consumed and finite: "1.5x", "inf" and an empty part fail.
bool ParseFloat(std::string_view text, float& value) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return false;
    }
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

// Fills `parts` from the comma separated text; false when the text is malformed.
template <std::size_t N>
bool ParseVector(std::string_view text, std::array<float, N>& parts) {
    parts.fill(0.0f);
    text = Trim(text);
    bool sound = true;
    if (!text.empty() && text.front() == '(') {
        text.remove_prefix(1);
        if (!text.empty() && text.back() == ')') {
            text.remove_suffix(1);
        } else {
            sound = false;
        }
    }
    for (std::size_t i = 0; i < N; ++i) {
        // A null pointer marks that the previous part was the last one. After a trailing comma, as
        // in "1,", the rest is empty but not null, so it fails in ParseFloat instead.
        if (text.data() == nullptr) {
            sound = false;  // fewer parts than needed
            break;
        }
        const std::size_t comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        if (!ParseFloat(part, parts[i])) {
            // A failed parse may already have stored a number, such as 1 from "1x".
            parts[i] = 0.0f;
            sound = false;
        }
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return sound;
}

void WarnMalformed(std::string_view text) {
    Platform::Log::Warning("Helpers: cannot read a vector from \"" + std::string(text) + "\"");
}

}  // namespace

// With length 5, id 4 plus 1 gives 0, and id 0 minus 1 gives 4.
int Helpers::GetCycledID(int id, int length, int add) {
    int next = id + add;
    if (next >= length) {
        next = 0;
    }
    if (next < 0) {
        next = length - 1;
    }
    return next;
}

Platform::Vec3 Helpers::StringToVector3(std::string_view sVector) {
    std::array<float, 3> parts{};
    if (!ParseVector(sVector, parts)) {
        WarnMalformed(sVector);
    }
    return {parts[0], parts[1], parts[2]};
}

Platform::Vec2 Helpers::StringToVector2(std::string_view sVector) {
    std::array<float, 2> parts{};
    if (!ParseVector(sVector, parts)) {
        WarnMalformed(sVector);
    }
    return {parts[0], parts[1]};
}

}  // namespace Orvel::Core::Helps

/*
 * Exercises small helpers that wrap an index, join elements into text, parse vectors from text and
 * change the gizmo colour for the length of a callback. Parsing reports bad input by a logged
 * warning and a zero component rather than by an error, so those tests count warnings as well as
 * comparing values.
 */
#include "core/ui/Helpers.h"

#include <gtest/gtest.h>

#include <array>
#include <list>
#include <string>
#include <vector>

#include "core/ui/DebugUtils.h"
#include "platform/Log.h"

namespace Orvel::Core::Helps {
namespace {

using Platform::CaptureLog;
using Platform::LogLevel;

// Stepping past either end lands on the opposite end, however far the step goes: 3 + 2 in a length
// of 4 gives 0, not 1, and 0 - 3 gives 3, not 1. A length of 0 stepped downwards gives -1.
TEST(HelpersTest, GetCycledIDWrapsWithoutRemainder) {
    struct Case {
        int id, length, add, expected;
    };
    const Case cases[] = {
        {3, 4, +1, 0}, {0, 4, -1, 3}, {3, 4, +2, 0}, {0, 0, -1, -1},
        {1, 4, +1, 2}, {2, 4, -1, 1}, {0, 4, -3, 3}, {1, 2, +1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.length << " " << c.add);
        EXPECT_EQ(Helpers::GetCycledID(c.id, c.length, c.add), c.expected);
    }
}

// The prefix is followed directly by the first element, with no separator, and an empty container
// gives the prefix alone.
TEST(HelpersTest, GetArrayStringSeparatesOnlyBetweenElements) {
    const std::vector<int> vector = {1, 2, 3};
    const std::array<int, 3> array = {1, 2, 3};
    const std::list<int> list = {1, 2, 3};
    EXPECT_EQ(Helpers::GetArrayString("", vector, ", "), "1, 2, 3");
    EXPECT_EQ(Helpers::GetArrayString("", array, ", "), "1, 2, 3");
    EXPECT_EQ(Helpers::GetArrayString("", list, ", "), "1, 2, 3");
    EXPECT_EQ(Helpers::GetArrayString("Ids: ", vector, ":"), "Ids: 1:2:3");
    EXPECT_EQ(Helpers::GetArrayString("Empty", std::vector<int>{}, ", "), "Empty");
    EXPECT_EQ(Helpers::GetArrayString("", std::vector<std::string>{"a"}, ", "), "a");
}

TEST(HelpersTest, StringToVectorReadsBareAndWrappedText) {
    struct Case {
        const char* text;
        Platform::Vec3 expected;
    };
    const Case cases[] = {
        {"1,2,3", {1, 2, 3}},
        {"(1,2,3)", {1, 2, 3}},
        {"(1.50, -2.25, 30.00)", {1.5f, -2.25f, 30.0f}},
        {" 4 , 5 , 6 ", {4, 5, 6}},
        {"1,2,3,4", {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture for each case keeps one case's warnings out of the next count.
        CaptureLog capture;
        EXPECT_EQ(Helpers::StringToVector3(c.text), c.expected);
        EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
    }
    EXPECT_EQ(Helpers::StringToVector2("(7,8)"), (Platform::Vec2{7, 8}));
    EXPECT_EQ(Helpers::StringToVector2("7,8,9"), (Platform::Vec2{7, 8}));
}

// Components are judged one by one: "a,2,3" loses only its first number. An unclosed bracket keeps
// all three numbers but still warns, and "nan,inf,1" has two unusable components yet gives a
// single warning.
TEST(HelpersTest, MalformedVectorTextReadsZerosWithOneWarning) {
    struct Case {
        const char* text;
        Platform::Vec3 expected;
    };
    const Case cases[] = {
        {"1,2", {1, 2, 0}}, {"(1,2,3", {1, 2, 3}}, {"a,2,3", {0, 2, 3}},  {"", {0, 0, 0}},
        {"()", {0, 0, 0}},  {"1,,3", {1, 0, 3}},   {"1,2,3x", {1, 2, 0}}, {"nan,inf,1", {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CaptureLog capture;
        EXPECT_EQ(Helpers::StringToVector3(c.text), c.expected);
        EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    }
    CaptureLog capture;
    EXPECT_EQ(Helpers::StringToVector2("5"), (Platform::Vec2{5, 0}));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
}

TEST(DebugUtilsTest, WithGizmoColorRestoresThePreviousColour) {
    const Platform::Color before{0.1f, 0.2f, 0.3f, 1.0f};
    DebugUtils::GizmoColor(before);
    Platform::Color during;
    DebugUtils::WithGizmoColor(Platform::Color::Red(), [&] { during = DebugUtils::GizmoColor(); });
    EXPECT_EQ(during, Platform::Color::Red());
    EXPECT_EQ(DebugUtils::GizmoColor(), before);

    // The colour must come back during exception unwinding too; a plain reset placed after the
    // callback would be skipped.
    EXPECT_THROW(DebugUtils::WithGizmoColor(Platform::Color::Green(),
                                            [] { throw std::runtime_error("drawing failed"); }),
                 std::runtime_error);
    EXPECT_EQ(DebugUtils::GizmoColor(), before);
    EXPECT_FALSE(DebugUtils::Dialog("title", "message"));
}

}  // namespace
}  // namespace Orvel::Core::Helps

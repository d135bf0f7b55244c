#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "apps/TerminalText.h"

using namespace ZoneControl::App;

namespace {

// NO_COLOR counts only when it holds something; a dumb terminal shows no colour either.
TEST(TerminalColourTest, NoColorWhenAskedOrOnADumbTerminal) {
    const struct {
        const char* noColor;  // null: unset
        const char* term;
        bool colour;
    } cases[] = {
        {nullptr, "xterm-256color", true},
        {"", "xterm", true},
        {"1", "xterm", false},
        {"0", "xterm", false},
        {nullptr, "dumb", false},
        {"", "dumb", false},
        {nullptr, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.noColor ? c.noColor : "(unset)") + " " +
                     (c.term ? c.term : "(unset)"));
        EXPECT_EQ(ColourAllowed(c.noColor, c.term), c.colour);
    }
    // Only the program's own standard streams can be a terminal.
    std::ostringstream text;
    EXPECT_FALSE(IsTerminal(text));
    EXPECT_FALSE(ColourWanted(text));
}

}  // namespace

#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace ZoneControl::App {

// Text from a file made safe to print on a terminal: control characters are shown escaped
// (\n, \t, \r, and \x1b style for the others, DEL and the C1 controls included), as are bytes
// that are not well-formed UTF-8, so a file cannot move the cursor, recolour the terminal or
// send it commands. Everything else, Cyrillic included, is kept as it is.
std::string EscapeControls(std::string_view text);

// JSON text with DEL and the C1 controls, which JSON writers leave raw, written as \u escapes.
// Those characters only ever stand inside strings, so the JSON means the same.
std::string EscapeJsonControls(std::string_view json);

// Whether `stream` is the program's standard output or error and that is a terminal.
bool IsTerminal(const std::ostream& stream);

// Whether text for a terminal may be coloured, from the environment's NO_COLOR and TERM (each
// null when unset): not when NO_COLOR is set to anything but the empty text, nor on a dumb
// terminal. ColourWanted asks this of the program's own environment, for a terminal stream.
bool ColourAllowed(const char* noColor, const char* term);
bool ColourWanted(const std::ostream& stream);

}  // namespace ZoneControl::App

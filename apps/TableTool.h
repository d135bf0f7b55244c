#pragma once

#include <iosfwd>
#include <string>

namespace ZoneControl::App {

// The translators' modes of `zonecontrol`. Both read every table file of `dir` exactly as the
// game reads its own tables. Whatever they print from a table (file names, keys, texts,
// messages) has its control characters escaped, so a table cannot drive the terminal.

// --check-tables: the files read, each language's key count, the keys whose text is empty,
// every reading error with its file and line, and warnings. Exit status 0 when the tables
// read cleanly, 1 when a file has reading errors, 2 when the folder cannot be read.
int RunCheckTables(const std::string& dir, std::ostream& out, std::ostream& err);

// --dump-tables: the tables as JSON on `out` (language, then key to text, in table order);
// reading errors on `err`. Exit status as for RunCheckTables.
int RunDumpTables(const std::string& dir, std::ostream& out, std::ostream& err);

}  // namespace ZoneControl::App

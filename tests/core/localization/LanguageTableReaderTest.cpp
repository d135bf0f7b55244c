/*
 * Checks the reading of translation tables from comma-separated text into one key-to-text table
 * per language, with a report of errors, warnings and empty texts. ReadFiles passes several files
 * through the reader into the same tables, so keys repeated across files are seen. Fixed cases pin
 * the cell rules and the exact messages. ReferenceRead then repeats the rules in a slower, plainer
 * way, and random inputs must give the same tables from both.
 */
#include "core/localization/LanguageTableReader.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

#include "core/localization/TableCheck.h"

using Orvel::Core::LocalizationSystem::EmptyText;
using Orvel::Core::LocalizationSystem::LanguageTableReader;
using Orvel::Core::LocalizationSystem::LanguageTables;
using Orvel::Core::LocalizationSystem::ReadIssue;
using Orvel::Core::LocalizationSystem::ReadReport;
using Orvel::Core::LocalizationSystem::TableCheck;
using Json = nlohmann::ordered_json;

namespace {

struct File {
    std::string name;
    std::string text;
};

struct Read {
    LanguageTables tables;
    ReadReport report;  // of every file, in order
};

// The same tables go into each call and carry earlier files' keys forward, while each call returns
// a report of its own. Appending in file order keeps the joined lists in reading order.
Read ReadFiles(const std::vector<File>& files) {
    Read read;
    for (const File& file : files) {
        ReadReport report = LanguageTableReader::Read(file.name, file.text, read.tables);
        for (auto& error : report.errors) {
            read.report.errors.push_back(error);
        }
        for (auto& warning : report.warnings) {
            read.report.warnings.push_back(warning);
        }
        for (auto& empty : report.emptyTexts) {
            read.report.emptyTexts.push_back(empty);
        }
    }
    return read;
}

// Joins file, line and message, so that one comparison covers all three and the order too.
// Warnings are left out.
std::string Errors(const ReadReport& report) {
    std::string text;
    for (const ReadIssue& error : report.errors) {
        text += error.file + ":" + std::to_string(error.line) + ": " + error.message + "\n";
    }
    return text;
}

struct TableCase {
    const char* name;
    std::string text;
    // Parsed as ordered_json, which compares objects in insertion order, so the order of languages
    // and keys counts as well.
    const char* expected;  // the tables as JSON
};

// One file each; no reading errors expected.
const TableCase kTableCases[] = {
    {"plain cells", "Key,English,Russian\nstart,Start,Старт\n",
     R"({"English": {"start": "Start"}, "Russian": {"start": "Старт"}})"},
    {"quoted comma", "Key,English,Russian\nhi,\"Hello, world\",Привет\n",
     R"({"English": {"hi": "Hello, world"}, "Russian": {"hi": "Привет"}})"},
    {"unquoted [comma]", "Key,English\nhi,Hello[comma] world\n",
     R"({"English": {"hi": "Hello, world"}})"},
    {"quoted line break", "Key,English\nk,\"one\ntwo\"\n", R"({"English": {"k": "one\ntwo"}})"},
    {"unquoted [newline]", "Key,English\nk,one[newline]two\n", R"({"English": {"k": "one\ntwo"}})"},
    {"[newline] inside quotes", "Key,English\nk,\"one[newline]two, three\"\n",
     R"({"English": {"k": "one\ntwo, three"}})"},
    {"[Newline] inside quotes", "Key,English\nk,\"one[Newline]two\"\n",
     R"({"English": {"k": "one\ntwo"}})"},
    {"[Newline] outside quotes ends the row", "Key,English\na,A[Newline]b,B\n",
     R"({"English": {"a": "A", "b": "B"}})"},
    {"markers in the key cell", "Key,English\na[comma]b,x\n", R"({"English": {"a,b": "x"}})"},
    {"header cells are trimmed but keep markers", "Key , English[comma]x ,Russian\nk,a,b\n",
     R"({"English[comma]x": {"k": "a"}, "Russian": {"k": "b"}})"},
    {"CR LF lines", "Key,English,Russian\r\nk,K,К\r\n",
     R"({"English": {"k": "K"}, "Russian": {"k": "К"}})"},
    // The CR of a quoted line break is inside the cell, so only its ends are trimmed.
    {"CR LF inside quotes", "Key,English\r\nk,\"one\r\ntwo\"\r\n",
     R"({"English": {"k": "one\r\ntwo"}})"},
    {"white space trimmed inside and outside quotes",
     "Key,English,Russian\n k \t,  \"  padded , \t\"  ,\xC2\xA0\xE3\x80\x80nbsp\xE2\x80\x83\n",
     R"({"English": {"k": "padded ,"}, "Russian": {"k": "nbsp"}})"},
    {"empty lines are dropped", "\n\nKey,English\n\n\nk,K\n\n", R"({"English": {"k": "K"}})"},
    {"cells past the header are ignored", "Key,English\nk,K,extra,more\n",
     R"({"English": {"k": "K"}})"},
    {"empty cells are texts", "Key,English,Russian\nk,,\n",
     R"({"English": {"k": ""}, "Russian": {"k": ""}})"},
    {"header only", "Key,English,Russian\n", R"({"English": {}, "Russian": {}})"},
    {"no language column", "Key\nk,K\n", R"({})"},
    {"empty file", "", R"({})"},
    // A quoted run needs a character between its quotes; the quotes inside are dropped.
    {"quotes inside a quoted cell", "Key,English\nk,\"say \"\"hi\"\"\"\n",
     R"({"English": {"k": "say hi\"\""}})"},
    {"an unclosed quote stays", "Key,English\nk,\"open\n", R"({"English": {"k": "\"open"}})"},
    {"a quoted run may open with a quote", "Key,English\nk,\"\"a,b\"\n",
     R"({"English": {"k": "a,b"}})"},
    // Every occurrence of a run's text is protected, including one made of the closing
    // and opening quotes of two other runs; those runs then are not found any more.
    {"a run's text is replaced wherever it occurs",
     "Key,English,Russian\nk,\"X\",x\nm,\"a\"X\"b,c\"\n",
     R"({"English": {"k": "X", "m": "\"aXb"}, "Russian": {"k": "x", "m": "c\""}})"},
    {"other columns are kept", "Key,English,Notes\nk,K,a note\n",
     R"({"English": {"k": "K"}, "Notes": {"k": "a note"}})"},
};

TEST(LanguageTableReaderTest, ReadsCellsAsTheGameDoes) {
    for (const TableCase& c : kTableCases) {
        SCOPED_TRACE(c.name);
        const Read read = ReadFiles({{"t.csv", c.text}});
        // In the case with doubled quotes, "say " and "hi" are taken as two runs and lose their
        // quotes. The last two quotes have nothing between them, so they are no run and stay in
        // the text.
        EXPECT_EQ(TableCheck::Dump(read.tables), Json::parse(c.expected));
        EXPECT_EQ(Errors(read.report), "");
    }
}

TEST(LanguageTableReaderTest, FilesShareTablesInReadingOrder) {
    // Columns are matched by name, not by position: b.csv puts Russian first, yet its B still
    // lands in the English table.
    const Read read = ReadFiles({
        {"a.csv", "Key,English\na,A\n"},
        {"b.csv", "Key,Russian,English\nb,Б,B\n"},
    });
    EXPECT_EQ(TableCheck::Dump(read.tables),
              Json::parse(R"({"English": {"a": "A", "b": "B"}, "Russian": {"b": "Б"}})"));
}

TEST(LanguageTableReaderTest, FaultyRowsAreReportedWhereTheyStartAndTheRestIsKept) {
    const Read read = ReadFiles({
        {"a.csv",
         // line 1
         "Key,English,Russian\n"
         "a,\"one\n"            // 2: a quoted cell spanning two lines
         "two\",А\n"            // 3
         "b,B\n"                // 4: short
         "c,C,С[Newline]d,D\n"  // 5: "d,D" is a row of its own, and short
         "  \n"                 // 6: white space only, a row of one cell
         "a,again,снова\n"      // 7: duplicate in both languages
         "e,E,Е\n"},            // 8
        {"b.csv",
         "Key,English,Russian\r\n"
         "\r\n"  // 2: a blank line of a CR LF file is a row
         "f,F,Ф\r\n"
         "\"g,\",G2,Г2\r\n"                     // 4: duplicate of nothing yet: fine
         "e,E2,Е2\r\n"},                        // 5: duplicate from the earlier file
        {"c.csv", "Key,English\ne,E3\nh,H\n"},  // 2: duplicate in English only
    });
    // A row whose first cell is blank is reported without a name. A duplicate gives one line that
    // lists the languages it hit.
    EXPECT_EQ(Errors(read.report),
              "a.csv:4: row \"b\" has 2 cells, the header has 3; the row is skipped\n"
              "a.csv:5: row \"d\" has 2 cells, the header has 3; the row is skipped\n"
              "a.csv:6: row has 1 cell, the header has 3; the row is skipped\n"
              "a.csv:7: key \"a\" is already in the English, Russian tables; the first text is "
              "kept\n"
              "b.csv:2: row has 1 cell, the header has 3; the row is skipped\n"
              "b.csv:5: key \"e\" is already in the English, Russian tables; the first text is "
              "kept\n"
              "c.csv:2: key \"e\" is already in the English table; the first text is kept\n");
    EXPECT_EQ(TableCheck::Dump(read.tables), Json::parse(R"({
        "English": {"a": "one\ntwo", "c": "C", "e": "E", "f": "F", "g,": "G2", "h": "H"},
        "Russian": {"a": "А", "c": "С", "e": "Е", "f": "Ф", "g,": "Г2"}})"));
}

// A table's keys and language names reach the report, and so the log, escaped.
TEST(LanguageTableReaderTest, ReportedKeysAndNamesAreEscaped) {
    const Read read = ReadFiles({
        {"a.csv", "Key,Eng\x07lish\n\x1b[31mk,A\n\x1b[31mk,B\n"},
        {"b.csv", "Key,English,Russian\n\"x\ny\",A\n"},
    });
    EXPECT_EQ(Errors(read.report),
              "a.csv:3: key \"\\x1b[31mk\" is already in the Eng\\x07lish table; the first "
              "text is kept\n"
              "b.csv:2: row \"x\\ny\" has 2 cells, the header has 3; the row is skipped\n");
}

TEST(LanguageTableReaderTest, DuplicateInOneLanguageStillAddsTheOthers) {
    const Read read = ReadFiles({
        {"a.csv", "Key,English\nk,K\n"},
        {"b.csv", "Key,English,Russian\nk,K2,К\n"},
    });
    // Duplicates are judged per language: K2 is refused because English already has "k", while the
    // Russian text of the same row is added.
    EXPECT_EQ(read.report.errors.size(), 1u);
    EXPECT_EQ(TableCheck::Dump(read.tables),
              Json::parse(R"({"English": {"k": "K"}, "Russian": {"k": "К"}})"));
}

TEST(LanguageTableReaderTest, ReportsEmptyTextsAndSlips) {
    const Read read = ReadFiles({
        {"a.csv", "Key,English,Russian\nk,K,\n\"m\",   ,M\n,x,y\n"},
        {"b.csv", "Key\nk,K\n"},
        {"c.csv", "Key\n"},
    });
    // Cells are judged after trimming, so the three spaces in the row of "m" count as an empty
    // text.
    EXPECT_EQ(read.report.emptyTexts,
              (std::vector<EmptyText>{{"a.csv", 2, "Russian", "k"}, {"a.csv", 3, "English", "m"}}));
    // A header without a language is worth a warning only when rows follow it: b.csv has one,
    // c.csv has none and stays silent.
    EXPECT_EQ(read.report.warnings,
              (std::vector<ReadIssue>{
                  {"a.csv", 4, "the row's key is empty"},
                  {"b.csv", 1, "the header names no language; the file adds no texts"}}));
}

TEST(LanguageTableReaderTest, ReplaceMarkersTurnsOnlyTheCapitalMarkerIntoLineBreaks) {
    // The small marker must survive this step, as it stands for a break inside a cell and is
    // turned back only after the rows are split.
    EXPECT_EQ(LanguageTableReader::ReplaceMarkers("a[Newline]b[newline]c[Newline][Newline]"),
              "a\nb[newline]c\n\n");
}

// An independent reading written straight from the steps, with std::regex for the quoted
// runs and plain replacement; rows are kept or skipped the same way. The reader must agree
// with it on every input.
Json ReferenceRead(const std::string& input) {
    // Searches on from the end of each match in the source, so inserted text is never searched
    // again. The searched text must not be empty, or the position would stop advancing.
    auto replaceAll = [](std::string text, const std::string& from, const std::string& to) {
        std::string out;
        std::size_t at = 0;
        for (std::size_t found; (found = text.find(from, at)) != std::string::npos;) {
            out += text.substr(at, found - at) + to;
            at = found + from.size();
        }
        return out + text.substr(at);
    };
    auto split = [](const std::string& text, char separator, bool dropEmpty) {
        std::vector<std::string> pieces;
        std::string piece;
        // The added separator closes the last piece, so "a," gives "a" and an empty piece, and an
        // empty text gives one empty piece unless those are dropped.
        for (char c : text + separator) {
            if (c != separator) {
                piece += c;
                continue;
            }
            if (!dropEmpty || !piece.empty()) {
                pieces.push_back(piece);
            }
            piece.clear();
        }
        return pieces;
    };
    // Trimming is the one step borrowed from the reader; the fixed cases above pin its effect.
    auto trim = [](const std::string& text) {
        return std::string(LanguageTableReader::Trim(text));
    };

    // Must come before the quoted runs are looked for. A break made here inside quotes is then
    // protected with the rest of the run, while one outside ends the row.
    std::string text = replaceAll(input, "[Newline]", "\n");
    // [\s\S] also matches line breaks, which a dot does not. The lazy +? ends a run at the next
    // quote but asks for at least one character, so "" alone is no run.
    const std::regex quoted("\"[\\s\\S]+?\"");
    // Holds copies, because the matches point into text, which the next loop rewrites.
    std::vector<std::string> runs;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), quoted);
         it != std::sregex_iterator(); ++it) {
        runs.push_back(it->str());
    }
    // Each run is replaced wherever it occurs. With "X" in one row and "a"X"b,c" in the next,
    // replacing "X" also eats the inner quotes and leaves "aXb,c" behind. The runs "a" and "b,c"
    // are then not found, and the comma splits the cell.
    for (const std::string& run : runs) {
        std::string safe = replaceAll(run, "\"", "");
        safe = replaceAll(safe, ",", "[comma]");
        safe = replaceAll(safe, "\n", "[newline]");
        text = replaceAll(text, run, safe);
    }
    // Only truly empty lines vanish; a line holding a space or a carriage return remains as a row.
    const std::vector<std::string> lines = split(text, '\n', true);
    Json tables = Json::object();
    if (lines.empty()) {
        return tables;
    }
    std::vector<std::string> header;
    // Names are trimmed, but their markers are not turned back, unlike those of the cells below.
    for (const std::string& cell : split(lines[0], ',', false)) {
        header.push_back(trim(cell));
    }
    for (std::size_t k = 1; k < header.size(); ++k) {
        // Column 0 holds the keys. A language named twice shares one table, and a header without
        // rows still creates empty tables.
        if (!tables.contains(header[k])) {
            tables[header[k]] = Json::object();
        }
    }
    for (std::size_t i = 1; header.size() >= 2 && i < lines.size(); ++i) {
        std::vector<std::string> cells = split(lines[i], ',', false);
        // Short rows are skipped whole, while surplus cells are simply never looked at.
        if (cells.size() < header.size()) {
            continue;
        }
        for (std::string& cell : cells) {
            // Trimming comes first, so a comma or break that was quoted at the edge of a cell is
            // still a marker then and is not trimmed away.
            cell = replaceAll(replaceAll(trim(cell), "[comma]", ","), "[newline]", "\n");
        }
        for (std::size_t k = 1; k < header.size(); ++k) {
            // The first text for a key wins, separately in each language.
            if (!tables[header[k]].contains(cells[0])) {
                tables[header[k]][cells[0]] = cells[k];
            }
        }
    }
    return tables;
}

TEST(LanguageTableReaderTest, AgreesWithAReferenceReadingOnRandomInputs) {
    // Quotes and commas are listed more than once to be drawn more often. "[Newl" and "ine]" can
    // meet and form a marker, and "\r\n" mixes both kinds of line ending.
    const std::vector<std::string> pieces = {
        "\"",        "\"",        "\"",    ",",    ",",       "\n",      "\r\n",
        " ",         "a",         "b",     "k",    "English", "Russian", "[comma]",
        "[newline]", "[Newline]", "[Newl", "ine]", "\t",      "Ж"};
    // The fixed seed repeats the same inputs on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(20240611);
    for (int n = 0; n < 3000; ++n) {
        std::string text = "Key,English,Russian\n";
        if (n % 7 == 0) {
            text.clear();  // let the header be random too
        }
        const int count = std::uniform_int_distribution<int>(0, 40)(random);
        for (int i = 0; i < count; ++i) {
            text +=
                pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
        }
        LanguageTables tables;
        LanguageTableReader::Read("r.csv", text, tables);
        // Stops at the first disagreement and prints the input as JSON, where quotes and line
        // breaks are visible.
        ASSERT_EQ(TableCheck::Dump(tables), ReferenceRead(text)) << "input: " << Json(text).dump();
    }
}

TEST(LanguageTableReaderTest, LongInputsDoNotExhaustTheStack) {
    // A lazy regex over one long quoted run recurses per character in some engines.
    const std::string longCell(1 << 20, 'x');
    // Both paths get about a million characters: the cell of "k" is closed and loses its quotes,
    // while the quote of "m" never closes and stays in the text.
    const std::string text = "Key,English\nk,\"" + longCell + "\"\nm,\"" + longCell + "\n";
    LanguageTables tables;
    LanguageTableReader::Read("long.csv", text, tables);
    // Asserted, because the lines below dereference the table.
    ASSERT_NE(tables.Find("English"), nullptr);
    EXPECT_EQ(*tables.Find("English")->Find("k"), longCell);
    EXPECT_EQ(*tables.Find("English")->Find("m"), "\"" + longCell);
}

}  // namespace

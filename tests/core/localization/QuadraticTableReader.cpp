// The first reader, kept as the reference the linear one must agree with: it rewrites the
// whole text once per quoted cell, which is simple to follow and quadratic in time.
#include "core/localization/QuadraticTableReader.h"

#include "core/localization/LanguageTableReader.h"

#include <utility>

#include "platform/LogQuote.h"

namespace Orvel::Core::LocalizationSystem::Reference {
namespace {

constexpr std::string_view kLineBreakMarker = "[Newline]";
constexpr std::string_view kCommaMarker = "[comma]";
constexpr std::string_view kNewlineMarker = "[newline]";

// The file's text as it is rewritten, with the physical line each byte came from, so that
// rows can be reported where an author sees them.
struct TracedText {
    std::string chars;
    std::vector<std::size_t> lines;

    void Append(char c, std::size_t line) {
        chars.push_back(c);
        lines.push_back(line);
    }
};

TracedText ReplaceLineBreakMarkers(std::string_view text) {
    TracedText traced;
    traced.chars.reserve(text.size());
    traced.lines.reserve(text.size());
    std::size_t line = 1;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '[' && text.substr(i, kLineBreakMarker.size()) == kLineBreakMarker) {
            traced.Append('\n', line);
            i += kLineBreakMarker.size();
            continue;
        }
        traced.Append(text[i], line);
        if (text[i] == '\n') {
            ++line;
        }
        ++i;
    }
    return traced;
}

// The runs matched by a lazy `"[\s\S]+?"` scanned from the start: an opening quote, at
// least one character of any kind (a quote included), then the nearest quote after that.
std::vector<std::string_view> FindQuotedRuns(std::string_view text) {
    std::vector<std::string_view> runs;
    std::size_t from = 0;
    while (true) {
        const std::size_t open = text.find('"', from);
        if (open == std::string_view::npos) {
            break;
        }
        // If no quote follows a character after this one, no later quote can open a run.
        const std::size_t close = text.find('"', open + 2);
        if (close == std::string_view::npos) {
            break;
        }
        runs.push_back(text.substr(open, close - open + 1));
        from = close + 1;
    }
    return runs;
}

std::string Protect(std::string_view run) {
    std::string out;
    out.reserve(run.size());
    for (char c : run) {
        if (c == '"') {
            continue;
        }
        if (c == ',') {
            out += kCommaMarker;
        } else if (c == '\n') {
            out += kNewlineMarker;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Replaces every non-overlapping occurrence, scanning left to right; replaced text is not
// scanned again. The replacement's bytes take the line of the occurrence's first byte.
// True when anything was replaced.
bool ReplaceAll(TracedText& text, std::string_view from, std::string_view to) {
    std::size_t found = text.chars.find(from);
    if (found == std::string::npos) {
        return false;
    }
    TracedText out;
    out.chars.reserve(text.chars.size());
    out.lines.reserve(text.lines.size());
    std::size_t copied = 0;
    while (found != std::string::npos) {
        out.chars.append(text.chars, copied, found - copied);
        out.lines.insert(out.lines.end(), text.lines.begin() + copied, text.lines.begin() + found);
        out.chars.append(to);
        out.lines.insert(out.lines.end(), to.size(), text.lines[found]);
        copied = found + from.size();
        found = text.chars.find(from, copied);
    }
    out.chars.append(text.chars, copied);
    out.lines.insert(out.lines.end(), text.lines.begin() + copied, text.lines.end());
    text = std::move(out);
    return true;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    std::size_t found = text.find(from);
    while (found != std::string_view::npos) {
        out.append(text, copied, found - copied);
        out.append(to);
        copied = found + from.size();
        found = text.find(from, copied);
    }
    out.append(text, copied);
    return out;
}

struct Line {
    std::string_view text;
    std::size_t number;
};

std::vector<Line> SplitLines(const TracedText& text) {
    std::vector<Line> lines;
    const std::string_view chars = text.chars;
    std::size_t start = 0;
    while (start <= chars.size()) {
        std::size_t end = chars.find('\n', start);
        if (end == std::string_view::npos) {
            end = chars.size();
        }
        if (end > start) {
            lines.push_back({chars.substr(start, end - start), text.lines[start]});
        }
        start = end + 1;
    }
    return lines;
}

std::vector<std::string_view> SplitCells(std::string_view line) {
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            cells.push_back(line.substr(start));
            return cells;
        }
        cells.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

std::string RestoreMarkers(std::string_view cell) {
    return ReplaceAll(ReplaceAll(cell, kCommaMarker, ","), kNewlineMarker, "\n");
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) {
        if (!joined.empty()) {
            joined += ", ";
        }
        joined += Platform::LogQuote(name);
    }
    return joined;
}

}  // namespace

ReadReport QuadraticTableReader::Read(std::string_view file, std::string_view text,
                                      LanguageTables& tables) {
    ReadReport report;
    const std::string fileName(file);
    TracedText current = ReplaceLineBreakMarkers(text);
    const std::string scanned = current.chars;
    for (std::string_view run : FindQuotedRuns(scanned)) {
        // Every run holds quotes, so once the text has none no later run can occur in it;
        // this keeps a file of many identical quoted cells from costing a pass per cell.
        if (ReplaceAll(current, run, Protect(run)) &&
            current.chars.find('"') == std::string::npos) {
            break;
        }
    }

    const std::vector<Line> lines = SplitLines(current);
    if (lines.empty()) {
        return report;
    }

    std::vector<std::string> header;
    for (std::string_view cell : SplitCells(lines[0].text)) {
        header.emplace_back(LanguageTableReader::Trim(cell));
    }
    std::vector<LanguageTable*> columns(header.size(), nullptr);
    for (std::size_t k = 1; k < header.size(); ++k) {
        columns[k] = &tables.GetOrCreate(header[k]);
    }
    if (header.size() < 2) {
        if (lines.size() > 1) {
            report.warnings.push_back({fileName, lines[0].number,
                                       "the header names no language; the file adds no texts"});
        }
        return report;
    }

    for (std::size_t i = 1; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const std::vector<std::string_view> split = SplitCells(line.text);
        const std::string firstCell = RestoreMarkers(LanguageTableReader::Trim(split[0]));
        if (split.size() < header.size()) {
            const std::string row =
                firstCell.empty() ? "row" : "row \"" + Platform::LogQuote(firstCell) + "\"";
            report.errors.push_back({fileName, line.number,
                                     row + " has " + std::to_string(split.size()) +
                                         (split.size() == 1 ? " cell" : " cells") +
                                         ", the header has " + std::to_string(header.size()) +
                                         "; the row is skipped"});
            continue;
        }
        const std::string& key = firstCell;
        if (key.empty()) {
            report.warnings.push_back({fileName, line.number, "the row's key is empty"});
        }
        std::vector<std::string> duplicates;
        for (std::size_t k = 1; k < header.size(); ++k) {
            std::string cell = RestoreMarkers(LanguageTableReader::Trim(split[k]));
            const bool empty = cell.empty();
            if (!columns[k]->Add(key, std::move(cell))) {
                duplicates.push_back(header[k]);
            } else if (empty) {
                report.emptyTexts.push_back({fileName, line.number, header[k], key});
            }
        }
        if (!duplicates.empty()) {
            report.errors.push_back({fileName, line.number,
                                     "key \"" + Platform::LogQuote(key) + "\" is already in the " +
                                         JoinNames(duplicates) +
                                         (duplicates.size() == 1 ? " table" : " tables") +
                                         "; the first text is kept"});
        }
    }
    return report;
}

}  // namespace Orvel::Core::LocalizationSystem::Reference

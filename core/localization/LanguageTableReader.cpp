#include "core/localization/LanguageTableReader.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "platform/LogQuote.h"

namespace Orvel::Core::LocalizationSystem {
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

// Step 3 in one pass over the quotes instead of one rewrite of the whole text per run.
//
// An occurrence of a run starts at a double quote and, as a run's text holds no quote after
// its second character, ends at the first quote at least two characters further on. So each
// quote of the current text is the start of at most one candidate occurrence, determined by
// the text between it and the next one or two quotes. The text is kept as a chain of pieces
// (original bytes, single quotes, protected runs); every quote knows the hash of the text up
// to the next quote, candidates are indexed by that hash, and a replacement only splices the
// chain and updates the two quotes before it. Candidates are compared byte by byte before
// they are replaced, so a hash collision costs time, never a wrong result.
class QuotedRunProtector {
public:
    explicit QuotedRunProtector(TracedText text) : text_(std::move(text)) {
        const std::string_view chars = text_.chars;
        for (std::size_t i = 0; i < chars.size(); ++i) {
            if (chars[i] == '"') {
                quotes_.push_back({i});
            }
        }
        const int count = static_cast<int>(quotes_.size());
        pieces_.reserve(2 * quotes_.size() + 2);
        pieces_.push_back({Piece::Kind::Original, 0, 0, 0, kNone});
        int last = 0;
        std::size_t start = 0;
        for (int q = 0; q <= count; ++q) {
            const std::size_t end = q < count ? quotes_[q].position : chars.size();
            if (end > start) {
                last = Link(last, {Piece::Kind::Original, start, end - start, 0, kNone});
            }
            if (q == count) {
                break;
            }
            Quote& quote = quotes_[q];
            quote.prev = q - 1;
            quote.next = q + 1 < count ? q + 1 : kNone;
            quote.piece = last = Link(last, {Piece::Kind::Original, end, 1, 0, kNone});
            const std::size_t segmentEnd = q + 1 < count ? quotes_[q + 1].position : chars.size();
            quote.segmentLength = segmentEnd - end - 1;
            quote.segmentHash = Hash(chars.substr(end + 1, quote.segmentLength));
            start = end + 1;
        }
        firstQuote_ = count > 0 ? 0 : kNone;
        // The runs are found once, in the text as it was before any protection. Only
        // candidates that could be one of them are indexed.
        runs_ = FindQuotedRuns(text_.chars);
        runKeys_.reserve(runs_.size());
        index_.reserve(runs_.size());
        for (std::string_view run : runs_) {
            runKeys_.push_back(RunKey(run));
            index_.try_emplace(runKeys_.back());
        }
        for (int q = 0; q < count; ++q) {
            Index(q);
        }
    }

    // The runs point into the text it holds.
    QuotedRunProtector(const QuotedRunProtector&) = delete;
    QuotedRunProtector& operator=(const QuotedRunProtector&) = delete;

    TracedText Run() {
        for (std::size_t i = 0; i < runs_.size() && firstQuote_ != kNone; ++i) {
            Replace(runs_[i], runKeys_[i]);
        }
        TracedText out;
        out.chars.reserve(text_.chars.size());
        out.lines.reserve(text_.chars.size());
        for (int p = pieces_[0].next; p != kNone; p = pieces_[p].next) {
            const Piece& piece = pieces_[p];
            if (piece.kind == Piece::Kind::Original) {
                out.chars.append(text_.chars, piece.offset, piece.length);
                out.lines.insert(out.lines.end(), text_.lines.begin() + piece.offset,
                                 text_.lines.begin() + piece.offset + piece.length);
            } else {
                const std::string& protectedText = protected_[piece.offset];
                out.chars.append(protectedText);
                out.lines.insert(out.lines.end(), protectedText.size(), piece.line);
            }
        }
        return out;
    }

private:
    static constexpr int kNone = -1;
    // Polynomial hashes modulo 2^64: weak against crafted input, which is fine because a
    // match is always confirmed by comparing bytes.
    static constexpr std::uint64_t kBase = 0x100000001B3ull;

    struct Piece {
        enum class Kind { Original, Protected };
        Kind kind;
        // Original: a range of the text; Protected: an index into protected_.
        std::size_t offset;
        std::size_t length;
        std::size_t line;
        int next;
    };

    struct Quote {
        std::size_t position = 0;  // in the original text, which orders the quotes
        int prev = kNone;
        int next = kNone;
        int piece = kNone;
        bool alive = true;
        // The text between this quote and the next one (or the end).
        std::size_t segmentLength = 0;
        std::uint64_t segmentHash = 0;
        // The candidate occurrence starting here, if any.
        bool hasCandidate = false;
        std::uint64_t candidateKey = 0;
    };

    static std::uint64_t Power(std::size_t exponent) {
        std::uint64_t result = 1;
        std::uint64_t base = kBase;
        while (exponent > 0) {
            if (exponent & 1) {
                result *= base;
            }
            base *= base;
            exponent >>= 1;
        }
        return result;
    }

    static std::uint64_t Hash(std::string_view s) {
        std::uint64_t h = 0;
        for (char c : s) {
            h = h * kBase + static_cast<unsigned char>(c) + 1;
        }
        return h;
    }

    static std::uint64_t Concat(std::uint64_t left, std::uint64_t right, std::size_t rightLength) {
        return left * Power(rightLength) + right;
    }

    // Mixes whether the body starts with a quote and its length into the key.
    static std::uint64_t Key(bool quoteFirst, std::size_t length, std::uint64_t hash) {
        std::uint64_t key = hash ^ (quoteFirst ? 0x9E3779B97F4A7C15ull : 0);
        key ^= (static_cast<std::uint64_t>(length) + 0x632BE59BD9B4E019ull) * 0xFF51AFD7ED558CCDull;
        return key;
    }

    // The key a candidate occurrence of `run` has.
    static std::uint64_t RunKey(std::string_view run) {
        const std::string_view body = run.substr(1, run.size() - 2);
        const bool quoteFirst = body.front() == '"';
        const std::string_view rest = quoteFirst ? body.substr(1) : body;
        return Key(quoteFirst, rest.size(), Hash(rest));
    }

    int Link(int after, Piece piece) {
        pieces_.push_back(piece);
        const int index = static_cast<int>(pieces_.size()) - 1;
        pieces_[after].next = index;
        return index;
    }

    // The quote that closes the candidate starting at q, or kNone.
    int CandidateEnd(int q) const {
        const Quote& quote = quotes_[q];
        if (quote.next == kNone) {
            return kNone;
        }
        if (quote.segmentLength > 0) {
            return quote.next;
        }
        return quotes_[quote.next].next;
    }

    void Index(int q) {
        Quote& quote = quotes_[q];
        quote.hasCandidate = false;
        if (!quote.alive || CandidateEnd(q) == kNone) {
            return;
        }
        const Quote& body = quote.segmentLength > 0 ? quote : quotes_[quote.next];
        quote.hasCandidate = true;
        quote.candidateKey = Key(quote.segmentLength == 0, body.segmentLength, body.segmentHash);
        if (const auto found = index_.find(quote.candidateKey); found != index_.end()) {
            found->second.push_back(q);
        }
    }

    // Whether the text after quote q up to the next quote is exactly `expected`.
    bool SegmentEquals(int q, std::string_view expected) const {
        const Quote& quote = quotes_[q];
        if (quote.segmentLength != expected.size()) {
            return false;
        }
        const int stop = quote.next == kNone ? kNone : quotes_[quote.next].piece;
        for (int p = pieces_[quote.piece].next; p != stop; p = pieces_[p].next) {
            const Piece& piece = pieces_[p];
            const std::string_view bytes =
                piece.kind == Piece::Kind::Original
                    ? std::string_view(text_.chars).substr(piece.offset, piece.length)
                    : std::string_view(protected_[piece.offset]);
            if (expected.substr(0, bytes.size()) != bytes) {
                return false;
            }
            expected.remove_prefix(bytes.size());
        }
        return expected.empty();
    }

    bool CandidateEquals(int q, std::string_view body) const {
        const Quote& quote = quotes_[q];
        if (quote.segmentLength > 0) {
            return body.front() != '"' && SegmentEquals(q, body);
        }
        return body.front() == '"' && SegmentEquals(quote.next, body.substr(1));
    }

    void Unlink(int q) {
        Quote& quote = quotes_[q];
        quote.alive = false;
        if (quote.prev != kNone) {
            quotes_[quote.prev].next = quote.next;
        } else {
            firstQuote_ = quote.next;
        }
        if (quote.next != kNone) {
            quotes_[quote.next].prev = quote.prev;
        }
    }

    // Every non-overlapping occurrence of `run` in the current text, left to right, replaced
    // by its protected form.
    void Replace(std::string_view run, std::uint64_t key) {
        const std::string_view body = run.substr(1, run.size() - 2);
        const auto found = index_.find(key);
        if (found == index_.end()) {
            return;
        }
        // Drop stale entries, then take the matches in text order.
        std::vector<int>& bucket = found->second;
        std::erase_if(bucket, [&](int q) {
            return !quotes_[q].alive || !quotes_[q].hasCandidate || quotes_[q].candidateKey != key;
        });
        std::sort(bucket.begin(), bucket.end());
        bucket.erase(std::unique(bucket.begin(), bucket.end()), bucket.end());

        std::vector<std::pair<int, int>> matches;
        int coveredUpTo = kNone;
        for (int q : bucket) {
            if (q <= coveredUpTo || !CandidateEquals(q, body)) {
                continue;
            }
            const int end = CandidateEnd(q);
            matches.emplace_back(q, end);
            coveredUpTo = end;
        }
        if (matches.empty()) {
            return;
        }
        protected_.push_back(Protect(run));
        const std::size_t protectedIndex = protected_.size() - 1;
        const std::size_t protectedLength = protected_.back().size();
        const std::uint64_t protectedHash = Hash(protected_.back());

        std::vector<int> touched;
        for (const auto& [q, end] : matches) {
            const int before = quotes_[q].prev;
            const Quote& closing = quotes_[end];
            // The opening quote's piece becomes the protected text; the chain skips the rest.
            Piece& piece = pieces_[quotes_[q].piece];
            piece.line = text_.lines[quotes_[q].position];
            piece.kind = Piece::Kind::Protected;
            piece.offset = protectedIndex;
            piece.length = protectedLength;
            piece.next = pieces_[closing.piece].next;
            if (before != kNone) {
                Quote& left = quotes_[before];
                left.segmentHash = Concat(Concat(left.segmentHash, protectedHash, protectedLength),
                                          closing.segmentHash, closing.segmentLength);
                left.segmentLength += protectedLength + closing.segmentLength;
                touched.push_back(before);
                if (left.prev != kNone) {
                    touched.push_back(left.prev);
                }
            }
            for (int gone = q, stop = closing.next; gone != stop;) {
                const int next = quotes_[gone].next;
                Unlink(gone);
                gone = next;
            }
        }
        for (int q : touched) {
            Index(q);
        }
    }

    TracedText text_;
    std::vector<Quote> quotes_;
    std::vector<Piece> pieces_;  // pieces_[0] is the head of the chain
    std::vector<std::string> protected_;
    std::vector<std::string_view> runs_;  // into text_.chars, which never changes
    std::vector<std::uint64_t> runKeys_;
    std::unordered_map<std::uint64_t, std::vector<int>> index_;
    int firstQuote_ = kNone;
};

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

bool IsAsciiWhiteSpace(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// UTF-8 forms of the non-ASCII white space: U+0085, U+00A0, U+1680, U+2000..U+200A, U+2028,
// U+2029, U+202F, U+205F, U+3000.
bool IsWideWhiteSpace(std::string_view s) {
    if (s.size() == 2) {
        return s[0] == '\xC2' && (s[1] == '\x85' || s[1] == '\xA0');
    }
    if (s.size() != 3) {
        return false;
    }
    const auto b1 = static_cast<unsigned char>(s[1]);
    const auto b2 = static_cast<unsigned char>(s[2]);
    switch (static_cast<unsigned char>(s[0])) {
        case 0xE1:
            return b1 == 0x9A && b2 == 0x80;
        case 0xE2:
            if (b1 == 0x80) {
                return (b2 >= 0x80 && b2 <= 0x8A) || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF;
            }
            return b1 == 0x81 && b2 == 0x9F;
        case 0xE3:
            return b1 == 0x80 && b2 == 0x80;
        default:
            return false;
    }
}

std::size_t LeadingWhiteSpace(std::string_view s) {
    if (s.empty()) {
        return 0;
    }
    if (IsAsciiWhiteSpace(static_cast<unsigned char>(s[0]))) {
        return 1;
    }
    for (std::size_t length : {2u, 3u}) {
        if (s.size() >= length && IsWideWhiteSpace(s.substr(0, length))) {
            return length;
        }
    }
    return 0;
}

std::size_t TrailingWhiteSpace(std::string_view s) {
    if (s.empty()) {
        return 0;
    }
    if (IsAsciiWhiteSpace(static_cast<unsigned char>(s.back()))) {
        return 1;
    }
    for (std::size_t length : {2u, 3u}) {
        if (s.size() >= length && IsWideWhiteSpace(s.substr(s.size() - length))) {
            return length;
        }
    }
    return 0;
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

std::string_view LanguageTableReader::Trim(std::string_view text) {
    while (const std::size_t length = LeadingWhiteSpace(text)) {
        text.remove_prefix(length);
    }
    while (const std::size_t length = TrailingWhiteSpace(text)) {
        text.remove_suffix(length);
    }
    return text;
}

std::string LanguageTableReader::ReplaceMarkers(std::string_view text) {
    return ReplaceAll(text, kLineBreakMarker, "\n");
}

ReadReport LanguageTableReader::Read(std::string_view file, std::string_view text,
                                     LanguageTables& tables) {
    ReadReport report;
    const std::string fileName(file);
    const TracedText current = QuotedRunProtector(ReplaceLineBreakMarkers(text)).Run();

    const std::vector<Line> lines = SplitLines(current);
    if (lines.empty()) {
        return report;
    }

    std::vector<std::string> header;
    for (std::string_view cell : SplitCells(lines[0].text)) {
        header.emplace_back(Trim(cell));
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
        const std::string firstCell = RestoreMarkers(Trim(split[0]));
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
            std::string cell = RestoreMarkers(Trim(split[k]));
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

}  // namespace Orvel::Core::LocalizationSystem

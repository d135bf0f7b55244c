/*
 * Turns a match into JSON text and back, and checks that its parts agree. WriteMatchState builds
 * the document; ReadMatchState runs Parse, whose small typed readers test each field alone, and
 * Parse ends with Validate, which compares fields with each other. A failed test throws a Refusal
 * that travels up to ReadMatchState and comes back as text. History is the exception: ReadHistory
 * catches refusals itself, so the match loads without its lines. Reader and writer share the
 * format name, phase names and history limits, so a field changed on one side has to change on the
 * other.
 */
#include "model/MatchState.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

namespace ZoneControl::Model {
namespace {

using nlohmann::json;

// Written into each record and compared exactly before the version and all other fields are looked
// at, so changing it makes existing saves unreadable.
constexpr const char* kFormat = "zonecontrol-match";
// Far above any real save (a 64 x 64 board is some 4 KB); a bigger text is not ours.
constexpr std::size_t kMaxText = 1 << 20;

// These names are what saves contain, so renaming one makes records that hold the old name fail in
// Parse. The array size has to equal the number of rows: a spare element would have a null name,
// which the comparison in PhaseFromName would read.
constexpr std::array<std::pair<TurnPhase, const char*>, 6> kPhases = {{
    {TurnPhase::WaitingForRoll, "waitingForRoll"},
    {TurnPhase::Rolling, "rolling"},
    {TurnPhase::Placing, "placing"},
    {TurnPhase::Judged, "judged"},
    {TurnPhase::Skipped, "skipped"},
    {TurnPhase::Finished, "finished"},
}};

// Not derived from std::exception, so ReadMatchState can tell a refused record from an error
// thrown by the library, and needs a catch clause for each.
struct Refusal {
    std::string reason;
};

// The callers depend on this not returning: Field, for example, dereferences its iterator right
// after the branch for a missing name.
[[noreturn]] void Refuse(std::string reason) {
    throw Refusal{std::move(reason)};
}

// The reference points into the parsed document, so it is valid only while that document lives.
// `where` opens the message, as in "player 2 has no 'bot'".
const json& Field(const json& object, const char* name, const std::string& where) {
    const auto it = object.find(name);
    if (it == object.end()) {
        Refuse(where + " has no '" + name + "'");
    }
    return *it;
}

// Accepts min to max, both included. A number written with a fraction or exponent, such as 3.0, is
// stored by the library as floating point and refused even though its value is whole.
int IntField(const json& object, const char* name, const std::string& where, int min, int max) {
    const json& value = Field(object, name, where);
    if (!value.is_number_integer()) {
        Refuse(where + " '" + name + "' is not a whole number");
    }
    // The library keeps non-negative parsed integers as unsigned, and these are compared unsigned
    // because a conversion could wrap: 18446744073709551615 read as long long is -1, which the
    // cycle's lowestFree, allowed from -1 up, would accept. The cast of max requires max to be 0
    // or more.
    const bool above = value.is_number_unsigned()
                           ? value.get<unsigned long long>() > static_cast<unsigned long long>(max)
                           : value.get<long long>() > max;
    // min > 0 comes first because a negative min cast to unsigned becomes huge and would make
    // every value look too small. With min at 0 or less, an unsigned value cannot be below it.
    const bool below =
        value.is_number_unsigned()
            ? min > 0 && value.get<unsigned long long>() < static_cast<unsigned long long>(min)
            : value.get<long long>() < min;
    if (above || below) {
        Refuse(where + " '" + name + "' is " + value.dump() + ", not " + std::to_string(min) +
               " to " + std::to_string(max));
    }
    // The value now lies between two ints, so neither conversion can change it.
    const long long number = value.get<long long>();
    return static_cast<int>(number);
}

bool BoolField(const json& object, const char* name, const std::string& where) {
    const json& value = Field(object, name, where);
    if (!value.is_boolean()) {
        Refuse(where + " '" + name + "' is not true or false");
    }
    return value.get<bool>();
}

// Hands out the string inside the document without copying. Assigning it to a std::string member,
// as Parse does with templateName, makes the copy that outlives the document.
const std::string& StringField(const json& object, const char* name, const std::string& where) {
    const json& value = Field(object, name, where);
    if (!value.is_string()) {
        Refuse(where + " '" + name + "' is not text");
    }
    return value.get_ref<const std::string&>();
}

std::string CellText(Cell cell) {
    return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

// Sides are read first because the number of rows and their lengths are checked against them
// before anything is indexed. rows[0] is y = 0 and its first character x = 0, the order
// WriteMatchState uses: in a board 3 wide, "1.0" gives x = 0 to player 1 and x = 2 to player 0.
Board ReadBoard(const json& root) {
    const json& board = Field(root, "board", "the match");
    if (!board.is_object()) {
        Refuse("the board is not an object");
    }
    const int width = IntField(board, "width", "the board", 1, Board::kMaxSide);
    const int height = IntField(board, "height", "the board", 1, Board::kMaxSide);
    const json& rows = Field(board, "rows", "the board");
    if (!rows.is_array() || rows.size() != static_cast<std::size_t>(height)) {
        Refuse("the board must have " + std::to_string(height) + " rows");
    }
    Board result(width, height);
    for (int y = 0; y < height; ++y) {
        const json& row = rows[static_cast<std::size_t>(y)];
        // is_string has to be tested before get_ref, which throws for any other type. The length
        // is counted in bytes, so a character outside ASCII counts more than once.
        if (!row.is_string() ||
            row.get_ref<const std::string&>().size() != static_cast<std::size_t>(width)) {
            Refuse("board row " + std::to_string(y) + " is not " + std::to_string(width) +
                   " characters of text");
        }
        const std::string& text = row.get_ref<const std::string&>();
        for (int x = 0; x < width; ++x) {
            const char c = text[static_cast<std::size_t>(x)];
            if (c == '.') {
                continue;
            }
            // An owner is a single digit, '0' for player 0. The limit is the board's, not the
            // match's: with two players a '2' can pass here, and Validate then refuses it because
            // no such player takes part.
            if (c < '0' || c >= static_cast<char>('0' + Board::kMaxPlayers)) {
                Refuse("board cell " + CellText({x, y}) + " holds '" + std::string(1, c) +
                       "', not '.' or a player 0 to " + std::to_string(Board::kMaxPlayers - 1));
            }
            result.SetOwner(Cell{x, y}, c - '0');
        }
    }
    return result;
}

// The cells of the largest possible board. ReadCycle bounds lowestFree with it because it is not
// given the board; Validate narrows the limit to the board's real size.
constexpr int kMaxCells = Board::kMaxSide * Board::kMaxSide;

// Keeps the order of the list, and an empty list is fine. A number too big for long long turns
// negative in the conversion and is refused by the test against 0. Repeated seats pass here and
// are caught by Validate.
std::vector<int> SeatList(const json& object, const char* name, int players) {
    const json& list = Field(object, name, "the cycle");
    if (!list.is_array()) {
        Refuse(std::string("the cycle's '") + name + "' is not a list");
    }
    std::vector<int> seats;
    for (const json& seat : list) {
        if (!seat.is_number_integer() || seat.get<long long>() < 0 ||
            seat.get<long long>() >= players) {
            Refuse(std::string("the cycle's '") + name + "' holds " + seat.dump() +
                   ", not a player");
        }
        seats.push_back(seat.get<int>());
    }
    return seats;
}

// Without a "cycle" entry the counters keep the values they came with. Once the entry exists,
// every field read below is required. `players` is the number of seats, one more than the highest
// seat.
void ReadCycle(const json& root, int players, CycleCounters& cycle) {
    const auto found = root.find("cycle");
    if (found == root.end()) {
        return;
    }
    const json& object = *found;
    if (!object.is_object()) {
        Refuse("the cycle is not an object");
    }
    cycle.step = IntField(object, "step", "the cycle", 0, MatchState::kMaxTurns);
    cycle.followsHuman = BoolField(object, "followsHuman", "the cycle");
    cycle.lowestFree = IntField(object, "lowestFree", "the cycle", -1, kMaxCells);
    cycle.turnsWithoutLow =
        IntField(object, "turnsWithoutLow", "the cycle", 0, MatchState::kMaxTurns);
    cycle.outOrder = SeatList(object, "outOrder", players);
    cycle.skippedSince = SeatList(object, "skippedSince", players);
}

// Keeps order, repeats and empty strings; only the type of each entry is checked.
std::vector<std::string> TextList(const json& object, const char* name) {
    const json& list = Field(object, name, "the game");
    if (!list.is_array()) {
        Refuse(std::string("the game's '") + name + "' is not a list");
    }
    std::vector<std::string> result;
    for (const json& entry : list) {
        if (!entry.is_string()) {
            Refuse(std::string("the game's '") + name + "' holds " + entry.dump() + ", not text");
        }
        result.push_back(entry.get<std::string>());
    }
    return result;
}

// The "game" entry is optional as a whole, but when it is present both lists must be in it.
void ReadLists(const json& root, GameLists& game) {
    const auto found = root.find("game");
    if (found == root.end()) {
        return;
    }
    if (!found->is_object()) {
        Refuse("the game is not an object");
    }
    game.boardSizes = TextList(*found, "boardSizes");
    game.templates = TextList(*found, "templates");
}

// The most older lines a record may say it left out: far more than the turns a record may
// count ever log.
constexpr int kMaxSkippedHistory = 4 * MatchState::kMaxTurns;

// Refuses the whole list at the first bad line rather than skipping that line; ReadHistory then
// drops all of it.
std::vector<HistoryEntry> HistoryList(const json& list) {
    if (!list.is_array()) {
        Refuse("the history is not a list");
    }
    std::vector<HistoryEntry> history;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& line = list[i];
        const std::string where = "history line " + std::to_string(i);
        if (!line.is_object()) {
            Refuse(where + " is not an object");
        }
        HistoryEntry entry;
        entry.key = StringField(line, "key", where);
        if (entry.key.empty()) {
            Refuse(where + " has an empty key");
        }
        // Missing and null both leave entry.values empty, which differs from an empty list.
        const auto values = line.find("values");
        if (values != line.end() && !values->is_null()) {
            if (!values->is_array()) {
                Refuse(where + " 'values' is neither null nor a list");
            }
            // Done before the loop so that [] gives a present list with no values, and
            // WriteMatchState writes [] again instead of null.
            entry.values.emplace();
            for (const json& value : *values) {
                if (!value.is_string()) {
                    Refuse(where + " holds the value " + value.dump() + ", not text");
                }
                entry.values->push_back(value.get<std::string>());
            }
        }
        // Unlike "values", a gain of null is refused: a line without a gain has to leave the name
        // out.
        if (line.contains("gain")) {
            entry.gain = IntField(line, "gain", where, 0, Board::kMaxSide * Board::kMaxSide);
        }
        history.push_back(std::move(entry));
    }
    return history;
}

// The history is read apart from the rest: lines that cannot be read are not worth the match.
void ReadHistory(const json& root, MatchState& state, std::string& dropped) {
    const auto found = root.find("history");
    if (found == root.end()) {
        return;
    }
    try {
        // Read into locals and stored only at the end, so a refusal in a line or in
        // "historySkipped" leaves both members of `state` untouched. A bad count therefore drops
        // the lines as well.
        std::vector<HistoryEntry> history = HistoryList(*found);
        int skipped = 0;
        if (root.contains("historySkipped")) {
            skipped = IntField(root, "historySkipped", "the match", 0, kMaxSkippedHistory);
        }
        // A record written by hand may hold more than a record keeps: the newest are kept.
        if (history.size() > MatchState::kMaxHistory) {
            // Lines run from oldest to newest, so the surplus is cut from the front and counted as
            // skipped: with 5 lines too many and a stored count of 10, the oldest 5 go and the
            // count becomes 15.
            const std::size_t extra = history.size() - MatchState::kMaxHistory;
            history.erase(history.begin(), history.begin() + static_cast<std::ptrdiff_t>(extra));
            // Added as std::size_t and capped before the cast, so the result stays in the range
            // that IntField accepts when the match is saved and read again.
            skipped = static_cast<int>(
                std::min<std::size_t>(static_cast<std::size_t>(skipped) + extra,
                                      static_cast<std::size_t>(kMaxSkippedHistory)));
        }
        state.history = std::move(history);
        state.historySkipped = skipped;
    } catch (const Refusal& refusal) {
        // Only a Refusal is turned into a dropped history; any other exception still ends the
        // whole read.
        dropped = refusal.reason;
    }
}

// Runs from the outside in: size, syntax, format and version come before any field, so text of
// another kind is named as such instead of being refused for some missing field. `dropped` is
// written only when the history could not be read.
MatchState Parse(std::string_view text, std::string& dropped) {
    if (text.size() > kMaxText) {
        Refuse("the text is too long to be a saved match");
    }
    // The last argument turns exceptions off: malformed text gives a discarded value, tested next.
    // The nullptr means no parser callback.
    const json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        Refuse("the text is not complete JSON (truncated or damaged)");
    }
    if (!root.is_object()) {
        Refuse("the text is not a JSON object");
    }
    const auto format = root.find("format");
    if (format == root.end() || !format->is_string() ||
        format->get_ref<const std::string&>() != kFormat) {
        Refuse(std::string("the text is not a saved match (no format '") + kFormat + "')");
    }
    const auto version = root.find("version");
    if (version == root.end()) {
        Refuse("the saved match has no version");
    }
    // Only the exact version is read; neither older nor newer records are converted.
    if (!version->is_number_integer() || version->get<long long>() != MatchState::kVersion) {
        Refuse("the saved match has version " + version->dump() + "; only " +
               std::to_string(MatchState::kVersion) + " can be read");
    }

    MatchState state;
    state.board = ReadBoard(root);
    const json& players = Field(root, "players", "the match");
    if (!players.is_array() || players.size() < MatchState::kMinPlayers ||
        players.size() > MatchState::kMaxPlayers) {
        Refuse("a match has " + std::to_string(MatchState::kMinPlayers) + " to " +
               std::to_string(MatchState::kMaxPlayers) + " players");
    }
    for (std::size_t i = 0; i < players.size(); ++i) {
        const json& entry = players[i];
        const std::string where = "player " + std::to_string(i);
        if (!entry.is_object()) {
            Refuse(where + " is not an object");
        }
        PlayerState player;
        player.templateName = StringField(entry, "template", where);
        player.bot = BoolField(entry, "bot", where);
        player.corner = IntField(entry, "corner", where, 0, 3);
        // The largest board sets this bound. Validate later asks for more: the score must equal
        // the number of cells the player owns.
        player.score = IntField(entry, "score", where, 0, Board::kMaxSide * Board::kMaxSide);
        player.lives = IntField(entry, "lives", where, 0, MatchState::kMaxLives);
        // A player without a level keeps the default of PlayerState, but a level that is present
        // and unknown is refused, not replaced by that default.
        if (entry.contains("level")) {
            const std::string& level = StringField(entry, "level", where);
            const std::optional<BotLevel> known = BotLevelFromName(level);
            if (!known) {
                Refuse(where + " has the unknown level '" + level + "'");
            }
            player.level = *known;
        }
        state.players.push_back(std::move(player));
    }
    // The highest seat, as seats count from 0: three players give 2, the largest currentPlayer
    // allowed, and last + 1 = 3 goes to ReadCycle as the number of players.
    const int last = static_cast<int>(state.players.size()) - 1;
    state.currentPlayer = IntField(root, "currentPlayer", "the match", 0, last);
    const std::string& phase = StringField(root, "phase", "the match");
    const std::optional<TurnPhase> known = PhaseFromName(phase);
    if (!known) {
        Refuse("unknown phase '" + phase + "'");
    }
    state.phase = *known;
    // The entry has to exist even when there is no roll; null says so and leaves state.roll empty.
    const json& roll = Field(root, "roll", "the match");
    if (!roll.is_null()) {
        if (!roll.is_object()) {
            Refuse("the roll is neither null nor an object");
        }
        state.roll =
            Roll{IntField(roll, "x", "the roll", 1, 6), IntField(roll, "y", "the roll", 1, 6)};
    }
    const json& rules = Field(root, "rules", "the match");
    if (!rules.is_array()) {
        Refuse("the rules are not a list");
    }
    for (const json& rule : rules) {
        // Every flag starts off, so exactly the listed rules end up on, and a name listed twice
        // just sets its flag again. An unknown name is refused because the match would otherwise
        // go on under different rules.
        if (!rule.is_string() || !EnableRule(state.rules, rule.get_ref<const std::string&>())) {
            Refuse("unknown rule " + rule.dump());
        }
    }
    state.turn = IntField(root, "turn", "the match", 0, MatchState::kMaxTurns);
    ReadCycle(root, last + 1, state.cycle);
    ReadLists(root, state.game);
    // Optional: a record without it keeps the default of MatchState.
    if (const auto quick = root.find("quick"); quick != root.end()) {
        if (!quick->is_boolean()) {
            Refuse("the match's 'quick' is not true or false");
        }
        state.quick = quick->get<bool>();
    }
    ReadHistory(root, state, dropped);
    // Has to come after the board, players and cycle are filled, because it compares them with
    // each other. It does not look at the history, so a dropped one cannot fail here.
    if (std::string problem = Validate(state); !problem.empty()) {
        Refuse(std::move(problem));
    }
    return state;
}

}  // namespace

// A phase without a row in kPhases gives "unknown", which is itself in no row, so Parse would
// refuse a record holding it.
const char* PhaseName(TurnPhase phase) {
    for (const auto& [value, name] : kPhases) {
        if (value == phase) {
            return name;
        }
    }
    return "unknown";
}

std::optional<TurnPhase> PhaseFromName(std::string_view name) {
    for (const auto& [value, known] : kPhases) {
        if (name == known) {
            return value;
        }
    }
    return std::nullopt;
}

// Returns the first problem found, or an empty string when there is none. It repeats ranges that
// Parse has already tested, so a MatchState built in some other way is held to the same limits.
// The number of players is checked first because the later tests use it as the bound for seats.
std::string Validate(const MatchState& state) {
    const int count = static_cast<int>(state.players.size());
    if (count < MatchState::kMinPlayers || count > MatchState::kMaxPlayers) {
        return "a match has " + std::to_string(MatchState::kMinPlayers) + " to " +
               std::to_string(MatchState::kMaxPlayers) + " players, not " + std::to_string(count);
    }
    if (state.board.Width() < 1 || state.board.Height() < 1) {
        return "the board has no cells";
    }
    if (state.currentPlayer < 0 || state.currentPlayer >= count) {
        return "the current player " + std::to_string(state.currentPlayer) + " is not in the match";
    }
    if (state.turn < 0) {
        return "the turn number is negative";
    }
    if (state.turn > MatchState::kMaxTurns) {
        return "the turn number " + std::to_string(state.turn) + " is beyond " +
               std::to_string(MatchState::kMaxTurns);
    }
    if (state.roll &&
        (state.roll->x < 1 || state.roll->x > 6 || state.roll->y < 1 || state.roll->y > 6)) {
        return "a die shows " + std::to_string(state.roll->x) + " x " +
               std::to_string(state.roll->y) + ", not 1 to 6";
    }
    const CycleCounters& cycle = state.cycle;
    if (cycle.step < 0 || cycle.turnsWithoutLow < 0) {
        return "the cycle's counts are negative";
    }
    if (cycle.step > MatchState::kMaxTurns || cycle.turnsWithoutLow > MatchState::kMaxTurns) {
        return "the cycle's counts are beyond " + std::to_string(MatchState::kMaxTurns);
    }
    // The bound is the actual board: at 8 x 8, -1 to 64 pass and 65 is refused. The -1 is let
    // through on purpose, so a test against 0 would reject records that ReadCycle accepts.
    if (cycle.lowestFree < -1 || cycle.lowestFree > state.board.Width() * state.board.Height()) {
        return "the cycle's lowest free count " + std::to_string(cycle.lowestFree) +
               " is not on the board";
    }
    // `seen` starts empty for each list, so a seat may stand in both lists but only once in each.
    for (const std::vector<int>* list : {&cycle.outOrder, &cycle.skippedSince}) {
        std::set<int> seen;
        for (int seat : *list) {
            // insert(...).second is false when the seat was already there. With three players, {2,
            // 0, 2} fails at its third entry and {3} at its first.
            if (seat < 0 || seat >= count || !seen.insert(seat).second) {
                return "the cycle's lists name player " + std::to_string(seat) +
                       " twice or one the match does not have";
            }
        }
    }
    // Shared by all players, so no two can hold the same corner; with corners 0 to 3, a fifth
    // player could not pass.
    std::set<int> corners;
    for (int i = 0; i < count; ++i) {
        const PlayerState& player = state.players[static_cast<std::size_t>(i)];
        const std::string who = "player " + std::to_string(i);
        if (player.templateName.empty()) {
            return who + " has no template";
        }
        if (player.corner < 0 || player.corner > 3 || !corners.insert(player.corner).second) {
            return who + " has corner " + std::to_string(player.corner) +
                   ", not a free corner 0 to 3";
        }
        if (player.lives < 0 || player.lives > MatchState::kMaxLives) {
            return who + " has " + std::to_string(player.lives) + " lives";
        }
        // The score is stored although the board implies it, and the two must agree: a player with
        // 12 cells and a score of 11 is refused. Editing a saved board row by hand means changing
        // the scores too.
        const int cells = state.board.Count(i);
        if (player.score != cells) {
            return who + " scores " + std::to_string(player.score) + " but owns " +
                   std::to_string(cells) + " cells of the board";
        }
    }
    // Completes the check of the cells: the loop above counted those of the match's players, and
    // this one makes sure that no seat from `count` up owns any.
    for (int owner = count; owner < Board::kMaxPlayers; ++owner) {
        if (const Cells cells = state.board.PlayerCells(owner); !cells.empty()) {
            return "board cell " + CellText(cells.front()) + " belongs to player " +
                   std::to_string(owner) + ", but the match has " + std::to_string(count) +
                   " players";
        }
    }
    return {};
}

// The counterpart of Parse, whose field names and types it has to match. It does not call
// Validate, so a state that would fail there is still written, and the resulting text is refused
// on reading.
std::string WriteMatchState(const MatchState& state) {
    json rows = json::array();
    for (int y = 0; y < state.board.Height(); ++y) {
        // Starts as all free cells, so only owned ones need to be filled in.
        std::string row(static_cast<std::size_t>(state.board.Width()), '.');
        for (int x = 0; x < state.board.Width(); ++x) {
            const int owner = state.board.Owner(Cell{x, y});
            if (owner != Board::kNone) {
                row[static_cast<std::size_t>(x)] = static_cast<char>('0' + owner);
            }
        }
        rows.push_back(std::move(row));
    }
    json players = json::array();
    for (const PlayerState& player : state.players) {
        players.push_back({{"template", player.templateName},
                           {"bot", player.bot},
                           {"corner", player.corner},
                           {"score", player.score},
                           {"lives", player.lives},
                           {"level", std::string(BotLevelName(player.level))}});
    }
    // Braces that hold only pairs starting with a string become a JSON object. The library sorts
    // an object's names by default, so the order here is not the order in the text.
    json root = {
        {"format", kFormat},
        {"version", MatchState::kVersion},
        {"board",
         {{"width", state.board.Width()}, {"height", state.board.Height()}, {"rows", rows}}},
        {"players", players},
        {"currentPlayer", state.currentPlayer},
        {"phase", PhaseName(state.phase)},
        {"roll", state.roll ? json{{"x", state.roll->x}, {"y", state.roll->y}} : json(nullptr)},
        {"rules", EnabledRuleNames(state.rules)},
        {"turn", state.turn},
        {"cycle",
         {{"step", state.cycle.step},
          {"followsHuman", state.cycle.followsHuman},
          {"lowestFree", state.cycle.lowestFree},
          {"turnsWithoutLow", state.cycle.turnsWithoutLow},
          {"outOrder", state.cycle.outOrder},
          {"skippedSince", state.cycle.skippedSince}}},
        {"game", {{"boardSizes", state.game.boardSizes}, {"templates", state.game.templates}}},
        {"quick", state.quick},
    };
    // The test comes before the subtraction because the sizes are unsigned: a shorter history
    // would wrap round to a huge number. Starting at `extra` leaves out the oldest lines.
    const std::size_t extra = state.history.size() > MatchState::kMaxHistory
                                  ? state.history.size() - MatchState::kMaxHistory
                                  : 0;
    json history = json::array();
    for (std::size_t i = extra; i < state.history.size(); ++i) {
        const HistoryEntry& entry = state.history[i];
        // Parentheses, not braces, around *entry.values: they convert the vector to a list, where
        // braces could wrap that list in another one.
        json line = {{"key", entry.key},
                     {"values", entry.values ? json(*entry.values) : json(nullptr)}};
        if (entry.gain) {
            line["gain"] = *entry.gain;
        }
        history.push_back(std::move(line));
    }
    root["history"] = std::move(history);
    // Lines left out now join those left out earlier: 7 before and 3 now give 10. The sum is made
    // in long long so it cannot overflow an int, and clamped to the range that ReadHistory
    // accepts.
    root["historySkipped"] = std::clamp<long long>(
        static_cast<long long>(state.historySkipped) + static_cast<long long>(extra), 0,
        kMaxSkippedHistory);
    // Indents by one space per level. Strings in the state have to be valid UTF-8, as dump throws
    // on others.
    return root.dump(1);
}

// Returns an empty string on success and the reason otherwise. `dropped` may be null; if given, it
// is cleared first and filled only when the match was read but its history was not, so it stays
// empty after a failure.
std::string ReadMatchState(std::string_view text, MatchState& state, std::string* dropped) {
    std::string droppedHistory;
    if (dropped) {
        dropped->clear();
    }
    try {
        // Parsed into a separate object and moved over only once everything has passed, so on any
        // error `state` still holds the match it had.
        MatchState read = Parse(text, droppedHistory);
        state = std::move(read);
        if (dropped) {
            *dropped = std::move(droppedHistory);
        }
        return {};
    } catch (const Refusal& refusal) {
        return refusal.reason;
    } catch (const std::exception& error) {
        return std::string("the saved match is damaged: ") + error.what();
    }
}

}  // namespace ZoneControl::Model

// Reads board files, strictly so that a typo in a bug report fails loudly, and prints starfall-sim's answers.
#include "sim_board.hpp"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <vector>

namespace sim {
// The whole text must be the number: "7a", "1.5", " 3", "+5", an empty text and a value too large
// for int all give nullopt. "-1" does parse, so callers check the range.
std::optional<int> parseInt(std::string_view s) {
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

namespace {

// A carriage return counts as blank, so the empty last lines of a file with CRLF endings are
// dropped too.
bool blank(std::string_view line) { return line.find_first_not_of(" \t\r\v\f") == std::string_view::npos; }

// The views point into text, which must outlive them.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    // The <= lets the text after the last line feed form a line, even an empty one. For "a\nb"
    // begin takes the values 0 and 2, then 4, past the size of 3, which ends the loop.
    for (std::size_t begin = 0; begin <= text.size();) {
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        lines.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    // A file ending in a line feed, or in blank lines, has no extra row.
    while (!lines.empty() && blank(lines.back())) lines.pop_back();
    return lines;
}

// Both numbers count from 1, as a person counts in the file.
std::string where(int line, int token) {
    return "line " + std::to_string(line) + ", token " + std::to_string(token) + ": ";
}

}  // namespace

BoardRead readBoard(std::string_view text) {
    const auto lines = splitLines(text);
    // Only blank lines at the end have been dropped; one at the top or in the middle counts as a
    // row and fails here or in the token count.
    if (lines.size() != rules::kRows) {
        return {std::nullopt, "has " + std::to_string(lines.size()) + " lines, 9 are needed"};
    }
    Pieces pieces{};
    for (int line = 1; line <= rules::kRows; ++line) {
        std::istringstream in{std::string(lines[std::size_t(line - 1)])};
        std::vector<std::string> tokens;
        // Extraction skips any whitespace, so spaces, tabs and the carriage return of a CRLF line
        // ending do not become tokens.
        for (std::string token; in >> token;) tokens.push_back(token);
        if (tokens.size() != rules::kColumns) {
            return {std::nullopt, "line " + std::to_string(line) + " has " + std::to_string(tokens.size()) +
                                      " tokens, 7 are needed"};
        }
        for (int x = 0; x < rules::kColumns; ++x) {
            const std::string& token = tokens[std::size_t(x)];
            const auto type = token == "." ? std::optional<int>(rules::kNoPiece) : parsePieceType(token);
            if (!type) {
                return {std::nullopt,
                        where(line, x + 1) + "'" + token + "' is not a piece (0 to 6, 9, 99 or .)"};
            }
            pieces[std::size_t(x)][std::size_t(rules::kRows - line)] = *type;
        }
    }
    return {pieces, {}};
}

std::optional<int> parsePieceType(std::string_view token) {
    const auto type = parseInt(token);
    // The gaps matter: 7, 8 and 10 are refused, as are negative numbers.
    if (!type || !((*type >= 0 && *type <= 6) || *type == 9 || *type == 99)) return std::nullopt;
    return type;
}

std::optional<rules::GridPos> parseCell(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    // Splitting at the first comma makes "1,2,3" fail, as "2,3" is no number. "3, 4" fails as
    // well, because parseInt takes no spaces.
    const auto x = parseInt(text.substr(0, comma)), y = parseInt(text.substr(comma + 1));
    if (!x || !y || !rules::inBoard(*x, *y)) return std::nullopt;
    return rules::GridPos{*x, *y};
}

// Walks by file line, converting to y, so that the message names the same line and token that the
// user sees in the board file.
std::optional<std::string> pieceOnHole(const Pieces& pieces, const rules::Grid<int>& codes) {
    for (int line = 1; line <= rules::kRows; ++line) {
        const std::size_t y = std::size_t(rules::kRows - line);
        for (std::size_t x = 0; x < rules::kColumns; ++x) {
            if (pieces[x][y] == rules::kNoPiece || !rules::isHole(codes[x][y])) continue;
            return where(line, int(x) + 1) + "a piece on a hole (layout code " + std::to_string(codes[x][y]) +
                   ")";
        }
    }
    return std::nullopt;
}

int cellCount(const rules::Grid<int>& codes, bool classic) {
    // Classic boards ignore the codes, giving 7 * 9 = 63 cells.
    if (classic) return rules::kColumns * rules::kRows;
    int n = 0;
    for (const auto& column : codes) {
        for (int code : column) n += rules::isHole(code) ? 0 : 1;
    }
    return n;
}

std::string formatMap(const rules::Grid<int>& codes) {
    std::string out;
    // Runs from the highest y down, so the top row is printed first.
    for (int y = rules::kRows - 1; y >= 0; --y) {
        for (std::size_t x = 0; x < rules::kColumns; ++x) {
            if (x) out += '\t';
            out += std::to_string(codes[x][std::size_t(y)]);
        }
        out += '\n';
    }
    return out;
}

std::string formatCell(rules::GridPos p) {
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

std::string formatCells(const rules::PosList& cells) {
    std::string out;
    for (const auto& p : cells) out += (out.empty() ? "" : " ") + formatCell(p);
    return out;
}

std::string formatRun(std::string_view name, const rules::PosList& cells) {
    return std::string(name) + ":" + (cells.empty() ? "" : " ") + formatCells(cells);
}

std::string formatHint(const std::array<rules::GridPos, 2>& pair) {
    // Board cells start at 0, so an x of -1 cannot be a real position; only the first position is
    // tested.
    if (pair[0].x == -1) return "none";
    return formatCells({pair[0], pair[1]});
}

std::string formatSwap(const Swap& swap) {
    const char* verdict = swap.verdict == rules::SwapVerdict::Sweep    ? "sweep"
                          : swap.verdict == rules::SwapVerdict::Stands ? "stands"
                                                                       : "bounces";
    return formatCells({swap.selected, swap.touched}) + " " + verdict;
}

rules::Board boardOf(const rules::Grid<int>& codes, const Pieces& pieces) {
    rules::Board b;
    b.codes = codes;
    for (std::size_t x = 0; x < rules::kColumns; ++x) {
        // Only the type of each piece is set; everything else on the board but the codes keeps its
        // default.
        for (std::size_t y = 0; y < rules::kRows; ++y) b.pieces[x][y].type = pieces[x][y];
    }
    return b;
}

std::vector<Swap> swapsOf(const rules::Board& b) {
    std::vector<Swap> out;
    for (int x = 0; x < rules::kColumns; ++x) {
        for (int y = 0; y < rules::kRows; ++y) {
            if (!b.piece(x, y).exists()) continue;
            // Looking only right and up meets each pair once: a full board gives 6 * 9 + 7 * 8 =
            // 110 pairs. The left or lower piece is always the selected one, so the opposite
            // direction is not judged.
            for (const auto& [nx, ny] : {std::pair{x + 1, y}, std::pair{x, y + 1}}) {
                // At the edges nx reaches 7 or ny reaches 9, so this relies on piece() reporting
                // no piece for a cell off the board.
                if (!b.piece(nx, ny).exists()) continue;
                out.push_back({rules::pos(x, y), rules::pos(nx, ny),
                               rules::judgeSwap(b, rules::pos(x, y), rules::pos(nx, ny))});
            }
        }
    }
    return out;
}

}  // namespace sim

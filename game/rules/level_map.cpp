// The level map format: values split at tabs and line feeds, read as signed decimals with surrounding blanks.
#include "rules/level_map.hpp"

#include <cctype>
#include <charconv>
#include <cstdio>

#include "rules/levels.hpp"

namespace rules {
namespace {

// Reads a level map of 63 whole numbers into the board's grid, or reports the first place where it
// fails. readLevelMap cuts the text at tabs and line feeds and passes each piece to parseCode; a
// running count alone decides the cell, while the line and value counters serve only the error
// text. Reading stops after the last value needed, so later text is ignored.
constexpr int kValues = kColumns * kRows;

// A carriage return counts as blank, so lines ending in CR LF read like those ending in LF.
std::string_view trim(std::string_view s) {
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::optional<int> parseCode(std::string_view piece) {
    std::string_view s = trim(piece);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    // Also catches a lone "+", which is empty once its sign is gone.
    if (s.empty()) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// A short map names the line and value where its first missing value belongs, like every other error.
std::string missing(int k) {
    return "line " + std::to_string(k / kColumns + 1) + ", value " + std::to_string(k % kColumns + 1) +
           ": missing, the map has only " + std::to_string(k) + " of 63 values";
}

std::string printable(std::string_view piece) {
    std::string out;
    for (char c : piece) {
        if (c == '\r') {
            out += "\\r";
        } else if (std::isprint(static_cast<unsigned char>(c))) {
            out += c;
        } else {
            char buf[8];
            // The cast keeps a byte above 127 from turning negative and printing more than two hex
            // digits.
            std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned char>(c));
            out += buf;
        }
    }
    return out;
}

}  // namespace

LevelMapRead readLevelMap(std::string_view text) {
    LevelMapRead result;
    Grid<int> codes{};
    int line = 1, column = 1, k = 0;
    std::size_t begin = 0;
    while (k < kValues) {
        const std::size_t end = text.find_first_of("\t\n", begin);
        const std::string_view piece =
            text.substr(begin, end == std::string_view::npos ? text.npos : end - begin);
        const auto code = parseCode(piece);
        if (!code) {
            // Nothing but blanks at the very end means the map stopped short, as after a final
            // line feed; an empty value between separators is an error of its own.
            if (end == std::string_view::npos && trim(piece).empty()) {
                result.error = missing(k);
            } else {
                result.error = "line " + std::to_string(line) + ", value " + std::to_string(column) + ": '" +
                               printable(piece) + "' is not a whole number";
            }
            return result;
        }
        // The text starts with the top row while row 0 is the bottom one, so rows are flipped:
        // value 0 goes to column 0, row 8, and value 8 to column 1, row 7.
        codes[k % kColumns][kRows - 1 - k / kColumns] = *code;
        ++k;
        if (end == std::string_view::npos) break;
        if (text[end] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
        begin = end + 1;
    }
    if (k < kValues) {
        result.error = missing(k);
        return result;
    }
    // Set only once all values are in, so a result with an error carries no codes.
    result.codes = codes;
    return result;
}

std::string levelMapName(int level) {
    char buf[16];
    // The level is padded to two digits: the third level of the first world gives "1-03".
    std::snprintf(buf, sizeof buf, "%d-%02d", worldOf(level) + 1, levelInWorld(level));
    return buf;
}

}  // namespace rules

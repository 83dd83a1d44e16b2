// Boards drawn as text for the rule tests: sparse sketches of pieces and readable position lists.
#pragma once

#include <array>
#include <sstream>
#include <string>

#include "rules/board.hpp"

namespace board_testing {

// 9 rows of 7 tokens; "." is no piece. Rows, columns and single cells are drawn over an empty board.
class Sketch {
public:
    Sketch() { tokens_.fill(std::array<std::string, rules::kColumns>{".", ".", ".", ".", ".", ".", "."}); }

    // Replaces row y (0 is the bottom row) with 7 tokens.
    Sketch& row(int y, const std::string& tokens) {
        std::istringstream in(tokens);
        for (auto& t : tokens_[std::size_t(y)]) in >> t;
        return *this;
    }
    // Draws tokens up column x from row y0.
    Sketch& column(int x, int y0, const std::string& tokens) {
        std::istringstream in(tokens);
        std::string t;
        for (int y = y0; in >> t; ++y) put(x, y, t);
        return *this;
    }
    Sketch& put(int x, int y, const std::string& token) {
        tokens_[std::size_t(y)][std::size_t(x)] = token;
        return *this;
    }

    // The piece types by cell, rules::kNoPiece for none.
    rules::Grid<int> types() const {
        rules::Grid<int> out{};
        for (int x = 0; x < rules::kColumns; ++x) {
            for (int y = 0; y < rules::kRows; ++y) {
                const std::string& t = tokens_[std::size_t(y)][std::size_t(x)];
                out[std::size_t(x)][std::size_t(y)] = t == "." ? rules::kNoPiece : std::stoi(t);
            }
        }
        return out;
    }
    // The pieces resting on a layout of plain one-layer cells.
    rules::Board board() const {
        rules::Board b;
        const auto t = types();
        for (std::size_t x = 0; x < rules::kColumns; ++x) {
            for (std::size_t y = 0; y < rules::kRows; ++y) {
                b.codes[x][y] = 1;
                b.pieces[x][y].type = t[x][y];
            }
        }
        return b;
    }

private:
    std::array<std::array<std::string, rules::kColumns>, rules::kRows> tokens_;  // [y][x]
};

inline std::string text(rules::GridPos p) {
    return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
}

inline std::string text(const rules::PosList& list) {
    std::string out;
    for (const auto& p : list) out += (out.empty() ? "" : " ") + text(p);
    return out;
}

}  // namespace board_testing

// Boards drawn as text for the board tests: sparse sketches, placement and readable run lists.
#pragma once

#include <array>
#include <sstream>
#include <string>

#include "board/board_types.hpp"
#include "play_fixture.hpp"

namespace board_testing {

// 9 rows of 7 tokens, top row first; "." is no piece. Rows and single cells can be drawn over it.
class Sketch {
public:
    Sketch() { tokens_.fill(std::array<std::string, board::kColumns>{".", ".", ".", ".", ".", ".", "."}); }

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

    void placeOn(testing_support::PlayFixture& f) const {
        std::array<std::string, board::kRows> r;
        for (int y = 0; y < board::kRows; ++y) {
            for (int x = 0; x < board::kColumns; ++x) r[std::size_t(8 - y)] += (x ? " " : "") + tokens_[y][x];
        }
        f.placeBoard({r[0].c_str(), r[1].c_str(), r[2].c_str(), r[3].c_str(), r[4].c_str(), r[5].c_str(),
                      r[6].c_str(), r[7].c_str(), r[8].c_str()});
    }

private:
    std::array<std::array<std::string, board::kColumns>, board::kRows> tokens_;  // [y][x]
};

inline std::string text(board::GridPos p) {
    return "(" + std::to_string(board::gx(p)) + "," + std::to_string(board::gy(p)) + ")";
}

inline std::string text(const board::PosList& list) {
    std::string out;
    for (const auto& p : list) out += (out.empty() ? "" : " ") + text(p);
    return out;
}

}  // namespace board_testing

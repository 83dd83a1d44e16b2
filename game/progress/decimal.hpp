// Whole numbers as the stored progress writes them: decimal, an optional sign, blanks around.
#pragma once

#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>

namespace progress {

// Cuts stored numbers and words out of their surrounding blanks and reads whole numbers strictly,
// giving no value instead of a partial one.
inline std::string_view trimBlanks(std::string_view s) {
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

template <class Int>
std::optional<Int> parseDecimal(std::string_view text) {
    std::string_view s = trimBlanks(text);
    // std::from_chars accepts a minus but no plus, so the plus is taken off first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    Int value{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The end check refuses "12x", where parsing stops early; a number too large for Int fails
    // through ec.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

}  // namespace progress

// Reading text that ought to be UTF-8 but may not be, and writing code points back as UTF-8.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine::utf8 {

constexpr char32_t kReplacement = 0xFFFD;

// The code point that starts at `at`, which moves past it. None when the bytes there are no valid
// sequence (cut short, overlong, a surrogate or past U+10FFFF); `at` then moves past the bytes taken for it.
std::optional<char32_t> next(std::string_view text, std::size_t& at);

void append(std::string& out, char32_t code);

}  // namespace engine::utf8

// A slightly smaller line reads better than a broken one, and a broken one better than a tiny one.
#include "engine/text_fit.hpp"

#include <string_view>
#include <vector>

namespace engine {
namespace {

constexpr float kStep = 0.94f;           // each try is this much smaller than the last
constexpr float kUnbrokenLeast = 0.85f;  // of the asked size: below it a line is broken instead
constexpr float kLeast = 0.25f;

bool fits(platform::TextMetrics::Size box, float width, float height) {
    return box.width <= width && box.height <= height;
}

// The paragraph's pieces, each ending where a line may break: after a blank (which a break drops) or a
// hyphen.
std::vector<std::string_view> pieces(std::string_view paragraph) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i < paragraph.size(); ++i) {
        // A word of one letter ("a", Polish "w") is not left at the end of a line.
        const bool oneLetter = paragraph[i] == ' ' && i == start + 1;
        if ((paragraph[i] == ' ' && !oneLetter) || (paragraph[i] == '-' && i > start)) {
            out.push_back(paragraph.substr(start, i + 1 - start));
            start = i + 1;
        }
    }
    if (start < paragraph.size()) out.push_back(paragraph.substr(start));
    return out;
}

std::string_view withoutTrailingBlank(std::string_view line) {
    return !line.empty() && line.back() == ' ' ? line.substr(0, line.size() - 1) : line;
}

// Fills each line with as many pieces as fit in width.
std::string wrap(platform::TextMetrics& metrics, std::string_view text, float size, float width) {
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string_view paragraph =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        std::string line;
        for (std::string_view piece : pieces(paragraph)) {
            const std::string longer = line + std::string(piece);
            if (!line.empty() && metrics.measure(withoutTrailingBlank(longer), size).width > width) {
                out += withoutTrailingBlank(line);
                out += '\n';
                line = std::string(piece);
            } else {
                line = longer;
            }
        }
        out += withoutTrailingBlank(line);
        if (end == std::string_view::npos) return out;
        out += '\n';
        start = end + 1;
    }
}

}  // namespace

FittedText fitText(platform::TextMetrics& metrics, const std::string& text, float size, float width,
                   float height) {
    if (!(size > 0)) return {text, size, metrics.measure(text, 0)};
    for (float tried = size; tried >= size * kUnbrokenLeast; tried *= kStep) {
        const auto box = metrics.measure(text, tried);
        if (fits(box, width, height)) return {text, tried, box};
    }
    FittedText fitted;
    for (float s = size; s >= size * kLeast; s *= kStep) {
        fitted.text = wrap(metrics, text, s, width);
        fitted.size = s;
        fitted.box = metrics.measure(fitted.text, s);
        if (fits(fitted.box, width, height)) return fitted;
    }
    return fitted;
}

}  // namespace engine

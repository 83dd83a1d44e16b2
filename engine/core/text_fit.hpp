// Fitting a text into a box: a little smaller first, then broken into more lines, then smaller still.
#pragma once

#include <string>

#include "platform/platform.hpp"

namespace engine {

struct FittedText {
    std::string text;  // with the line breaks the fit added
    float size = 0;    // font size, in the units of the box
    platform::TextMetrics::Size box;
};

// The text at the largest size up to size whose lines fit width by height, all in design pixels. Lines
// break at blanks and after hyphens; the text's own line breaks stay. A text that cannot fit even at a
// quarter of its size is given at that size, and a text of no size as it is.
FittedText fitText(platform::TextMetrics& metrics, const std::string& text, float size, float width,
                   float height);

}  // namespace engine

// Fitting texts to boxes with the shipped font: a text that fits stays as it is, a little too wide one is
// drawn a little smaller, a much too wide one breaks at blanks or hyphens, and none overflows its box.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/text_fit.hpp"
#include "sdl2/font.hpp"

namespace sdl2 {
namespace {

// Measures texts with the real font and checks what fitText makes of them in boxes of many shapes.
// Box sizes are mostly taken from the font's own measurements, so the cases hold whatever the
// glyph widths are. The font is loaded on the first call and shared by the tests after that, which
// saves reading the file again. The fitted text and size are measured once more to prove that they
// stay inside the box.
Font& shippedFont() {
    static Font font(std::filesystem::path(STARFALL_RESOURCE_DIR) / "Fonts/DejaVuSans-Bold.ttf");
    return font;
}

// A fractional size is measured as the whole size it is drawn at: 20.7 must give the same box as a
// layout at 21.
TEST(TextFit, MeasuresAsTheTextIsLaidOut) {
    Font& font = shippedFont();
    const TextLayout layout = font.layout("Datenschutz\nEinstellungen", 21, 0);
    const auto size = font.measure("Datenschutz\nEinstellungen", 20.7f);
    EXPECT_EQ(size.width, static_cast<float>(layout.width));
    EXPECT_EQ(size.height, static_cast<float>(layout.height));
}

TEST(TextFit, ShrinksALittleThenBreaksThenShrinksMore) {
    Font& font = shippedFont();
    const float size = 24;
    // The width of the whole text on one line and the height of one line; the boxes below are
    // fractions or multiples of these, such as 0.7 of the width with room for 2.5 lines.
    const float wide = font.measure("Privacy settings", size).width;
    const float tall = font.measure("A", size).height;
    struct Case {
        const char* name;
        std::string text;
        float width, height;
        // A break at a blank replaces the blank with the line end, while a hyphen stays at the end
        // of its line.
        std::string fitted;  // the lines it is drawn in
        bool smaller;
    } cases[] = {
        {"fits as it is", "Privacy settings", wide, tall, "Privacy settings", false},
        {"a little too wide: smaller, on one line", "Privacy settings", wide * 0.95f, tall,
         "Privacy settings", true},
        {"much too wide but room for two lines: broken at the blank", "Privacy settings", wide * 0.7f,
         tall * 2.5f, "Privacy\nsettings", false},
        {"one word with a hyphen: broken after it", "Datenschutz-Einstellungen",
         font.measure("Einstellungen", size).width + 2, tall * 2.5f, "Datenschutz-\nEinstellungen", false},
        {"no room for a second line: only smaller", "Privacy settings", wide * 0.6f, tall, "Privacy settings",
         true},
        {"one long word: only smaller", "Informativa", font.measure("Informativa", size).width * 0.6f,
         tall * 3, "Informativa", true},
        {"a word of one letter goes down with the next", "zmienić w ustawieniach",
         font.measure("w ustawieniach", size).width + 2, tall * 2.5f, "zmienić\nw ustawieniach", false},
        {"its own line breaks stay", "On\nthe next start", wide * 2, tall * 3, "On\nthe next start", false},
    };
    // The size is compared with the asked one as well as the text, since a text broken into lines
    // that then fit must not be shrunk too.
    for (const Case& c : cases) {
        const engine::FittedText fit = engine::fitText(font, c.text, size, c.width, c.height);
        EXPECT_EQ(fit.text, c.fitted) << c.name;
        EXPECT_EQ(fit.size < size, c.smaller) << c.name;
        const auto box = font.measure(fit.text, fit.size);
        EXPECT_LE(box.width, c.width) << c.name;
        EXPECT_LE(box.height, c.height) << c.name;
    }
}

// A size of 0 has nothing to shrink, so text and size come back unchanged even though a box is
// given.
TEST(TextFit, ATextOfNoSizeIsLeftAsItIs) {
    const engine::FittedText fit = engine::fitText(shippedFont(), "Paused", 0, 100, 20);
    EXPECT_EQ(fit.text, "Paused");
    EXPECT_EQ(fit.size, 0);
}

TEST(TextFit, ABodyTextIsWrappedToItsBoxAndFillsIt) {
    Font& font = shippedFont();
    const std::string body =
        "Starfall is free thanks to ads. May our ad partner use data about this device to show you ads that "
        "suit you? If you say no, you still see ads, just less personal ones.";
    const engine::FittedText fit = engine::fitText(font, body, 20, 440, 200);
    EXPECT_EQ(fit.size, 20) << "there is room at the asked size";
    // More than two line ends means at least four lines, so the text was really wrapped and not
    // just measured.
    EXPECT_GT(std::count(fit.text.begin(), fit.text.end(), '\n'), 2);
    EXPECT_LE(font.measure(fit.text, fit.size).width, 440);
    EXPECT_EQ(fit.text.find(" \n"), std::string::npos) << "no blank left at a line's end";
}

}  // namespace
}  // namespace sdl2

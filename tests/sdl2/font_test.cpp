// The text rasteriser over the shipped font: lines split, measured and aligned; every code point the
// translations use drawn with a glyph of its own; a missing or broken font file a clear error.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "sdl2/font.hpp"
#include "test_support.hpp"

namespace sdl2 {
namespace {

// Measures and draws text through one shared font and checks it against itself, so no glyph sizes
// are written down as numbers. A layout of several lines is compared with the same lines laid out
// alone. Drawn text is reduced to its alpha bytes, and two texts count as looking alike when those
// byte lists are equal. The last test opens fonts of its own on temporary files, since there the
// constructor is what is tested.
const std::filesystem::path kResources = STARFALL_RESOURCE_DIR;
constexpr int kPixels = 32;

// The font is opened at the first call and then kept for the whole run. If the constructor throws,
// the exception reaches the calling test and the next call tries again.
Font& shippedFont() {
    static Font font(kResources / "Fonts/DejaVuSans-Bold.ttf");
    return font;
}

// The coverage of a rendered text, one byte a pixel, row by row; empty when nothing was rendered.
std::vector<Uint8> coverage(std::string_view text) {
    SurfacePtr surface = shippedFont().render(text, kPixels, -1);
    std::vector<Uint8> alpha;
    if (!surface) return alpha;
    for (int y = 0; y < surface->h; ++y) {
        // Rows are stepped by the pitch in bytes, because a surface may pad its rows beyond four
        // bytes a pixel.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        // Alpha is the top byte of each 32-bit pixel; the colour is dropped, so comparisons see
        // only the shape.
        for (int x = 0; x < surface->w; ++x) alpha.push_back(static_cast<Uint8>(row[x] >> 24));
    }
    return alpha;
}

struct LayoutCase {
    const char* name;
    std::string text;
    // Only the sign counts: negative is left, zero centred, positive right.
    int align;
    std::vector<std::string> lines;  // as measured alone
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, SplitsOnNewlinesAndAlignsEachLine) {
    const LayoutCase& c = GetParam();
    Font& font = shippedFont();
    const TextLayout layout = font.layout(c.text, kPixels, c.align);
    ASSERT_EQ(layout.lines.size(), c.lines.size());
    // The step from one baseline to the next, taken from a plain two-line text so that the cases
    // need no font metrics.
    const int lineSkip =
        font.layout("A\nA", kPixels, 0).lines[1].baseline - font.layout("A", kPixels, 0).lines[0].baseline;
    int widest = 0;
    for (std::size_t j = 0; j < c.lines.size(); ++j) {
        const TextLayout::Line& line = layout.lines[j];
        const TextLayout alone = font.layout(c.lines[j], kPixels, c.align);
        EXPECT_EQ(line.width, alone.width) << "line " << j;
        EXPECT_EQ(line.baseline, alone.lines[0].baseline + static_cast<int>(j) * lineSkip) << "line " << j;
        widest = std::max(widest, line.width);
        // The widest line has no free space and starts at 0 under any alignment. A centred line
        // with 7 pixels free starts at 3, as the division drops the half.
        const int free = layout.width - line.width;
        const int expected = c.align < 0 ? 0 : c.align > 0 ? free : free / 2;
        EXPECT_EQ(line.left, expected) << "line " << j;
    }
    EXPECT_EQ(layout.width, widest);
    // One line's height plus a step for each further line: "A\n\n\nB" has four lines and so three
    // steps.
    EXPECT_EQ(layout.height,
              font.layout("A", kPixels, 0).height + static_cast<int>(c.lines.size() - 1) * lineSkip);
}

INSTANTIATE_TEST_SUITE_P(
    Font, Layout,
    ::testing::Values(LayoutCase{"left", "I\nWWWW\nWW", -1, {"I", "WWWW", "WW"}},
                      LayoutCase{"centre", "I\nWWWW\nWW", 0, {"I", "WWWW", "WW"}},
                      LayoutCase{"right", "I\nWWWW\nWW", 1, {"I", "WWWW", "WW"}},
                      LayoutCase{"a leading newline is an empty first line", "\nGilt ab", 0, {"", "Gilt ab"}},
                      LayoutCase{"blank lines between", "A\n\n\nB", 1, {"A", "", "", "B"}},
                      LayoutCase{"a final newline ends the line", "Paused\n", 0, {"Paused"}},
                      LayoutCase{"empty", "", 0, {""}}),
    [](const auto& info) {
        // GoogleTest does not take spaces in a test's name, so they become underscores. The cast
        // is needed because isalnum is undefined for negative char values.
        std::string name = info.param.name;
        std::replace_if(
            name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); },
            '_');
        return name;
    });

TEST(Font, RendersNothingForAnEmptyText) {
    EXPECT_EQ(shippedFont().layout("", kPixels, 0).width, 0);
    EXPECT_TRUE(coverage("").empty());
}

TEST(Font, DrawsMarksBesideTheirLetters) {
    // The first and last rows with ink.
    const auto inkRows = [](std::string_view text) {
        const std::vector<Uint8> alpha = coverage(text);
        // Dividing an index into the coverage by this width gives its row: at width 20, index 45
        // lies in row 2. It holds only while the rendered surface is exactly as wide as the
        // layout.
        const auto width = static_cast<std::ptrdiff_t>(shippedFont().layout(text, kPixels, -1).width);
        const auto inked = [](Uint8 a) { return a > 0; };
        const auto first = std::find_if(alpha.begin(), alpha.end(), inked) - alpha.begin();
        // The base of a reverse iterator points one past the element it stands for, hence the 1
        // taken off.
        const auto last = std::find_if(alpha.rbegin(), alpha.rend(), inked).base() - alpha.begin() - 1;
        return std::pair(first / width, last / width);
    };
    // Rows count downwards, so an accent above makes the first inked row smaller and a tail below
    // makes the last one larger.
    EXPECT_LT(inkRows("é").first, inkRows("e").first);
    EXPECT_GT(inkRows("ą").second, inkRows("a").second);
}

// A code point the font lacks shows as its missing-glyph box, which is the test for a glyph of its own.
TEST(Font, DrawsEveryCodePointOfTheTranslations) {
    const std::vector<Uint8> missing = coverage("\xEE\x80\x80");  // U+E000, private use
    // Were this empty, any character that draws something would pass the comparison below.
    ASSERT_FALSE(missing.empty());
    std::vector<std::string> checked;
    for (const auto& entry : std::filesystem::directory_iterator(kResources / "Text")) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        for (std::size_t at = 0; at < bytes.size();) {
            const auto lead = static_cast<unsigned char>(bytes[at]);
            // The first byte gives the length of the UTF-8 sequence: 0xC3 starts two bytes, 0xE2
            // three. This counts on well-formed files, as a stray continuation byte would be taken
            // for the start of a pair.
            const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            std::string character = bytes.substr(at, length);
            // Moved on before the continue below, which would otherwise meet the same character
            // for ever.
            at += length;
            if (lead <= ' ' || std::find(checked.begin(), checked.end(), character) != checked.end())
                continue;
            EXPECT_NE(coverage(character), missing) << character << " in " << entry.path().filename();
            checked.push_back(std::move(character));
        }
    }
    // Shows that the loop really read the translations; with no files it would have checked
    // nothing and passed. Each sample takes more than one byte, so the splitting is tested too.
    for (const char* sample : {"ß", "ł", "…", "¿"})
        EXPECT_NE(std::find(checked.begin(), checked.end(), sample), checked.end())
            << sample << " was not met";
}

TEST(Font, ShowsBytesThatAreNotUtf8AsTheReplacementCharacter) {
    EXPECT_EQ(coverage("\xFF"), coverage("\xEF\xBF\xBD"));
    EXPECT_EQ(coverage("\xC3"), coverage("\xEF\xBF\xBD"));  // a sequence cut short
}

TEST(Font, AFileThatCannotBeUsedIsAnErrorNamingIt) {
    TempFolder folder;
    const std::filesystem::path notAFont = folder.path() / "notes.ttf";
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // Font opens the file.
    std::ofstream(notAFont) << "these are not glyphs";
    const std::filesystem::path empty = folder.path() / "empty.ttf";
    std::ofstream{empty};
    const struct {
        std::filesystem::path file;
        const char* why;
    } cases[] = {
        {folder.path() / "missing.ttf", "No such file"}, {notAFont, "not a TrueType font"}, {empty, "empty"}};
    for (const auto& c : cases) {
        try {
            Font font(c.file);
            // Reached only when the constructor did not throw; the remaining cases still run.
            ADD_FAILURE() << c.file << " opened";
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.file.string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.why), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace sdl2

/*
 * Lays out UTF-8 text on whole pixels and draws it from cached glyph bitmaps. The constructor maps
 * the font and checks it, and the mapping stays in the Face because stb_truetype reads from it on
 * each later call. layout(), measure() and render() share arrange(), so a text is measured exactly
 * as it is drawn. Only render() asks for the glyphs' places; it receives pointers into the glyph
 * cache and must finish with them before another text is drawn.
 */
#include "font.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/utf8.hpp"

// The only user of stb_truetype, so its functions stay private to this file.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace sdl2 {
namespace {

// The pieces are views into text, which must outlive them. At least one line comes back, even for
// an empty text: "a\n" gives one line, "a\n\nb" gives three.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size() || lines.empty()) lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

// Owns the mapping. info holds a pointer into bytes, so the two must go together.
struct Font::Face {
    const unsigned char* bytes = nullptr;
    std::size_t size = 0;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;  // font units
    int xHeight = 0, capHeight = 0;            // the tops of 'x' and 'H'

    // Also runs when the Font constructor throws after mapping, since face_ is complete by then;
    // bytes is still null if mapping failed.
    ~Face() {
        if (bytes) munmap(const_cast<unsigned char*>(bytes), size);
    }
};

Font::Font(const std::filesystem::path& file) : face_(std::make_unique<Face>()) {
    const auto fail = [&](const std::string& why) {
        throw std::runtime_error("Cannot load the font " + file.string() + ": " + why);
    };
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fail(std::strerror(errno));
    struct stat status {};
    void* mapped = MAP_FAILED;
    const bool known = fstat(fd, &status) == 0;
    if (known && status.st_size > 0)
        mapped = mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    // close() may overwrite errno, so the reason is kept first. The mapping outlives the
    // descriptor.
    const int why = errno;
    close(fd);
    // Tested before the mapping: an empty file skips mmap, so errno would hold no reason for it.
    if (known && status.st_size <= 0) fail("the file is empty");
    if (mapped == MAP_FAILED) fail(std::strerror(why));
    face_->bytes = static_cast<const unsigned char*>(mapped);
    face_->size = static_cast<std::size_t>(status.st_size);

    // stb_truetype trusts the table directory, so it must lie within the file before the font is opened.
    constexpr std::size_t kHeader = 12, kTableEntry = 16;
    const unsigned char* bytes = face_->bytes;
    // The table count is a big-endian 16-bit number at byte 4. With 14 tables the file must hold
    // at least 12 + 14 * 16 = 236 bytes.
    const std::size_t tables =
        face_->size >= kHeader ? static_cast<std::size_t>(bytes[4] << 8 | bytes[5]) : 0;
    // The order matters: the size is tested before stb_truetype reads a byte. The offset must be 0
    // because the directory was measured from the file's start; a font collection is therefore
    // refused.
    if (face_->size < kHeader + tables * kTableEntry || stbtt_GetFontOffsetForIndex(bytes, 0) != 0 ||
        !stbtt_InitFont(&face_->info, bytes, 0))
        fail("it is not a TrueType font");
    stbtt_GetFontVMetrics(&face_->info, &face_->ascent, &face_->descent, &face_->lineGap);
    stbtt_GetCodepointBox(&face_->info, 'x', nullptr, nullptr, nullptr, &face_->xHeight);
    stbtt_GetCodepointBox(&face_->info, 'H', nullptr, nullptr, nullptr, &face_->capHeight);
    // glyph() divides by xHeight and by capHeight - xHeight, so both must be above zero. A letter
    // without an outline leaves its height at 0 and fails here too.
    if (face_->xHeight <= 0 || face_->capHeight <= face_->xHeight) fail("it has no Latin letters");
}

Font::~Font() = default;

Font::InkSpan Font::inkSpan(int index, float scale) const {
    if (stbtt_IsGlyphEmpty(&face_->info, index)) return {};
    int x0 = 0, x1 = 0;
    stbtt_GetGlyphBox(&face_->info, index, &x0, nullptr, &x1, nullptr);
    const int left = static_cast<int>(std::floor(static_cast<float>(x0) * scale));
    return {left, static_cast<int>(std::ceil(static_cast<float>(x1) * scale)) - left};
}

// The key leaves out scale, so it must be the one that follows from pixels. A glyph without an
// outline, such as a space, is cached as an empty bitmap.
const Font::Glyph& Font::glyph(int index, int pixels, float scale) {
    if (Glyph* cached = glyphs_.find(std::pair(index, pixels))) return *cached;
    Glyph made;
    stbtt_vertex* vertices = nullptr;
    const int count = stbtt_GetGlyphShape(&face_->info, index, &vertices);
    if (count > 0) {
        // Horizontal edges at the x-height and the capitals' height are moved onto the pixel grid, as a
        // hinted font's are, so the tops of letters are sharp rather than half-covered rows.
        const auto grid = [&](float units) { return std::round(units * scale) / scale; };
        const float xHeight = static_cast<float>(face_->xHeight),
                    capHeight = static_cast<float>(face_->capHeight);
        // At scale 0.016 an x-height of 520 units is 8.32 pixels and becomes 8, or 500 units;
        // capitals of 700 become 11 pixels, or 687.5 units. Between those heights fit()
        // interpolates, so 260 goes to 250 and 610 to 594. Above the capitals everything shifts by
        // the same amount, and below the baseline nothing moves.
        const float fittedX = grid(xHeight), fittedCap = grid(capHeight);
        const auto fit = [&](stbtt_vertex_type y) {
            const float u = y;
            const float fitted = u <= 0         ? u
                                 : u <= xHeight ? u * fittedX / xHeight
                                 : u <= capHeight
                                     ? fittedX + (u - xHeight) * (fittedCap - fittedX) / (capHeight - xHeight)
                                     : fittedCap + u - capHeight;
            return static_cast<stbtt_vertex_type>(std::lround(fitted));
        };
        // The vertical extent is taken from the moved points, because the font's own box describes
        // the outline before fitting.
        int lowest = std::numeric_limits<int>::max(), highest = std::numeric_limits<int>::min();
        for (int j = 0; j < count; ++j) {
            stbtt_vertex& v = vertices[j];
            v.y = fit(v.y);
            v.cy = fit(v.cy);
            v.cy1 = fit(v.cy1);
            // A curve's control point bounds it; a line's is unused.
            const int control = v.type == STBTT_vcurve ? v.cy : v.y;
            lowest = std::min({lowest, static_cast<int>(v.y), control});
            highest = std::max({highest, static_cast<int>(v.y), control});
        }
        const InkSpan span = inkSpan(index, scale);
        made.left = span.left;
        // Font units go up and bitmap rows go down, hence the signs. At scale 0.016, highest 530
        // gives top -9 and lowest -200 gives a bottom of 4, so the height is 13.
        made.top = static_cast<int>(std::floor(static_cast<float>(-highest) * scale));
        made.width = span.width;
        made.height = static_cast<int>(std::ceil(static_cast<float>(-lowest) * scale)) - made.top;
        made.coverage.resize(static_cast<std::size_t>(made.width) * static_cast<std::size_t>(made.height));
        stbtt__bitmap bitmap{made.width, made.height, made.width, made.coverage.data()};
        if (!made.coverage.empty())
            stbtt_Rasterize(&bitmap, 0.35f, vertices, count, scale, scale, 0, 0, made.left, made.top, 1,
                            nullptr);
    }
    stbtt_FreeShape(&face_->info, vertices);
    // Counted before the bitmap is moved out of made. Adding the struct's size gives empty glyphs
    // a cost as well.
    const std::size_t bytes = made.coverage.size() + sizeof(Glyph);
    return glyphs_.insert(std::pair(index, pixels), std::move(made), bytes);
}

// Works in two passes: the first sets each line from a pen at 0 and finds its box, the second
// shifts the lines once the widest is known.
TextLayout Font::arrange(std::string_view text, int pixels, int align, std::vector<Placed>* placed) {
    // Glyphs made for this text stay while it is drawn; a text only measured makes none.
    if (placed) glyphs_.startRound();
    const stbtt_fontinfo* info = &face_->info;
    const float scale = stbtt_ScaleForMappingEmToPixels(info, static_cast<float>(pixels));
    const int ascent = static_cast<int>(std::ceil(static_cast<float>(face_->ascent) * scale));
    const int height =
        static_cast<int>(std::ceil(static_cast<float>(face_->ascent - face_->descent) * scale));
    // descent is negative below the baseline. With 900, -250 and a gap of 90 at scale 0.016,
    // ascent is 15, height 19 and lineSkip 20; two lines then have baselines 15 and 35 and a total
    // height of 39.
    const int lineSkip = static_cast<int>(
        std::ceil(static_cast<float>(face_->ascent - face_->descent + face_->lineGap) * scale));

    TextLayout layout;
    std::vector<std::size_t> firstGlyph;  // of each line, in placed
    for (std::string_view line : splitLines(text)) {
        firstGlyph.push_back(placed ? placed->size() : 0);
        float pen = 0;
        int previous = -1;
        // Starting from 0 keeps the pen's origin inside the box, while ink reaching left of it
        // makes minX negative.
        int minX = 0, maxX = 0;
        for (std::size_t at = 0; at < line.size();) {
            const int index = stbtt_FindGlyphIndex(
                info, static_cast<int>(engine::utf8::next(line, at).value_or(engine::utf8::kReplacement)));
            // Kerning is added unrounded, so the pen can fall between pixels. It does not reach
            // across lines, as previous starts at -1 on each.
            if (previous >= 0)
                pen += static_cast<float>(stbtt_GetGlyphKernAdvance(info, previous, index)) * scale;
            // On whole pixels, so every copy of a glyph is the same bitmap and as sharp as the first.
            const int x = static_cast<int>(std::lround(pen));
            const InkSpan span = inkSpan(index, scale);
            if (span.width > 0) {
                minX = std::min(minX, x + span.left);
                maxX = std::max(maxX, x + span.left + span.width);
            }
            if (placed) placed->push_back({&glyph(index, pixels, scale), x, 0});
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(info, index, &advance, &bearing);
            // Advances in whole pixels, as hinted fonts give them, so spacing does not wander along a line.
            pen += std::round(static_cast<float>(advance) * scale);
            previous = index;
        }
        // Counts the last advance too, so trailing spaces widen the line.
        maxX = std::max(maxX, static_cast<int>(std::ceil(pen)));
        const int row = static_cast<int>(layout.lines.size());
        layout.lines.push_back({minX, maxX - minX, row * lineSkip + ascent});
        layout.width = std::max(layout.width, maxX - minX);
    }
    layout.height = static_cast<int>(layout.lines.size() - 1) * lineSkip + height;
    // An end mark, so that the last row also has a firstGlyph[row + 1].
    firstGlyph.push_back(placed ? placed->size() : 0);
    for (std::size_t row = 0; row < layout.lines.size(); ++row) {
        TextLayout::Line& line = layout.lines[row];
        // line.left still holds minX here. For a line from -2 to 48 centred in a width of 80, left
        // becomes 15 and the pen's origin moves to 17, which puts the leftmost ink at 15.
        const int origin = -line.left;
        line.left = align < 0 ? 0 : align > 0 ? layout.width - line.width : (layout.width - line.width) / 2;
        for (std::size_t j = firstGlyph[row]; placed && j < firstGlyph[row + 1]; ++j) {
            (*placed)[j].x += line.left + origin;
            (*placed)[j].y = line.baseline;
        }
    }
    return layout;
}

TextLayout Font::layout(std::string_view text, int pixels, int align) {
    return arrange(text, pixels, align, nullptr);
}

// The alignment passed does not matter, as it moves lines without changing the box.
platform::TextMetrics::Size Font::measure(std::string_view text, float pixels) {
    const TextLayout box = layout(text, static_cast<int>(std::lround(pixels)), 0);
    return {static_cast<float>(box.width), static_cast<float>(box.height)};
}

SurfacePtr Font::render(std::string_view text, int pixels, int align) {
    std::vector<Placed> placed;
    const TextLayout layout = arrange(text, pixels, align, &placed);
    if (layout.width <= 0 || layout.height <= 0) {
        SDL_SetError("the text has no width");
        return nullptr;
    }
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return nullptr;
    // White throughout, so that scaling the texture blends no dark edges in.
    std::vector<Uint8> alpha(static_cast<std::size_t>(layout.width) *
                             static_cast<std::size_t>(layout.height));
    for (const Placed& p : placed) {
        const Glyph& g = *p.glyph;
        for (int gy = 0; gy < g.height; ++gy) {
            const int y = p.y + g.top + gy;
            // Glyphs may reach above the font's ascent or below its descent; those rows are cut
            // off.
            if (y < 0 || y >= layout.height) continue;
            for (int gx = 0; gx < g.width; ++gx) {
                const int x = p.x + g.left + gx;
                if (x < 0 || x >= layout.width) continue;
                Uint8& a = alpha[static_cast<std::size_t>(y * layout.width + x)];
                // Boxes of neighbouring glyphs can overlap, so the stronger coverage wins; plain
                // assignment would let one glyph's empty corner erase another's ink.
                a = std::max(a, g.coverage[static_cast<std::size_t>(gy * g.width + gx)]);
            }
        }
    }
    for (int y = 0; y < layout.height; ++y) {
        // pitch is in bytes and may exceed width * 4, so each row is found through it.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < layout.width; ++x)
            row[x] =
                static_cast<Uint32>(alpha[static_cast<std::size_t>(y * layout.width + x)]) << 24 | 0xFFFFFF;
    }
    return surface;
}

}  // namespace sdl2

// Plain text in one TrueType font: lines split on '\n', aligned, rasterised white with coverage as alpha.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "lru_cache.hpp"
#include "platform/platform.hpp"
#include "sdl_handles.hpp"

namespace sdl2 {

// Where a text's lines fall in its surface, in pixels.
struct TextLayout {
    struct Line {
        int left = 0;  // of the line's box: its glyphs' ink and advances
        int width = 0;
        int baseline = 0;
    };
    int width = 0;
    int height = 0;
    std::vector<Line> lines;
};

class Font : public platform::TextMetrics {
public:
    // The file is mapped, not read, so only the pages of the glyphs drawn are loaded. Throws
    // std::runtime_error naming the file when it cannot be mapped or holds no TrueType font.
    explicit Font(const std::filesystem::path& file);
    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // pixels is the em size. align < 0 lines up the lines' left edges, > 0 their right edges, 0 their
    // centres. A final '\n' ends the last line rather than starting an empty one; a code point the font
    // lacks shows as its missing-glyph box, and a byte that is not UTF-8 as U+FFFD.
    TextLayout layout(std::string_view text, int pixels, int align);
    // The layout's box at the whole pixel size nearest to pixels, as the text will be drawn at that size.
    Size measure(std::string_view text, float pixels) override;
    // ARGB8888 white; null when the text has no width or no surface can be made (SDL_GetError says why).
    SurfacePtr render(std::string_view text, int pixels, int align);

private:
    struct Face;
    struct Glyph {
        int left = 0, top = 0, width = 0, height = 0;  // the bitmap's box about the pen on the baseline
        std::vector<unsigned char> coverage;
    };
    struct Placed {
        const Glyph* glyph;
        int x, y;  // of the pen in the surface
    };

    struct InkSpan {
        int left = 0, width = 0;  // of a glyph's outline about its pen, in pixels
    };
    // placed null: the text is measured without rasterising a glyph.
    TextLayout arrange(std::string_view text, int pixels, int align, std::vector<Placed>* placed);
    InkSpan inkSpan(int index, float scale) const;
    const Glyph& glyph(int index, int pixels, float scale);

    std::unique_ptr<Face> face_;
    // The HUD's numbers change often; their glyphs are rasterised once for each size they are drawn at.
    LruCache<std::pair<int, int>, Glyph> glyphs_{512, 512 * 1024};  // by glyph index and pixel size
};

}  // namespace sdl2

// Draws frames with SDL: SVGs rasterised at the size they are shown, text through SDL_ttf.
#include "sdl_renderer.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace sdl2 {
namespace {

// Pictures that swell, shrink or pulse would be rasterised again at every size they pass through; sizes are
// rounded up to a few steps instead and the texture scaled down by at most a few per cent when drawn.
int rasterSize(int pixels) {
    const int step = pixels <= 64 ? 4 : pixels <= 256 ? 8 : 32;
    return (pixels + step - 1) / step * step;
}

constexpr const char* kFont = "Fonts/DejaVuSans-Bold.ttf";
constexpr int kFirstFontPixels = 32;

Uint8 to8(float channel) { return static_cast<Uint8>(std::clamp(std::lround(channel * 255), 0L, 255L)); }

int toPixels(float length) { return static_cast<int>(std::lround(length)); }

bool isSvg(const std::string& path) {
    return path.size() >= 4 && SDL_strcasecmp(path.c_str() + path.size() - 4, ".svg") == 0;
}

}  // namespace

// The game fits a narrower screen by shrinking its board and HUD and shows more of its backgrounds on a wider
// one, so the whole window is the screen and no bars are drawn.
WindowFit fitWindow(int outputWidth, int outputHeight, int designHeight, int designWidth) {
    WindowFit fit;
    fit.area = {0, 0, outputWidth, outputHeight};
    fit.scale = static_cast<float>(outputHeight) / static_cast<float>(designHeight);
    fit.originX = (static_cast<float>(outputWidth) - static_cast<float>(designWidth) * fit.scale) / 2;
    return fit;
}

SdlRenderer::SdlRenderer(platform::ResourceLoader& resources, int windowWidth, int windowHeight,
                         platform::LogSink& log)
    : resources_(resources), log_(log) {
    window_.reset(SDL_CreateWindow("Starfall", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth,
                                   windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) throw std::runtime_error(std::string("Cannot open a window: ") + SDL_GetError());
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!renderer_) {
        const std::string why = SDL_GetError();
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
        if (!renderer_) throw std::runtime_error(std::string("Cannot make a renderer: ") + SDL_GetError());
        log_.write(platform::LogLevel::Info, "No accelerated renderer (" + why + "); drawing in software");
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_.get(), &info) == 0) {
        log_.write(platform::LogLevel::Info, std::string("Drawing with the ") + info.name + " renderer");
    }
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    box_ = fitWindow(std::max(width, 1), std::max(height, 1), 960, 540);

    if (auto bytes = resources_.loadText(kFont)) {
        fontBytes_ = std::move(*bytes);
        font_.reset(TTF_OpenFontRW(SDL_RWFromConstMem(fontBytes_.data(), static_cast<int>(fontBytes_.size())),
                                   1, kFirstFontPixels));
        fontPixels_ = kFirstFontPixels;
    }
    if (!font_) warnOnce(kFont, std::string("Cannot load ") + kFont + ", so no text will show");
}

void SdlRenderer::present(const platform::Frame& frame) {
    SDL_Renderer* r = renderer_.get();
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(r, &width, &height);
    if (width <= 0 || height <= 0 || frame.designWidth <= 0 || frame.designHeight <= 0) return;
    const WindowFit box = fitWindow(width, height, frame.designHeight, frame.designWidth);
    if (!stale_ && frame == shown_ && SDL_RectEquals(&box.area, &box_.area)) return;
    box_ = box;
    shown_ = frame;
    stale_ = false;

    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, to8(frame.clear.r), to8(frame.clear.g), to8(frame.clear.b), 255);
    SDL_RenderClear(r);
    const platform::Rect* clipped = nullptr;
    bool shows = true;
    for (const auto& item : frame.items) {
        const platform::Rect* clip = item.clip ? &*item.clip : nullptr;
        if (clip != clipped && !(clip && clipped && *clip == *clipped)) {
            shows = setClip(clip);
            clipped = clip;
        }
        if (!shows) continue;
        switch (item.kind) {
            case platform::DrawItem::Kind::Sprite: drawSprite(item); break;
            case platform::DrawItem::Kind::Text: drawText(item); break;
            case platform::DrawItem::Kind::Fill: drawFill(item); break;
        }
    }
    if (keepFrames_) keep();
    SDL_RenderPresent(r);
}

bool SdlRenderer::setClip(const platform::Rect* clip) {
    if (!clip) return SDL_RenderSetClipRect(renderer_.get(), nullptr), true;
    const SDL_FRect r = toOutput(clip->x + clip->w / 2, clip->y + clip->h / 2, clip->w, clip->h);
    const SDL_Rect inner{toPixels(r.x), toPixels(r.y), toPixels(r.w), toPixels(r.h)};
    SDL_Rect rect;
    // SDL takes an empty clip rectangle as no clipping at all.
    if (!SDL_IntersectRect(&inner, &box_.area, &rect)) return false;
    SDL_RenderSetClipRect(renderer_.get(), &rect);
    return true;
}

SDL_FPoint SdlRenderer::windowToDesign(float x, float y) const {
    int windowWidth = 0, windowHeight = 0, width = 0, height = 0;
    SDL_GetWindowSize(window_.get(), &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    // On high-density screens the output has more pixels than the window has coordinates.
    const float px = windowWidth > 0 ? x * static_cast<float>(width) / static_cast<float>(windowWidth) : x;
    const float py = windowHeight > 0 ? y * static_cast<float>(height) / static_cast<float>(windowHeight) : y;
    return {(px - box_.originX) / box_.scale, py / box_.scale};
}

void SdlRenderer::setVSync(bool on) {
    if (SDL_RenderSetVSync(renderer_.get(), on ? 1 : 0) != 0) {
        log_.write(platform::LogLevel::Warning,
                   std::string("Cannot change vertical sync: ") + SDL_GetError());
    }
}

bool SdlRenderer::saveLastFrame(const std::filesystem::path& file) {
    if (!lastFrame_) {
        log_.write(platform::LogLevel::Error,
                   "No frame was shown, so there is nothing to save to " + file.string());
        return false;
    }
    if (IMG_SavePNG(lastFrame_.get(), file.c_str()) != 0) {
        log_.write(platform::LogLevel::Error, "Cannot save " + file.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

SDL_FRect SdlRenderer::toOutput(float cx, float cy, float w, float h) const {
    return {box_.originX + (cx - w / 2) * box_.scale, (cy - h / 2) * box_.scale, w * box_.scale,
            h * box_.scale};
}

void SdlRenderer::tint(SDL_Texture* texture, const platform::Color& color) {
    SDL_SetTextureColorMod(texture, to8(color.r), to8(color.g), to8(color.b));
    SDL_SetTextureAlphaMod(texture, to8(color.a));
}

void SdlRenderer::drawSprite(const platform::DrawItem& item) {
    const int width = toPixels(item.w * box_.scale), height = toPixels(item.h * box_.scale);
    if (width <= 0 || height <= 0 || item.color.a <= 0) return;
    SDL_Texture* texture = sprite(item.image, width, height);
    if (!texture) return;
    tint(texture, item.color);
    const SDL_FRect centre = toOutput(item.cx, item.cy, 0, 0);
    const SDL_FRect target{centre.x - static_cast<float>(width) / 2,
                           centre.y - static_cast<float>(height) / 2, static_cast<float>(width),
                           static_cast<float>(height)};
    SDL_RenderCopyExF(renderer_.get(), texture, nullptr, &target, -item.rotation, nullptr, SDL_FLIP_NONE);
}

void SdlRenderer::drawText(const platform::DrawItem& item) {
    const int pixels = toPixels(item.h * box_.scale);
    if (pixels <= 0 || item.color.a <= 0 || item.text.empty()) return;
    SDL_Texture* texture = text(item.text, pixels, item.align);
    if (!texture) return;
    int width = 0, height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    tint(texture, item.color);
    const SDL_FRect anchor = toOutput(item.cx, item.cy, 0, 0);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float left = item.align < 0 ? anchor.x : item.align > 0 ? anchor.x - w : anchor.x - w / 2;
    const SDL_FRect target{left, anchor.y - h / 2, w, h};
    const SDL_FPoint pivot{anchor.x - left, h / 2};
    SDL_RenderCopyExF(renderer_.get(), texture, nullptr, &target, -item.rotation, &pivot, SDL_FLIP_NONE);
}

void SdlRenderer::drawFill(const platform::DrawItem& item) {
    // Fills are screen rectangles, so their rotation is not drawn.
    const SDL_FRect target = toOutput(item.cx, item.cy, item.w, item.h);
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_.get(), to8(item.color.r), to8(item.color.g), to8(item.color.b),
                           to8(item.color.a));
    SDL_RenderFillRectF(renderer_.get(), &target);
}

SDL_Texture* SdlRenderer::sprite(const std::string& path, int width, int height) {
    if (warned_.contains(path)) return nullptr;
    return isSvg(path) ? svg(path, width, height) : picture(path);
}

SDL_Texture* SdlRenderer::svg(const std::string& path, int width, int height) {
    width = rasterSize(width);
    height = rasterSize(height);
    SizedKey key{path, width, height};
    if (TexturePtr* cached = svgs_.find(key)) return cached->get();
    const std::string* bytes = source(path);
    if (!bytes) return nullptr;
    RwPtr stream(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())));
    SurfacePtr surface(IMG_LoadSizedSVG_RW(stream.get(), width, height));
    TexturePtr texture = upload(surface.get(), path, IMG_GetError());
    if (!texture) return nullptr;
    return svgs_.insert(std::move(key), std::move(texture)).get();
}

SDL_Texture* SdlRenderer::picture(const std::string& path) {
    if (auto it = pictures_.find(path); it != pictures_.end()) return it->second.get();
    const std::string* bytes = source(path);
    if (!bytes) return nullptr;
    SurfacePtr surface(IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1));
    // Bitmaps are decoded once, so their file bytes are not needed again.
    sources_.erase(path);
    TexturePtr texture = upload(surface.get(), path, IMG_GetError());
    if (!texture) return nullptr;
    return pictures_.emplace(path, std::move(texture)).first->second.get();
}

SDL_Texture* SdlRenderer::text(const std::string& text, int pixels, int align) {
    SizedKey key{text, pixels, align};
    if (TexturePtr* cached = texts_.find(key)) return cached->get();
    if (!font_) return nullptr;
    if (pixels != fontPixels_ && TTF_SetFontSize(font_.get(), pixels) == 0) fontPixels_ = pixels;
    TTF_SetFontWrappedAlign(font_.get(), align < 0   ? TTF_WRAPPED_ALIGN_LEFT
                                         : align > 0 ? TTF_WRAPPED_ALIGN_RIGHT
                                                     : TTF_WRAPPED_ALIGN_CENTER);
    // Only line breaks in the text wrap it.
    SurfacePtr surface(
        TTF_RenderUTF8_Blended_Wrapped(font_.get(), text.c_str(), SDL_Color{255, 255, 255, 255}, 0));
    const std::string what = "text \"" + text + "\"";
    TexturePtr texture = upload(surface.get(), what, TTF_GetError());
    if (!texture) return nullptr;
    return texts_.insert(std::move(key), std::move(texture)).get();
}

const std::string* SdlRenderer::source(const std::string& path) {
    if (auto it = sources_.find(path); it != sources_.end()) return &it->second;
    auto bytes = resources_.loadText(path);
    if (!bytes) {
        warnOnce(path, "Cannot draw " + path + ": there is no such file");
        return nullptr;
    }
    return &sources_.emplace(path, std::move(*bytes)).first->second;
}

TexturePtr SdlRenderer::upload(SDL_Surface* surface, const std::string& what, const char* decodeError) {
    if (!surface) {
        warnOnce(what, "Cannot draw " + what + ": " + decodeError);
        return nullptr;
    }
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_.get(), surface));
    if (!texture) {
        warnOnce(what, "Cannot draw " + what + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

void SdlRenderer::warnOnce(const std::string& what, const std::string& line) {
    if (warned_.insert(what).second) log_.write(platform::LogLevel::Warning, line);
}

void SdlRenderer::keep() {
    const SDL_Rect& area = box_.area;
    if (!lastFrame_ || lastFrame_->w != area.w || lastFrame_->h != area.h) {
        lastFrame_.reset(SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_RGB888));
        if (!lastFrame_) return;
    }
    if (SDL_RenderReadPixels(renderer_.get(), &area, SDL_PIXELFORMAT_RGB888, lastFrame_->pixels,
                             lastFrame_->pitch) != 0) {
        warnOnce("frame copy", std::string("Cannot read the frame back: ") + SDL_GetError());
        lastFrame_.reset();
    }
}

}  // namespace sdl2

// The picture thread: takes jobs in order and hands back surfaces ready to upload.
#include "raster_worker.hpp"

#include <SDL.h>

#include "common/worker_threads.hpp"

namespace sdl2 {
namespace {

constexpr bool kOpaque = true, kTranslucent = false;

Uint32 alphaOf(Uint32 pixel) { return pixel >> 24; }

// Turns the loader's ABGR8888 into the window's ARGB8888 in place, so that the frame thread copies the pixels
// as they are, and marks whether any is transparent; false when the loader gave another format. A surface
// just loaded has never been blitted, so no blit map holds its old format. The loader keeps a picture's
// proportions, which rarely fit the size asked to the pixel, so a picture that fills its raster may reach
// only part of the way into the last row or column: those are made opaque too, or a backdrop would be
// blended over whatever lies beneath it instead of copied.
bool finishRaster(SDL_Surface& surface) {
    SDL_PixelFormat* argb = SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888);
    if (!argb) return false;
    if (surface.format->format != SDL_PIXELFORMAT_ABGR8888) {
        SDL_FreeFormat(argb);
        SDL_SetError("the picture loader gave %s pixels", SDL_GetPixelFormatName(surface.format->format));
        return false;
    }
    SDL_FreeFormat(surface.format);
    surface.format = argb;
    const int w = surface.w, h = surface.h;
    bool inner = true, edge = true;  // opaque within the last row and column; those at least partly covered
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) +
                                              static_cast<std::ptrdiff_t>(y) * surface.pitch);
        for (int x = 0; x < w; ++x) {
            const Uint32 p = row[x];
            row[x] = (p & 0xff00ff00u) | ((p & 0xffu) << 16) | ((p >> 16) & 0xffu);
        }
        if (!inner) continue;
        const int innerWidth = y + 1 < h ? w - 1 : 0;
        for (int x = 0; x < innerWidth && inner; ++x) inner = alphaOf(row[x]) == 0xff;
        if (y + 1 < h) {
            edge = edge && alphaOf(row[w - 1]) > 0;
        } else {
            for (int x = 0; x < w && edge; ++x) edge = alphaOf(row[x]) > 0;
        }
    }
    const bool opaque = inner && edge;
    if (opaque) {
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * surface.pitch);
            row[w - 1] |= 0xff000000u;
            if (y + 1 == h)
                for (int x = 0; x < w; ++x) row[x] |= 0xff000000u;
        }
    }
    surface.userdata = const_cast<bool*>(opaque ? &kOpaque : &kTranslucent);
    return true;
}

// Without a thread, the frame's share of the pictures: the first job always runs, more while time is left.
constexpr Uint64 kSliceMicroseconds = 4000;
// From a quarter of a design screen up; smaller pictures' pages cost the frame thread little.
constexpr std::size_t kWarmTexturesFrom = std::size_t{1} << 20;

}  // namespace

Opacity opacityOf(const SDL_Surface& surface) {
    if (surface.userdata == &kOpaque) return Opacity::Opaque;
    if (surface.userdata == &kTranslucent) return Opacity::Translucent;
    return Opacity::Unknown;
}

ImageLibrary::ImageLibrary() : file("libSDL2_image-2.0.so.0") {
    if (!file.bind(loadSizedSvg, "IMG_LoadSizedSVG_RW") || !file.bind(load, "IMG_Load_RW") ||
        !file.bind(savePng, "IMG_SavePNG")) {
        error = file.error();
        loadSizedSvg = nullptr;
        load = nullptr;
        savePng = nullptr;
    }
}

const ImageLibrary& RasterWorker::images() {
    std::call_once(opened_, [this] { images_ = std::make_unique<ImageLibrary>(); });
    return *images_;
}

RasterWorker::RasterWorker() {
    if (kWorkerThreads) thread_ = std::thread([this] { run(); });
}

RasterWorker::~RasterWorker() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void RasterWorker::request(const Key& key, const std::string* bytes, Priority priority) {
    if (asked_.contains(key)) return;
    {
        std::lock_guard lock(mutex_);
        if (priority == Priority::InTurn && jobs_.size() >= kMostJobs) return;
        asked_.insert(key);
        if (priority == Priority::First) {
            jobs_.push_front({key, bytes});
        } else {
            jobs_.push_back({key, bytes});
        }
    }
    wake_.notify_one();
}

void RasterWorker::finish() {
    std::unique_lock lock(mutex_);
    if (!kWorkerThreads) {
        while (!jobs_.empty()) runOne(lock);
        return;
    }
    finished_.wait(lock, [this] { return jobs_.empty() && !working_; });
}

void RasterWorker::take(std::vector<Done>& done) {
    done.clear();
    {
        std::unique_lock lock(mutex_);
        if (!kWorkerThreads) {
            const Uint64 start = SDL_GetPerformanceCounter(), ticks = SDL_GetPerformanceFrequency();
            while (!jobs_.empty() && (done_.empty() || (SDL_GetPerformanceCounter() - start) * 1000000 <
                                                           kSliceMicroseconds * ticks))
                runOne(lock);
        }
        if (done_.empty()) return;
        std::swap(done, done_);
    }
    for (const Done& d : done) asked_.erase(d.key);
}

SurfacePtr RasterWorker::rasterise(const std::string& bytes, int width, int height, std::string& error) {
    const ImageLibrary& library = images();
    if (!library.loadSizedSvg) {
        error = library.error;
        return nullptr;
    }
    RwPtr stream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
    SurfacePtr surface(library.loadSizedSvg(stream.get(), width, height));
    if (!surface) {
        error = SDL_GetError();
        return nullptr;
    }
    if (!finishRaster(*surface)) {
        error = SDL_GetError();
        return nullptr;
    }
    if (surface->w == width && surface->h == height) return surface;
    // The loader keeps the picture's proportions; stretched here to the size asked, a large picture drawn
    // at its raster's size needs no stretching on the frame thread.
    SurfacePtr exact(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!exact || SDL_SoftStretchLinear(surface.get(), nullptr, exact.get(), nullptr) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    exact->userdata = surface->userdata;
    return exact;
}

void RasterWorker::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        runOne(lock);
    }
}

void RasterWorker::runOne(std::unique_lock<std::mutex>& lock) {
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    working_ = true;
    lock.unlock();
    Done done{job.key, nullptr, {}, {}};
    done.surface = rasterise(*job.bytes, std::get<1>(job.key), std::get<2>(job.key), done.error);
    if (kWorkerThreads && done.surface) {
        // Four bytes a pixel, as the texture it is uploaded to holds it.
        const std::size_t bytes = std::size_t{4} * static_cast<std::size_t>(done.surface->w) *
                                  static_cast<std::size_t>(done.surface->h);
        if (bytes >= kWarmTexturesFrom) done.textureMemory = warmBlock(bytes);
    }
    lock.lock();
    done_.push_back(std::move(done));
    working_ = false;
    if (jobs_.empty()) finished_.notify_all();
}

}  // namespace sdl2

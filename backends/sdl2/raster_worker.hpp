// Rasterises SVG pictures on a thread of its own, so that no frame waits for a picture to be drawn; a build
// without threads rasterises them one by one as they are taken, for a few milliseconds a frame.
#pragma once

#include <SDL_image.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "common/shared_library.hpp"
#include "sdl_handles.hpp"
#include "warm_memory.hpp"

namespace sdl2 {

// SDL2_image and the codecs under it, opened when the first picture is wanted rather than before the first
// frame. When it cannot be opened, every function is null and error says why.
struct ImageLibrary {
    ImageLibrary();
    SharedLibrary file;
    decltype(&IMG_LoadSizedSVG_RW) loadSizedSvg = nullptr;
    decltype(&IMG_Load_RW) load = nullptr;
    decltype(&IMG_SavePNG) savePng = nullptr;
    std::string error;
};

// Whether a surface holds no transparent pixel, as the picture thread found while making it.
enum class Opacity { Unknown, Opaque, Translucent };
Opacity opacityOf(const SDL_Surface& surface);

class RasterWorker {
public:
    using Key = std::tuple<std::string, int, int>;  // path and pixel size
    struct Done {
        Key key;
        SurfacePtr surface;  // in ARGB8888, its opacity found; null when rasterising failed
        std::string error;
        // For a large picture's texture, its pages touched on the picture thread; empty for a small one.
        WarmBlock textureMemory;
    };

    RasterWorker();
    ~RasterWorker();
    RasterWorker(const RasterWorker&) = delete;
    RasterWorker& operator=(const RasterWorker&) = delete;

    enum class Priority { InTurn, First };
    // Queues a picture unless it is on its way; bytes must stay unchanged until it is taken. Past a bound,
    // pictures in turn are not queued: they are asked for again while they are still wanted.
    void request(const Key& key, const std::string* bytes, Priority priority = Priority::InTurn);
    // Moves the pictures finished since the last call into done, which is cleared first.
    void take(std::vector<Done>& done);
    // Waits until every picture asked for is finished.
    void finish();

    // The picture rasterised at once at the size asked, in ARGB8888 with its opacity found; null with the
    // reason in error when it cannot be.
    SurfacePtr rasterise(const std::string& bytes, int width, int height, std::string& error);
    // Opened on first use, by whichever thread needs it first.
    const ImageLibrary& images();

private:
    static constexpr std::size_t kMostJobs = 64;
    struct Job {
        Key key;
        const std::string* bytes;
    };
    void run();
    // Rasterises the next job, with mutex_ held by lock and let go meanwhile.
    void runOne(std::unique_lock<std::mutex>& lock);

    std::once_flag opened_;
    std::unique_ptr<ImageLibrary> images_;
    std::set<Key, std::less<>> asked_;  // the main thread's own record of what is on its way
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    bool working_ = false;  // a job is out of the queue and not yet done
    std::deque<Job> jobs_;
    std::vector<Done> done_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace sdl2

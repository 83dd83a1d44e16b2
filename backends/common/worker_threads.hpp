// Whether this build starts threads of its own. A browser page that is not cross-origin isolated runs a build
// without: the workers' jobs then run on the frame's thread, in slices small enough to keep the frame.
#pragma once

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kWorkerThreads = false;
#else
inline constexpr bool kWorkerThreads = true;
#endif

#pragma once

#include <future>
#include <utility>

namespace engine {

// Whether this build may run work beside the main thread. The browser build has none: a page
// gets threads only when served with cross-origin isolation, and its main thread may never
// block waiting for another. Code that would start a thread asks RunInBackground instead.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

// Runs `work` on a thread of its own where there are threads. Elsewhere it runs on the calling
// thread when its result is first asked for (get or wait): the same result, only later, so the
// caller must not poll for readiness with a timed wait.
template <class Work>
auto RunInBackground(Work&& work) {
    return std::async(kHasThreads ? std::launch::async : std::launch::deferred,
                      std::forward<Work>(work));
}

}  // namespace engine

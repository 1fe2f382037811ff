#pragma once
// Whether the platform can start threads: the browser build has none (every thread it would
// start fails), so work meant for a thread of its own runs on the main thread there.

namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace engine

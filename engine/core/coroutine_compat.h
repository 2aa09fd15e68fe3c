#pragma once

// C++20 coroutines. The browser build's standard library (libc++ 13, as Debian's emscripten
// ships it) has them only as the coroutines TS in <experimental/coroutine>; the same types are
// named into std there, so code can say std::coroutine_handle on every build.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

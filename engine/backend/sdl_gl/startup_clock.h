#pragma once

namespace engine {

// Seconds since this process started, counted from the kernel's record of its start so the time
// spent loading libraries before main is included. In the browser: since the page started
// loading, download and compiling included.
double SecondsSinceProcessStart();

}  // namespace engine

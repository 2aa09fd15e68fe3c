#pragma once

#include <string>
#include <vector>

namespace engine {

// Starts a program with exactly these arguments, found on PATH, without a shell: nothing in the
// arguments is interpreted. Its output is discarded and it is reaped in the background.
// False when it could not be started.
bool LaunchDetached(const std::vector<std::string>& argv);

// The desktop's opener for an address (xdg-open). Installed as the URL opener in window mode.
bool OpenWithDesktop(const std::string& url);

}  // namespace engine

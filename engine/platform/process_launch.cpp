/*
 * Starts a child program with its standard streams on /dev/null and leaves the wait for its exit
 * to a detached thread; opening an address takes the same path.
 */
#include "engine/platform/process_launch.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>

#include "engine/core/log.h"

extern char** environ;

namespace engine {

bool LaunchDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) {
        return false;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) {
        // These pointers borrow the strings of `argv`, which outlive the spawn call.
        args.push_back(const_cast<char*>(a.c_str()));
    }
    // The argument list has no length of its own; a null pointer ends it.
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself rather than setting errno.
    if (error != 0) {
        Log::Warning("could not start " + argv[0] + ": " + std::strerror(error));
        return false;
    }
    // Reaped off the main thread so a slow opener never holds up a frame.
    std::thread([pid] {
        int status = 0;
        // Without this wait the finished child would stay a zombie until the game exits.
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

bool OpenWithDesktop(const std::string& url) {
    return LaunchDetached({"xdg-open", url});
}

}  // namespace engine

/*
 * Forks one child per index, gives each its own pipe, and lets the parent gather their lines in a
 * single poll loop. In the child, RunChild frames each line with a newline and exits; in the
 * parent, Drain cuts the byte stream back into lines for the callback. Results are collected only
 * after the reading loop ends, when each child is waited for and HowItEnded words its status.
 * Without fork, the work runs in a plain loop and its lines go straight to the callback.
 */
#include "engine/platform/worker_processes.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "engine/platform/folder_entries.h"

#if defined(__unix__) || defined(__APPLE__)
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#define KNOTTED_HAS_FORK 1
#endif

namespace engine {
namespace {

#ifdef KNOTTED_HAS_FORK

struct Child {
    pid_t pid = -1;
    int fd = -1;  // the read end of its pipe; -1 once it has closed
    std::string pending;
};

// Never returns, so a child cannot fall back into the parent's fork loop. One failed write makes
// the exit status 1, though later lines are still attempted because WriteAll stands before `&&
// ok`.
[[noreturn]] void RunChild(int k, int fd, const std::function<void(int, const SendLine&)>& work) {
    bool ok = true;
    const SendLine send = [fd, &ok](std::string_view line) {
        std::string framed(line);
        framed += '\n';
        ok = WriteAll(fd, framed) && ok;
    };
    work(k, send);
    // _exit flushes no stream buffers, so output the work left in them would be lost without this.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    ::close(fd);
    ::_exit(ok ? 0 : 1);
}

// Reads what is there and passes on every whole line; false once the child closed its end.
bool Drain(int k, Child& child, const std::function<void(int, std::string_view)>& onLine) {
    char buffer[1 << 16];
    const ssize_t got = ::read(child.fd, buffer, sizeof buffer);
    // Nothing was read but the pipe is still open, so the caller keeps the child and polls again.
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
        return true;
    }
    if (got <= 0) {
        return false;
    }
    child.pending.append(buffer, static_cast<std::size_t>(got));
    std::size_t start = 0;
    for (std::size_t end = child.pending.find('\n'); end != std::string::npos;
         end = child.pending.find('\n', start)) {
        onLine(k, std::string_view(child.pending).substr(start, end - start));
        start = end + 1;
    }
    // Keeps the unfinished tail for the next read: "ab\ncd" passes on "ab" and leaves "cd". The
    // views given to onLine point into this string, so they hold only during the call.
    child.pending.erase(0, start);
    return true;
}

WorkerEnd HowItEnded(bool waited, int status) {
    if (!waited) {
        return {false, "lost (it could not be waited for)"};
    }
    if (WIFEXITED(status)) {
        const int code = WEXITSTATUS(status);
        return {code == 0, code == 0 ? "finished" : "exited with status " + std::to_string(code)};
    }
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        const char* name = ::strsignal(signal);
        return {false, "killed by signal " + std::to_string(signal) +
                           (name ? std::string(" (") + name + ")" : std::string())};
    }
    return {false, "stopped"};
}

#endif

}  // namespace

std::vector<WorkerEnd> RunWorkerProcesses(
    int count, const std::function<void(int, const SendLine&)>& work,
    const std::function<void(int, std::string_view)>& onLine) {
    count = std::max(count, 0);
    // A child whose pipe or fork fails keeps this entry, as do those after it.
    std::vector<WorkerEnd> finished(static_cast<std::size_t>(count), {false, "never started"});
#ifdef KNOTTED_HAS_FORK
    // Whatever this process has buffered would otherwise be written again by every child.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::vector<Child> children(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        int ends[2];
        if (::pipe(ends) != 0) {
            break;
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(ends[0]);
            // The fork also copied the read ends of earlier children; this child has no use for
            // them.
            for (int other = 0; other < k; ++other) {
                ::close(children[static_cast<std::size_t>(other)].fd);
            }
            RunChild(k, ends[1], work);
        }
        ::close(ends[1]);
        if (pid < 0) {
            ::close(ends[0]);
            break;
        }
        children[static_cast<std::size_t>(k)] = {pid, ends[0], {}};
    }
    std::vector<pollfd> open;
    for (;;) {
        open.clear();
        for (const Child& child : children) {
            if (child.fd >= 0) {
                open.push_back({child.fd, POLLIN, 0});
            }
        }
        if (open.empty()) {
            break;
        }
        if (::poll(open.data(), open.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        for (const pollfd& ready : open) {
            // A hang-up sets revents too, so a closed pipe reaches Drain, whose read then returns
            // 0.
            if (ready.revents == 0) {
                continue;
            }
            for (int k = 0; k < count; ++k) {
                Child& child = children[static_cast<std::size_t>(k)];
                if (child.fd == ready.fd && !Drain(k, child, onLine)) {
                    ::close(child.fd);
                    child.fd = -1;
                }
            }
        }
    }
    for (int k = 0; k < count; ++k) {
        Child& child = children[static_cast<std::size_t>(k)];
        if (child.fd >= 0) {
            ::close(child.fd);
        }
        // Skips children never forked; waitpid with -1 would reap any child at all.
        if (child.pid <= 0) {
            continue;
        }
        int status = 0;
        pid_t waited = -1;
        do {
            waited = ::waitpid(child.pid, &status, 0);
        } while (waited < 0 && errno == EINTR);
        finished[static_cast<std::size_t>(k)] = HowItEnded(waited == child.pid, status);
    }
#else
    for (int k = 0; k < count; ++k) {
        work(k, [k, &onLine](std::string_view line) { onLine(k, line); });
        finished[static_cast<std::size_t>(k)] = {true, "finished"};
    }
#endif
    return finished;
}

}  // namespace engine

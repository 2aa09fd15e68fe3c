/*
 * Starts the game in a child process, gathers what it prints through a pipe and turns its end into
 * one number. WaitFor and Finish both read through ReadSome into output_, so text consumed while
 * waiting is still there for later checks. Once Finish has reaped the child it sets finished_,
 * after which the signal calls do nothing and Finish returns the stored status; the system may
 * give a reaped pid to another process.
 */
#include "tests/app/knotted_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace testing_support {

KnottedProcess::KnottedProcess(const std::vector<std::string>& args, bool withErrors) {
    int ends[2];
    if (::pipe(ends) != 0) {
        // pid_ and out_ keep their -1, so Finish returns -1 without waiting.
        return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(ends[1], STDOUT_FILENO);
        if (withErrors) {
            ::dup2(ends[1], STDERR_FILENO);
        } else {
            const int devnull = ::open("/dev/null", O_WRONLY);
            ::dup2(devnull, STDERR_FILENO);
        }
        ::close(ends[0]);
        std::vector<std::string> all = {KNOTTED_EXE, "--headless", "--quiet", "--seed", "7"};
        all.insert(all.end(), args.begin(), args.end());
        // These pointers go into the strings of `all`, so they are taken after the last insert;
        // growing `all` later could leave them dangling.
        std::vector<char*> argv;
        for (std::string& arg : all) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        ::execv(KNOTTED_EXE, argv.data());
        ::_exit(127);
    }
    ::close(ends[1]);
    out_ = ends[0];
}

KnottedProcess::~KnottedProcess() {
    if (!finished_ && pid_ > 0) {
        Kill();
        Finish();
    }
    if (out_ >= 0) {
        ::close(out_);
    }
}

// False means the output ended or the read failed. A timeout gives true, so callers keep their own
// deadline.
bool KnottedProcess::ReadSome(int timeoutMs) {
    pollfd ready{out_, POLLIN, 0};
    if (::poll(&ready, 1, timeoutMs) <= 0) {
        return true;  // nothing yet
    }
    char buf[4096];
    const ssize_t n = ::read(out_, buf, sizeof buf);
    if (n <= 0) {
        return false;
    }
    output_.append(buf, static_cast<std::size_t>(n));
    return true;
}

bool KnottedProcess::WaitFor(std::string_view text, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (output_.find(text, searched_) == std::string::npos) {
        if (out_ < 0 || !ReadSome(200) || std::chrono::steady_clock::now() > deadline) {
            return false;
        }
    }
    // The next search starts behind this match, so waiting for the same text again needs a new
    // occurrence.
    searched_ = output_.find(text, searched_) + text.size();
    return true;
}

void KnottedProcess::Kill() {
    if (pid_ > 0 && !finished_) {
        ::kill(pid_, SIGKILL);
    }
}

void KnottedProcess::Pause() {
    if (pid_ > 0 && !finished_) {
        ::kill(pid_, SIGSTOP);
    }
}

void KnottedProcess::Resume() {
    if (pid_ > 0 && !finished_) {
        ::kill(pid_, SIGCONT);
    }
}

int KnottedProcess::Finish(int seconds) {
    if (finished_ || pid_ <= 0) {
        return status_;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // Drained to the end, so a child that lives on never dies of a closed pipe.
    while (out_ >= 0 && ReadSome(200)) {
        // Past the deadline the loop goes on draining; the kill closes the child's end of the
        // pipe, which ends it.
        if (std::chrono::steady_clock::now() > deadline) {
            Kill();
        }
    }
    int status = 0;
    ::waitpid(pid_, &status, 0);
    finished_ = true;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return status_;
}

}  // namespace testing_support

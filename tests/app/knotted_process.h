#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// The real executable run headless in a child process, its output read through a pipe.
class KnottedProcess {
  public:
    // Runs `knotted --headless --quiet --seed 7 ARGS...` from the current folder. With
    // `withErrors` the log's standard error comes through the same pipe; else it is dropped.
    KnottedProcess(const std::vector<std::string>& args, bool withErrors);
    ~KnottedProcess();
    KnottedProcess(const KnottedProcess&) = delete;
    KnottedProcess& operator=(const KnottedProcess&) = delete;

    // Reads until `text` has been printed; false when the output ended first, or after
    // `seconds`.
    bool WaitFor(std::string_view text, int seconds = 120);
    void Kill();
    // Freezes the process where it is, and lets it go on.
    void Pause();
    void Resume();
    // Reads to the end and waits for the process: its exit status, or -1 when it did not end
    // within `seconds` (it is killed then) or ended by a signal.
    int Finish(int seconds = 120);
    const std::string& output() const { return output_; }
    pid_t pid() const { return pid_; }

  private:
    bool ReadSome(int timeoutMs);

    pid_t pid_ = -1;
    int out_ = -1;
    std::string output_;
    std::size_t searched_ = 0;
    bool finished_ = false;
    int status_ = -1;
};

}  // namespace testing_support

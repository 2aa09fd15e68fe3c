#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace testing_support {

// Runs `body` in a forked child and returns its exit code, or -1 when it did not exit by itself
// (a child still running after `seconds` is killed: a hang fails instead of stalling the run).
// Under root the child gives up its privileges first, so file modes bind it as they bind a
// player; `HandOver` gives it the folders it is meant to own.
int RunAsPlayer(const std::function<int()>& body, int seconds = 60);
void HandOver(const std::filesystem::path& tree);

// A tiny file system of its own (tmpfs), which a test can fill up. Only root may mount one;
// elsewhere `mounted()` is false and `why()` says so, for the test to skip with.
class TinyDisk {
  public:
    explicit TinyDisk(std::size_t bytes);
    ~TinyDisk();
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    const std::filesystem::path& path() const { return path_; }
    // Takes every free byte with one filler file; Free() gives them back.
    void Fill();
    void Free();

  private:
    std::filesystem::path path_;
    bool mounted_ = false;
    std::string why_;
};

}  // namespace testing_support

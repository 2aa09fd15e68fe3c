#pragma once

#include <filesystem>

namespace testing_support {

// A private folder under the system temp directory, removed with everything in it.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// The repository root, as told by ctest, for tests that read committed content.
std::filesystem::path SourceDir();

}  // namespace testing_support

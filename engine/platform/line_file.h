#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// A file of lines the game appends to in its data folder (analytics events, ad revenue). Only a
// regular file is ever opened: a FIFO in its place would block the frame, a device swallow the
// lines; either is refused, said once. At its cap the file moves to FILE.1 (replacing the one
// before) and a new one begins, so it never holds much more than twice the cap.
class LineFile {
  public:
    static constexpr std::size_t kDefaultCap = 1u << 20;

    explicit LineFile(std::filesystem::path file, std::size_t cap = kDefaultCap);

    // Appends `line` and a newline; false (logged once) when it cannot.
    bool Append(std::string_view line);

    const std::filesystem::path& file() const { return file_; }

  private:
    int OpenForAppend(std::string& why) const;
    void SayOnce(const std::string& why);

    std::filesystem::path file_;
    std::size_t cap_;
    std::string said_;
};

}  // namespace engine

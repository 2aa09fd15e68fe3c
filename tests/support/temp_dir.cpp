/*
 * Creates a unique folder on construction and deletes it on destruction; the source root falls
 * back to the working directory.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace testing_support {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "knotted-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so pattern holds the real name only after this call.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path SourceDir() {
    const char* dir = std::getenv("KNOTTED_SOURCE_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::current_path();
}

}  // namespace testing_support

/*
 * Reads a regular file into memory under a byte cap and reports read failures as text in the
 * result. It opens first and then examines the open descriptor, so the type and size checks apply
 * to the same file that is read. The size from fstat is only a starting guess; the loop reads on
 * until the end of the file or the cap is passed.
 */
#include "engine/core/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

std::string Mib(std::size_t bytes) {
    // Rounds down to whole units of 1048576 bytes, so 4u << 20 gives "4 MB".
    return std::to_string(bytes >> 20) + " MB";
}

// Closes the descriptor on each return path. Copying is barred because two owners would close it
// twice.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

FileRead ReadWholeFile(const std::filesystem::path& file, std::size_t cap) {
    FileRead result;
    // O_NONBLOCK keeps a FIFO without a writer from holding the open for ever; the type check
    // below then refuses it.
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) {
        result.error = std::string("cannot be opened (") + std::strerror(errno) + ")";
        return result;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        result.error = std::string("cannot be examined (") + std::strerror(errno) + ")";
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.error = S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a regular file";
        return result;
    }
    if (static_cast<unsigned long long>(st.st_size) > cap) {
        result.error = "is larger than the limit of " + Mib(cap);
        return result;
    }
    result.text.resize(static_cast<std::size_t>(st.st_size));
    std::size_t used = 0;
    for (;;) {
        // A full buffer does not prove the end was reached. A 10000-byte file fills its buffer,
        // which grows to 20000 if the cap allows, and the next read returns 0.
        if (used == result.text.size()) {
            if (used >= cap + 1) {
                break;
            }
            // The file may have grown since fstat; read on, one byte past the cap at most.
            result.text.resize(std::min(cap + 1, std::max<std::size_t>(used * 2, 4096)));
        }
        const ssize_t n = ::read(fd.get(), result.text.data() + used, result.text.size() - used);
        if (n < 0) {
            // A signal interrupted the read before it delivered data, so it is simply repeated.
            if (errno == EINTR) {
                continue;
            }
            result.error = std::string("cannot be read (") + std::strerror(errno) + ")";
            result.text.clear();
            return result;
        }
        if (n == 0) {
            break;
        }
        used += static_cast<std::size_t>(n);
    }
    // The one extra byte tells a file of exactly cap bytes, which is accepted, from a longer one.
    if (used > cap) {
        result.error = "is larger than the limit of " + Mib(cap);
        result.text.clear();
        return result;
    }
    result.text.resize(used);
    result.ok = true;
    return result;
}

}  // namespace engine

#include "engine/platform/line_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/log.h"
#include "engine/platform/folder_entries.h"

namespace engine {
namespace fs = std::filesystem;

LineFile::LineFile(fs::path file, std::size_t cap) : file_(std::move(file)), cap_(cap) {}

int LineFile::OpenForAppend(std::string& why) const {
    // O_NONBLOCK: a FIFO without a reader fails here instead of holding the open for ever.
    const int fd = ::open(
        file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int error = errno;
        const FolderEntry entry = Examine(file_);
        why = !entry.missing() && !entry.regular()
                  ? entry.why
                  : std::string("cannot be opened (") + std::strerror(error) + ")";
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = Examine(file_).why;
        if (why.empty()) {
            why = "is not a regular file";
        }
        return -1;
    }
    return fd;
}

void LineFile::SayOnce(const std::string& why) {
    if (why != said_) {
        Log::Warning(file_.string() + " " + why + "; lines are not written to it");
        said_ = why;
    }
}

bool LineFile::Append(std::string_view line) {
    std::string why;
    int fd = OpenForAppend(why);
    if (fd < 0) {
        SayOnce(why);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0 &&
        static_cast<std::size_t>(st.st_size) + line.size() + 1 > cap_) {
        ::close(fd);
        fs::path older = file_;
        older += ".1";
        std::error_code ec;
        fs::rename(file_, older, ec);
        if (ec) {
            SayOnce("cannot be moved to " + older.filename().string() + " at its cap (" +
                    ec.message() + ")");
            return false;
        }
        fd = OpenForAppend(why);
        if (fd < 0) {
            SayOnce(why);
            return false;
        }
    }
    std::string framed(line);
    framed += '\n';
    std::string_view rest = framed;
    while (!rest.empty()) {
        const ssize_t n = ::write(fd, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            SayOnce(std::string("cannot be written (") + std::strerror(errno) + ")");
            ::close(fd);
            return false;
        }
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    ::close(fd);
    said_.clear();
    return true;
}

}  // namespace engine

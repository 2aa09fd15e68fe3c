/*
 * Examines, creates and writes files in a folder where a name may turn out to be a link, a FIFO or
 * a device. OpenRegularForWriting checks the opened descriptor with fstat and uses Examine to
 * explain a refusal; WriteRegularFile builds on it and on WriteAll. Failures come back as return
 * values, with a reason in why where the function takes one, but FsyncPath reports nothing.
 */
#include "engine/platform/folder_entries.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

namespace engine {
namespace fs = std::filesystem;
namespace {

// Enough for every name a second could need; beyond it something is wrong with the folder.
constexpr int kMaxNameTries = 64;

std::string Timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

const char* KindName(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "is a folder, not a file";
    }
    if (S_ISFIFO(mode)) {
        return "is a FIFO, not a regular file";
    }
    if (S_ISSOCK(mode)) {
        return "is a socket, not a regular file";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "is a device, not a regular file";
    }
    return "is not a regular file";
}

}  // namespace

FolderEntry Examine(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) {
            return {FolderEntry::Kind::Missing, {}};
        }
        return {FolderEntry::Kind::Unreachable,
                std::string("cannot be reached (") + std::strerror(errno) + ")"};
    }
    // lstat described the link itself; stat overwrites st with its target, so a link to a regular
    // file counts as Regular.
    if (S_ISLNK(st.st_mode) && ::stat(path.c_str(), &st) != 0) {
        return {FolderEntry::Kind::Other, "is a link to nothing"};
    }
    if (!S_ISREG(st.st_mode)) {
        return {FolderEntry::Kind::Other, KindName(st.st_mode)};
    }
    return {FolderEntry::Kind::Regular, {}};
}

fs::path WithSuffix(const fs::path& file, const char* suffix) {
    fs::path p = file;
    p += suffix;
    return p;
}

std::optional<fs::path> FreeName(const fs::path& file, const std::string& tag) {
    const std::string stamp = "." + tag + "-" + Timestamp();
    // For a file named a and the tag old, the first try is a.old-YYYYMMDD-HHMMSS, the second adds
    // -2 and the last -64. lstat makes a dangling link count as taken. The name is not reserved,
    // so it may be taken before the caller uses it.
    for (int n = 1; n <= kMaxNameTries; ++n) {
        fs::path name = file;
        name += n == 1 ? stamp : stamp + "-" + std::to_string(n);
        struct stat st {};
        if (::lstat(name.c_str(), &st) != 0) {
            if (errno == ENOENT) {
                return name;
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

bool CreatePrivate(const fs::path& file) {
    // O_EXCL makes an existing entry, even a dangling link, a failure, so true means the file is
    // new.
    const int fd = ::open(file.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    // The mode asked for passes through the umask; the file must end private whatever it is.
    ::fchmod(fd, 0600);
    ::close(fd);
    return true;
}

bool MakeDataFolder(const fs::path& dir, std::string& why) {
    if (dir.empty()) {
        why = "no data folder";
        return false;
    }
    std::error_code ec;
    const fs::file_status st = fs::status(dir, ec);
    // The type is tested before ec because a missing folder can set ec too, and that case must go
    // on to creation.
    if (st.type() == fs::file_type::directory) {
        return true;
    }
    if (st.type() != fs::file_type::not_found) {
        why =
            dir.string() + (ec ? " cannot be reached (" + ec.message() + ")" : " is not a folder");
        return false;
    }
    const bool made = fs::create_directories(dir, ec);
    if (ec) {
        why = "cannot create the folder " + dir.string() + " (" + ec.message() + ")";
        return false;
    }
    if (made) {
        ::chmod(dir.c_str(), 0700);
    }
    return true;
}

int OpenRegularForWriting(const fs::path& file, int flags, std::string& why) {
    // O_NONBLOCK: a FIFO without a reader fails here instead of holding the open for ever.
    const int fd = ::open(file.c_str(),
                          O_WRONLY | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | flags, 0600);
    if (fd < 0) {
        // Saved because the calls inside Examine can overwrite errno.
        const int error = errno;
        const FolderEntry entry = Examine(file);
        // O_NOFOLLOW refuses a link to a regular file, yet Examine calls it regular, so the open's
        // own error is reported then.
        why = !entry.missing() && !entry.regular()
                  ? entry.why
                  : std::string("cannot be opened (") + std::strerror(error) + ")";
        return -1;
    }
    struct stat st {};
    // Checks what was opened rather than the name, which may have changed since; a FIFO that has a
    // reader opens and is caught here.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = Examine(file).why;
        if (why.empty()) {
            why = "is not a regular file";
        }
        return -1;
    }
    return fd;
}

bool WriteRegularFile(const fs::path& file, std::string_view text, std::string& why) {
    const int fd = OpenRegularForWriting(file, 0, why);
    if (fd < 0) {
        return false;
    }
    // Truncating waits until the file is known to be regular, hence no O_TRUNC in the flags.
    // Without it a shorter text would leave the old tail behind.
    const bool ok = ::ftruncate(fd, 0) == 0 && WriteAll(fd, text);
    if (!ok) {
        why = std::string("cannot be written (") + std::strerror(errno) + ")";
    }
    ::close(fd);
    return ok;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        // A write may be short: when 4 of 10 bytes are taken, the next turn offers the remaining
        // 6.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void FsyncPath(const fs::path& path) {
    // Read-only access lets a folder be synced as well as a file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace engine

/*
 * Takes an exclusive flock on a small file in the data folder and keeps its descriptor open while
 * the object lives. Take makes the folder, turns down a lock file that is not regular, opens it,
 * then polls until the lock is granted or the wait runs out. The descriptor carries the lock:
 * moves hand it over, and the destructor closes it to let go.
 */
#include "engine/platform/data_folder_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/platform/folder_entries.h"

#if !defined(__EMSCRIPTEN__)
#include <sys/file.h>
#define KNOTTED_HAS_FLOCK 1
#endif

namespace engine {
namespace fs = std::filesystem;

DataFolderLock::DataFolderLock(State state, int fd, std::string why)
    : state_(state), fd_(fd), why_(std::move(why)) {}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : state_(other.state_), fd_(other.fd_), why_(std::move(other.why_)) {
    // The source gives up the descriptor, or its destructor would close it and drop the lock now
    // owned here.
    other.fd_ = -1;
}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        state_ = other.state_;
        fd_ = other.fd_;
        why_ = std::move(other.why_);
        other.fd_ = -1;
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

DataFolderLock DataFolderLock::Take(const fs::path& dir, std::chrono::milliseconds wait) {
#ifdef KNOTTED_HAS_FLOCK
    std::string why;
    if (!MakeDataFolder(dir, why)) {
        return {State::Unavailable, -1, why};
    }
    const fs::path file = dir / kFileName;
    const FolderEntry entry = Examine(file);
    if (!entry.missing() && !entry.regular()) {
        return {State::Unavailable, -1, file.string() + " " + entry.why};
    }
    // O_CLOEXEC keeps a program started later from inheriting the lock, and O_NONBLOCK keeps the
    // open from hanging if a FIFO has taken the file's place since Examine.
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | flags, 0600);
    if (fd < 0) {
        // A folder that cannot be written may still hold the lock file of an earlier run.
        fd = ::open(file.c_str(), O_RDONLY | flags);
    }
    if (fd < 0) {
        return {State::Unavailable, -1,
                "cannot open " + file.string() + " (" + std::strerror(errno) + ")"};
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return {State::Unavailable, -1, file.string() + " is not a regular file"};
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            return {State::Held, fd, {}};
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            // Read before close, which may change errno.
            const std::string reason = std::strerror(errno);
            ::close(fd);
            return {State::Unavailable, -1, "cannot lock " + file.string() + " (" + reason + ")"};
        }
        // Tested after an attempt, so a wait of zero still tries once.
        if (std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            return {State::HeldByAnother, -1,
                    "another copy of the game is using the data folder " + dir.string()};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
#else
    (void)dir;
    (void)wait;
    // Without flock the folder counts as held, with no descriptor to close.
    return {State::Held, -1, {}};
#endif
}

}  // namespace engine

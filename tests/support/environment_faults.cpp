/*
 * Provides conditions a test cannot get from ordinary calls: code running without root's rights,
 * and a disk with no space left. RunAsPlayer and HandOver share one account id, so a tree handed
 * over beforehand belongs to the child that uses it. TinyDisk records a failed mount as a reason
 * instead of throwing, and its destructor cleans up either way.
 */
#include "tests/support/environment_faults.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <vector>

namespace testing_support {
namespace fs = std::filesystem;
namespace {

// The account a player's game runs as when the test runs as root.
constexpr uid_t kPlayer = 65534;

const char* kFiller = "filler";

}  // namespace

int RunAsPlayer(const std::function<int()>& body, int seconds) {
    const pid_t pid = ::fork();
    if (pid < 0) {
        return -1;
    }
    if (pid == 0) {
        // Groups go first and the user id last, since after setuid the process may no longer
        // change its groups. Leaving through _exit skips the exit handlers and stream buffers
        // copied from the parent.
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kPlayer) != 0 || ::setuid(kPlayer) != 0)) {
            ::_exit(125);
        }
        ::_exit(body());
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            break;
        }
        // A killed child is still waited for, so it does not remain as a zombie.
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Only the low eight bits of the body's result survive: 256 would arrive as 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void HandOver(const fs::path& tree) {
    if (::geteuid() != 0) {
        return;
    }
    std::error_code ec;
    [[maybe_unused]] const int rc = ::lchown(tree.c_str(), kPlayer, kPlayer);
    // The iterator does not visit the root itself, hence the separate call above. lchown changes a
    // link, not its target, so a link to /dev/zero leaves the device alone.
    for (auto it = fs::recursive_directory_iterator(tree, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        [[maybe_unused]] const int each = ::lchown(it->path().c_str(), kPlayer, kPlayer);
    }
}

TinyDisk::TinyDisk(std::size_t bytes) {
    // mkdtemp replaces the X characters in place, so it needs a writable string.
    std::string pattern = (fs::temp_directory_path() / "knotted-disk-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = pattern;
    if (::geteuid() != 0) {
        why_ = "a full disk needs a tmpfs of its own, and only root may mount one";
        return;
    }
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
        why_ = std::string("cannot mount a tmpfs (") + std::strerror(errno) + ")";
        return;
    }
    mounted_ = true;
}

TinyDisk::~TinyDisk() {
    // Unmounting comes first because a mount point cannot be removed while in use.
    if (mounted_) {
        ::umount2(path_.c_str(), MNT_DETACH);
    }
    std::error_code ec;
    fs::remove_all(path_, ec);
}

// Call only when mounted() is true: otherwise path_ is a plain temporary folder, and the loops
// would fill the disk beneath it.
void TinyDisk::Fill() {
    const int fd =
        ::open((path_ / kFiller).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        return;
    }
    const std::vector<char> block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    // What a whole block no longer fits into, byte by byte.
    while (::write(fd, block.data(), 1) > 0) {
    }
    ::close(fd);
}

void TinyDisk::Free() {
    std::error_code ec;
    fs::remove(path_ / kFiller, ec);
}

}  // namespace testing_support

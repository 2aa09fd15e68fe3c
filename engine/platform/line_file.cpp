/*
 * Each append opens the file, checks its size, moves it aside when the line would pass the cap,
 * writes and closes, so no descriptor is kept between calls.
 */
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
    return OpenRegularForWriting(file_, O_APPEND, why);
}

void LineFile::SayOnce(const std::string& why) {
    // Only a repeat of the last reason is silent; a different one is logged again, and a
    // successful append resets this.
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
    // At cap 100 with 90 bytes held, a 9-byte line fits with its newline; 10 bytes move the file.
    // An empty file takes even an oversized line.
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
    if (!WriteAll(fd, framed)) {
        // Built before close, which could change errno.
        SayOnce(std::string("cannot be written (") + std::strerror(errno) + ")");
        ::close(fd);
        return false;
    }
    ::close(fd);
    said_.clear();
    return true;
}

}  // namespace engine

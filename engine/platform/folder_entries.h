#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What a name in the data folder is, judged without following it into a FIFO or a device: the
// game only ever opens regular files there, and anything else is refused with `why`.
struct FolderEntry {
    enum class Kind {
        Missing,      // nothing by that name
        Regular,      // a regular file, or a link to one
        Other,        // a folder, FIFO, socket, device or dangling link: never opened
        Unreachable,  // the folder cannot be searched or read (permissions, I/O error)
    };
    Kind kind = Kind::Missing;
    std::string why;  // for Other and Unreachable, without the path

    bool missing() const { return kind == Kind::Missing; }
    bool regular() const { return kind == Kind::Regular; }
};

FolderEntry Examine(const std::filesystem::path& path);

// `file` with `suffix` after its whole name: prefs.db, "-wal" -> prefs.db-wal.
std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix);

// A name beside `file` that nothing uses yet: FILE.TAG-TIME, FILE.TAG-TIME-2, ... Tries a
// bounded number of names and gives up at the first answer other than "exists" (a folder that
// cannot be searched answers "permission denied" for every name).
std::optional<std::filesystem::path> FreeName(const std::filesystem::path& file,
                                              const std::string& tag);

// Creates `file` for writing by its owner only. Refuses to follow a link or to reuse anything
// already there (a FIFO left in its place would block the writer). False when it cannot.
bool CreatePrivate(const std::filesystem::path& file);

// Makes sure the data folder `dir` is there. Only a folder made here is made private: an
// existing one (a shared folder with mode 1777, the user's own) keeps its mode. False, with
// `why`, when `dir` is empty, cannot be reached, is not a folder or cannot be made.
bool MakeDataFolder(const std::filesystem::path& dir, std::string& why);

// Opens `file` for writing (with `flags` besides, such as O_APPEND), creating it private when
// missing. Only a regular file is opened: anything else, or a link, is refused without
// blocking. The descriptor, or -1 with `why`.
int OpenRegularForWriting(const std::filesystem::path& file, int flags, std::string& why);

// Replaces what `file` holds with `text`. Only a regular file (or a new one) is written: a FIFO
// in its place would block the writer, a device would swallow the text. False, with `why`,
// when it cannot.
bool WriteRegularFile(const std::filesystem::path& file, std::string_view text, std::string& why);

// Writes all of `bytes` to `fd`, through interrupted and partial writes. False (errno says why)
// at the first write that fails or writes nothing.
bool WriteAll(int fd, std::string_view bytes);

// Flushes a file or a folder's entries to the disk; nothing when it cannot be opened.
void FsyncPath(const std::filesystem::path& path);

}  // namespace engine

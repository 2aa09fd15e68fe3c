#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace engine {

// One game per data folder. A second copy on the same folder would share the store's backup and
// race the first for it; it says so and does not start. The lock is the system's advisory lock
// on a small file in the folder, so it goes with its process however that process ends.
class DataFolderLock {
  public:
    static constexpr const char* kFileName = "knotted.lock";

    enum class State {
        Held,           // this process has the folder
        HeldByAnother,  // another copy of the game still had it when the wait was over
        Unavailable,    // no lock can be had here (a read-only folder): nothing can race
    };

    // Creates the folder when missing (see MakeDataFolder), then takes its lock, waiting up to
    // `wait` for a copy that is closing to let go.
    static DataFolderLock Take(const std::filesystem::path& dir, std::chrono::milliseconds wait);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    State state() const { return state_; }
    // Why the lock is not held, for the log and the player.
    const std::string& why() const { return why_; }

  private:
    DataFolderLock(State state, int fd, std::string why);

    State state_ = State::Unavailable;
    int fd_ = -1;
    std::string why_;
};

}  // namespace engine

#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/platform/pending_writes.h"
#include "engine/platform/store_check.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Where the store's disk work runs: on a thread of its own where the platform has threads; in
// a build without them (the browser) on the main thread, at the end of a frame.
enum class DiskWork { OwnThread, EndOfFrame };
DiskWork DefaultDiskWork();

// The store's one writer off the frame path, on a connection of its own. It commits the writes
// the main thread could not (the store locked by another program, a full disk, an I/O error)
// and keeps them, readable, until they land; and it runs the log checkpoints and the backups,
// whose syncs no frame may wait for. Main-thread calls never touch the disk.
class StoreWriter {
  public:
    StoreWriter(std::filesystem::path file, std::filesystem::path backup, DiskWork where);
    // Gives the writes still kept a last chance to land (bounded), then stops.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // How long closing waits for kept writes to land.
    static constexpr std::chrono::seconds kClosingWait{3};

    // No write is kept: the main thread may write straight to the store again.
    bool idle() const;
    // Takes a batch the main thread could not commit (for `why`, a fault of that kind; None
    // when it only came behind earlier batches), to commit after every batch kept before it.
    void Keep(const PendingWrites::Batch& batch, StoreFault fault, const std::string& why);
    std::optional<std::optional<int>> Find(std::string_view key) const;
    void ApplyTo(std::map<std::string, int>& values) const;

    // The store changed: the next backup has something to copy.
    void NoteChange() { changed_.store(true, std::memory_order_relaxed); }
    void Checkpoint();
    void Backup();
    // Writes a backup now and waits for it; true when it was written.
    bool BackupAndWait();
    // Waits at most `limit` until every kept write has landed and no job is left.
    bool Settle(std::chrono::milliseconds limit);
    // Where the work has no thread: does what is due, now. Elsewhere nothing.
    void RunDue();

    std::size_t waiting() const;
    // Whether the work wrote to the files (kept writes landed, a backup, a checkpoint) since the
    // last call.
    bool TakeFilesWritten() { return filesWritten_.exchange(false); }
    // Why kept writes cannot land, when the disk or the folder refuses them (not a lock, which
    // passes by itself); empty when they can.
    std::string refusal() const;

  private:
    bool HasWorkLocked(std::chrono::steady_clock::time_point now) const;
    void Loop();
    // One round over what is due; called with the lock held, drops it around disk work.
    void PassLocked(std::unique_lock<std::mutex>& lock);
    int Commit(const PendingWrites::Batch& batch, std::string& why);
    bool OpenConnection();

    const std::filesystem::path file_;
    const std::filesystem::path backup_;
    const DiskWork where_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable settled_;
    PendingWrites pending_;
    bool checkpointWanted_ = false;
    bool backupWanted_ = false;
    bool working_ = false;
    bool stopping_ = false;
    std::uint64_t backupsAsked_ = 0;
    std::uint64_t backupsDone_ = 0;
    bool lastBackupOk_ = false;
    std::string backupProblem_;
    std::string problem_;
    StoreFault fault_ = StoreFault::None;
    bool failureLogged_ = false;
    std::chrono::steady_clock::time_point retryAt_{};
    std::chrono::milliseconds backoff_{0};
    std::atomic<bool> changed_{true};
    std::atomic<bool> filesWritten_{false};

    // Only ever used by the work, never by the main thread's calls.
    sqlite3* db_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* del_ = nullptr;

    std::thread thread_;
};

}  // namespace engine

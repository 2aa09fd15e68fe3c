#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/pending_writes.h"
#include "engine/platform/store_writer.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Integer preferences in one SQLite file. A write is a committed transaction in the write-ahead
// log, so it survives the process being killed the moment the call returns true, without a sync
// on the caller's path. A write that cannot commit at once (another program's lock, a full
// disk) is never lost while the game runs: the store's disk writer keeps it, reads see it, and
// it lands as soon as the store takes it. Log checkpoints and backups run on that writer too,
// so no sync ever waits on the caller.
class PrefStore {
  public:
    static constexpr const char* kFileName = "prefs.db";
    static constexpr const char* kBackupName = "prefs.db.bak";

    // Opens the store in `dir`. Only damage (a failed integrity check, an empty or foreign
    // file) moves a store aside (logged with its new name) and brings back the backup, or a
    // fresh store; a missing store is restored from its backup. An environment fault (a full
    // disk, a read-only folder or file, an I/O error, another program's lock, a special file
    // where a file of the store belongs) leaves every file where it is: the store then plays on
    // what could be read, in memory, and `savingProblem()` says why progress is not saved.
    // Only regular files are ever opened. Returns null when `dir` cannot be had as a folder.
    static std::unique_ptr<PrefStore> Open(const std::filesystem::path& dir,
                                           DiskWork where = DefaultDiskWork());
    // A store that lives only as long as the process; used when no file can be had.
    static std::unique_ptr<PrefStore> OpenInMemory();
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // Values another program stored beyond the range of int read as the nearest end of it.
    int GetInt(std::string_view key, int defaultValue) const;
    // True when the value is in the store (it survives a kill); false when it is kept for now
    // and committed later, or when this session cannot save at all.
    bool SetInt(std::string_view key, int value);
    // Writes every pair in one transaction: after a crash either all of them are saved or none.
    bool SetInts(const std::vector<std::pair<std::string, int>>& values);
    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    std::map<std::string, int> All() const;

    // Writes a consistent copy next to the store (atomically replaced) and waits for it, unless
    // nothing changed since the last copy. A previous backup with more keys than the store is
    // kept aside under its own name first. False when the store saves nothing or the copy failed.
    bool Backup();
    // The same at a safe point of a run: the disk writer makes the copy, the caller goes on.
    void BackupSoon();
    // Waits at most `limit` until every kept write has landed and the disk work is done.
    bool Settle(std::chrono::milliseconds limit);
    // Called at the end of every frame: where the disk work has no thread of its own, the work
    // that is due runs here.
    void RunDiskWork();

    // Empty while progress is being saved; otherwise why it is not (the folder or the store
    // cannot be written, the disk is full ...).
    std::string savingProblem() const;
    std::size_t waitingWrites() const;
    // Whether the disk writer wrote to the files since the last call (see StoreWriter).
    bool TakeFilesWritten() { return writer_ && writer_->TakeFilesWritten(); }

    const std::filesystem::path& file() const { return file_; }
    // The data folder the store belongs to, even when it plays in memory; empty for a store
    // that never had one.
    const std::filesystem::path& folder() const { return folder_; }
    bool inMemory() const { return writer_ == nullptr; }

  private:
    PrefStore(sqlite3* db, std::filesystem::path file, std::filesystem::path folder);
    static std::unique_ptr<PrefStore> InMemoryWith(const std::map<std::string, long long>& values,
                                                   std::filesystem::path folder,
                                                   std::string problem);
    static int BusyHandler(void* store, int attempts);
    static int WalHook(void* store, sqlite3* db, const char* name, int frames);
    bool Prepare();
    // Commits `batch` on the caller's connection without waiting for any lock.
    int WriteNow(const PendingWrites::Batch& batch);
    bool Write(const PendingWrites::Batch& batch);
    int Clamped(std::string_view key, long long stored) const;

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    std::filesystem::path folder_;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* del_ = nullptr;
    // A write on the caller's connection waits at most a moment; a read may wait longer.
    bool writing_ = false;
    std::string problem_;  // why this session saves nothing (empty: it saves)
    bool keepsBackups_ = false;
    std::unique_ptr<StoreWriter> writer_;
    mutable std::set<std::string, std::less<>> clampedKeys_;
};

}  // namespace engine

/*
 * Lands the preference writes handed to Keep() and runs checkpoints and backups, all on one
 * connection of its own. Callers only record work under mutex_: writes go to pending_, the other
 * jobs raise flags. PassLocked() does the disk work, called from Loop() on the writer's thread, or
 * from RunDue(), Settle() and BackupAndWait() where there is none. wake_ rouses the loop, settled_
 * those who wait for a pass to end. db_, set_ and del_ are used without the mutex, so passes must
 * never run on two threads at once.
 */
#include "engine/platform/store_writer.h"

#include <sqlite3.h>

#include <algorithm>

#include "engine/core/background.h"
#include "engine/core/log.h"
#include "engine/platform/folder_entries.h"
#include "engine/platform/store_backup.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// On its own thread a commit may wait a while for another program's lock; on the main thread
// it must not wait at all.
constexpr int kThreadBusyTimeoutMs = 250;
// A disk that is full or refuses writes is asked again after this, doubling up to the most.
constexpr std::chrono::milliseconds kFirstRetry{250};
constexpr std::chrono::milliseconds kLongestRetry{4000};

std::string Values(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " value" : " values");
}

}  // namespace

DiskWork DefaultDiskWork() {
    return kHasThreads ? DiskWork::OwnThread : DiskWork::EndOfFrame;
}

StoreWriter::StoreWriter(std::filesystem::path file, std::filesystem::path backup, DiskWork where)
    : file_(std::move(file)), backup_(std::move(backup)), where_(where) {
    // Started in the body, not the initializer list, so every member the loop touches is already
    // built.
    if (where_ == DiskWork::OwnThread) {
        thread_ = std::thread([this] { Loop(); });
    }
}

StoreWriter::~StoreWriter() {
    {
        // Set under the mutex, so the loop cannot miss it between testing its condition and
        // falling asleep.
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    } else {
        Settle(kClosingWait);
    }
    if (!pending_.empty()) {
        Log::Error("preferences: " + Values(pending_.keys()) +
                   " could not be saved before the game closed (" + problem_ + ")");
    }
    // The thread is gone by now, so the connection is free to touch. Statements go first:
    // sqlite3_close refuses a connection that still has some.
    sqlite3_finalize(set_);
    sqlite3_finalize(del_);
    sqlite3_close(db_);
}

bool StoreWriter::idle() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return pending_.empty();
}

void StoreWriter::Keep(const PendingWrites::Batch& batch, StoreFault fault,
                       const std::string& why) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // A batch kept without a fault leaves the reason of an earlier failure standing.
        if (fault != StoreFault::None) {
            fault_ = fault;
            problem_ = why;
        }
        pending_.Add(batch);
    }
    wake_.notify_all();
}

std::optional<std::optional<int>> StoreWriter::Find(std::string_view key) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return pending_.Find(key);
}

void StoreWriter::ApplyTo(std::map<std::string, int>& values) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    pending_.ApplyTo(values);
}

void StoreWriter::Checkpoint() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (checkpointWanted_) {
            return;
        }
        checkpointWanted_ = true;
    }
    wake_.notify_all();
}

void StoreWriter::Backup() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        backupWanted_ = true;
        ++backupsAsked_;
    }
    wake_.notify_all();
}

bool StoreWriter::BackupAndWait() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Marks the store as changed so that the pass makes a real copy instead of settling for the
    // one already there.
    changed_ = true;
    backupWanted_ = true;
    // The ticket of this request: with 3 asked before, it is 4, and the wait ends once
    // backupsDone_ reaches 4, whether that copy succeeded or not.
    const std::uint64_t asked = ++backupsAsked_;
    if (where_ == DiskWork::EndOfFrame) {
        PassLocked(lock);
    } else {
        wake_.notify_all();
        settled_.wait(lock, [&] { return backupsDone_ >= asked; });
    }
    return lastBackupOk_;
}

bool StoreWriter::Settle(std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    std::unique_lock<std::mutex> lock(mutex_);
    // working_ matters here: a pass clears a job's flag before it does the job, so the flags alone
    // would look settled while the disk is still busy.
    auto settled = [this] {
        return pending_.empty() && !checkpointWanted_ && !backupWanted_ && !working_;
    };
    if (where_ == DiskWork::OwnThread) {
        wake_.notify_all();
        return settled_.wait_until(lock, deadline, settled);
    }
    while (!settled() && Clock::now() < deadline) {
        PassLocked(lock);
        if (!settled()) {
            // A lock that makes a try fail at once is tried again a moment later, not in a spin.
            const auto next = std::max(retryAt_, Clock::now() + std::chrono::milliseconds(1));
            // The mutex is let go for the sleep so that other callers can get in. The sleep ends
            // at the next retry or the deadline, whichever is sooner.
            lock.unlock();
            std::this_thread::sleep_until(std::min(deadline, next));
            lock.lock();
        }
    }
    return settled();
}

void StoreWriter::RunDue() {
    if (where_ != DiskWork::EndOfFrame) {
        return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    if (HasWorkLocked(Clock::now())) {
        PassLocked(lock);
    }
}

std::size_t StoreWriter::waiting() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return pending_.keys();
}

std::string StoreWriter::refusal() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return !pending_.empty() && fault_ != StoreFault::Busy ? problem_ : std::string();
}

// Only pending writes observe the retry time; a checkpoint or backup is due as soon as it is asked
// for.
bool StoreWriter::HasWorkLocked(Clock::time_point now) const {
    return checkpointWanted_ || backupWanted_ || (!pending_.empty() && now >= retryAt_);
}

void StoreWriter::Loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    std::optional<Clock::time_point> closeBy;
    for (;;) {
        const auto now = Clock::now();
        if (stopping_ && !closeBy) {
            closeBy = now + kClosingWait;
        }
        const bool done = pending_.empty() && !checkpointWanted_ && !backupWanted_;
        if (stopping_ && (done || now >= *closeBy)) {
            break;
        }
        if (!HasWorkLocked(now)) {
            // With nothing pending there is no retry to wake for, so only a notification ends the
            // sleep. While closing, the sleep also ends at closeBy, even when the next retry lies
            // beyond it.
            auto until = pending_.empty() ? Clock::time_point::max() : retryAt_;
            if (closeBy) {
                until = std::min(until, *closeBy);
            }
            wake_.wait_until(lock, until, [&] {
                return HasWorkLocked(Clock::now()) || (stopping_ && !closeBy);
            });
            continue;
        }
        PassLocked(lock);
    }
    settled_.notify_all();
}

// Entered and left with the mutex held, but released around each piece of disk work, so callers
// can add writes meanwhile. Writes come before the checkpoint and the backup, so both take in what
// was just committed.
void StoreWriter::PassLocked(std::unique_lock<std::mutex>& lock) {
    working_ = true;
    if (!pending_.empty() && Clock::now() >= retryAt_) {
        const PendingWrites::Batch batch = pending_.TakeForCommit();
        lock.unlock();
        std::string why;
        const int rc = Commit(batch, why);
        lock.lock();
        const StoreFault fault = FaultOf(rc);
        if (fault == StoreFault::None) {
            pending_.Committed();
            NoteChange();
            filesWritten_ = true;
            if (failureLogged_) {
                Log::Warning("preferences: the values that waited are saved");
            }
            failureLogged_ = false;
            fault_ = StoreFault::None;
            problem_.clear();
            backoff_ = std::chrono::milliseconds(0);
        } else {
            if (!failureLogged_) {
                Log::Error("preferences: " + Values(pending_.keys()) + " wait to be saved (" + why +
                           "); they are kept and tried again");
                failureLogged_ = true;
            }
            fault_ = fault;
            problem_ = why;
            // A lock passes by itself, and each try already waited for it; a disk that
            // refuses is asked again later.
            backoff_ = fault == StoreFault::Busy
                           ? std::chrono::milliseconds(0)
                           : std::min(kLongestRetry, std::max(kFirstRetry, backoff_ * 2));
            // Refusals in a row wait 250, 500, 1000, 2000 and then 4000 ms each time. A busy lock
            // puts the wait back to 0, so the next refusal starts at 250 again.
            retryAt_ = Clock::now() + backoff_;
        }
    }
    if (checkpointWanted_) {
        // Cleared before the mutex is released: a request that arrives during the work raises it
        // again and gets a pass of its own. A checkpoint that fails is not repeated until someone
        // asks again.
        checkpointWanted_ = false;
        lock.unlock();
        int copied = 0;
        if (OpenConnection() &&
            sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, &copied) ==
                SQLITE_OK &&
            copied > 0) {
            filesWritten_ = true;
        }
        lock.lock();
    }
    if (backupWanted_) {
        backupWanted_ = false;
        // Read before the mutex is released, so a request made during the copy is not counted as
        // answered by it.
        const std::uint64_t asked = backupsAsked_;
        lock.unlock();
        // Unchanged since the last copy: the copy there is as good as a new one.
        const bool needed = changed_.exchange(false) || !Examine(backup_).regular();
        std::string why;
        const bool ok = !needed || (OpenConnection() && WriteBackup(db_, backup_, why));
        if (needed && ok) {
            filesWritten_ = true;
        }
        if (!ok) {
            // The exchange above cleared the mark; without setting it again the next request could
            // take the old copy for a current one.
            changed_ = true;
            if (why.empty()) {
                why = "cannot open the store";
            }
        }
        lock.lock();
        // The same reason is logged once, not at every attempt; a success clears it.
        if (!ok && why != backupProblem_) {
            Log::Warning("preferences: backup failed (" + why + ")");
        }
        backupProblem_ = ok ? std::string() : why;
        lastBackupOk_ = ok;
        backupsDone_ = std::max(backupsDone_, asked);
    }
    working_ = false;
    settled_.notify_all();
}

bool StoreWriter::OpenConnection() {
    if (db_) {
        return true;
    }
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails, and it must be closed.
        // The null pointer makes the next call try afresh.
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    sqlite3_busy_timeout(db_, where_ == DiskWork::OwnThread ? kThreadBusyTimeoutMs : 0);
    // synchronous is a setting of the connection, not of the file.
    if (!Exec(db_, "PRAGMA synchronous=NORMAL") ||
        sqlite3_prepare_v2(db_, kUpsertSql, -1, &set_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, kDeleteSql, -1, &del_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(set_);
        sqlite3_finalize(del_);
        set_ = del_ = nullptr;
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    return true;
}

int StoreWriter::Commit(const PendingWrites::Batch& batch, std::string& why) {
    if (!OpenConnection()) {
        why = "cannot open the store";
        return SQLITE_CANTOPEN;
    }
    // IMMEDIATE takes the write lock up front, so another writer's lock shows here, before any row
    // of the batch has run.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        rc = RunBatch(db_, set_, del_, batch);
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        // The message of the failure, before a rollback replaces it.
        why = sqlite3_errmsg(db_);
        // Autocommit is off only inside a transaction. When BEGIN failed, or SQLite already rolled
        // back by itself, there is nothing left to undo.
        if (!sqlite3_get_autocommit(db_)) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    return rc;
}

}  // namespace engine

#include "engine/platform/pref_store.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/folder_entries.h"
#include "engine/platform/store_check.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// The log is checkpointed into the store once it holds this many pages, by the disk writer.
constexpr int kCheckpointFrames = 1000;
// A read waits this many times 2 ms for a lock another program holds. A write waits only
// for the moment the store's own disk writer may hold the lock while it reads (a few
// microseconds); a lock held longer is another program's, and the write is kept instead.
constexpr int kReadBusyAttempts = 50;
constexpr int kWriteBusyAttempts = 10;
constexpr useconds_t kWriteBusyMicros = 50;
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// Moves the store and its log files aside together (the log alone when the store is gone), so
// SQLite never pairs a restored store with the damaged one's log. Nothing when no free name can
// be had or a file cannot be moved.
std::optional<fs::path> MoveAside(const fs::path& file) {
    const std::optional<fs::path> aside = FreeName(file, "corrupt");
    if (!aside) {
        return std::nullopt;
    }
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        if (!Examine(WithSuffix(file, suffix)).missing()) {
            fs::rename(WithSuffix(file, suffix), WithSuffix(*aside, suffix), ec);
            if (ec) {
                return std::nullopt;
            }
        }
    }
    return aside;
}

bool BackupIsSound(const fs::path& backup) {
    if (!Examine(backup).regular()) {
        return false;
    }
    CheckedStore c = OpenChecked(backup, false);
    sqlite3_close(c.db);
    return c.problem.empty();
}

// A new, marked store built under a temporary name and moved into place whole, so a crash half
// way never leaves an empty file that would later read as damage.
std::string CreateFresh(const fs::path& file) {
    const fs::path temp = WithSuffix(file, ".new");
    std::error_code ec;
    fs::remove(temp, ec);
    if (!CreatePrivate(temp)) {
        return "cannot create " + temp.string();
    }
    sqlite3* db = nullptr;
    std::string problem;
    if (sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        !Exec(db, kPrefsSchema) || !Exec(db, MarkStatement().c_str())) {
        problem = db ? sqlite3_errmsg(db) : "cannot create";
    }
    sqlite3_close(db);
    if (problem.empty()) {
        FsyncPath(temp);
        fs::rename(temp, file, ec);
        if (ec) {
            problem = ec.message();
        }
        FsyncPath(file.parent_path());
    }
    if (!problem.empty()) {
        fs::remove(temp, ec);
    }
    return problem;
}

// How a store that cannot be played on may still be read.
enum class Readable { No, Directly, EvenViaCopy };

// What can be read without writing to the folder: the store's values, else its backup's.
std::map<std::string, long long> WhatCanBeRead(const fs::path& file, const fs::path& backup,
                                               Readable readable) {
    std::map<std::string, long long> values;
    std::string why;
    if (readable != Readable::No &&
        ReadEverything(file, readable == Readable::EvenViaCopy, values, why)) {
        return values;
    }
    if (Examine(backup).regular() && ReadEverything(backup, true, values, why)) {
        Log::Warning("preferences: playing on with the values of the backup " + backup.string());
    }
    return values;
}

}  // namespace

PrefStore::PrefStore(sqlite3* db, fs::path file, fs::path folder)
    : db_(db), file_(std::move(file)), folder_(std::move(folder)) {}

PrefStore::~PrefStore() {
    // The writer lands what it keeps first: its connection and ours close after it.
    writer_.reset();
    sqlite3_finalize(get_);
    sqlite3_finalize(set_);
    sqlite3_finalize(del_);
    sqlite3_close(db_);
}

bool PrefStore::Prepare() {
    return sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &get_, nullptr) ==
               SQLITE_OK &&
           sqlite3_prepare_v2(db_, kUpsertSql, -1, &set_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, kDeleteSql, -1, &del_, nullptr) == SQLITE_OK;
}

int PrefStore::BusyHandler(void* store, int attempts) {
    if (static_cast<PrefStore*>(store)->writing_) {
        if (attempts >= kWriteBusyAttempts) {
            return 0;
        }
        ::usleep(kWriteBusyMicros);
        return 1;
    }
    if (attempts >= kReadBusyAttempts) {
        return 0;
    }
    ::usleep(2000);
    return 1;
}

int PrefStore::WalHook(void* store, sqlite3*, const char*, int frames) {
    auto* self = static_cast<PrefStore*>(store);
    if (frames >= kCheckpointFrames && self->writer_) {
        self->writer_->Checkpoint();
    }
    return SQLITE_OK;
}

std::unique_ptr<PrefStore> PrefStore::Open(const fs::path& dir, DiskWork where) {
    if (std::string why; !MakeDataFolder(dir, why)) {
        Log::Error("preferences: " + why);
        return nullptr;
    }
    const fs::path file = dir / kFileName;
    const fs::path backup = dir / kBackupName;
    // Plays on in memory with what can be read, leaving every file as it is.
    auto session = [&](const std::string& problem, Readable readable) {
        Log::Error("preferences: progress cannot be saved: " + problem +
                   "; every file is left as it is");
        return InMemoryWith(WhatCanBeRead(file, backup, readable), dir, problem);
    };
    for (const char* companion : kCompanions) {
        const fs::path path = WithSuffix(file, companion);
        if (const FolderEntry e = Examine(path); !e.missing() && !e.regular()) {
            return session(path.string() + " " + e.why, Readable::No);
        }
    }
    const FolderEntry backupEntry = Examine(backup);
    const bool keepsBackups = backupEntry.missing() || backupEntry.regular();
    if (!keepsBackups) {
        Log::Error("preferences: the backup " + backup.string() + " " + backupEntry.why +
                   "; it is left alone and no backup is kept");
    }
    const FolderEntry entry = Examine(file);
    CheckedStore opened;
    bool restore = false;
    switch (entry.kind) {
        case FolderEntry::Kind::Other:
        case FolderEntry::Kind::Unreachable:
            return session(file.string() + " " + entry.why, Readable::No);
        case FolderEntry::Kind::Missing:
            // A missing store beside a backup was lost, not never made: play on from the backup.
            restore = BackupIsSound(backup);
            if (restore) {
                Log::Warning("preferences: " + file.string() + " is missing");
                if (!Examine(WithSuffix(file, "-wal")).missing() && !MoveAside(file)) {
                    return session("the log of a missing store cannot be moved aside",
                                   Readable::No);
                }
            }
            break;
        case FolderEntry::Kind::Regular:
            opened = OpenChecked(file, true);
            if (opened.fault == StoreFault::Busy) {
                // Busy is not damage: another process has the file.
                return session(
                    file.string() + " is in use by another program (" + opened.problem + ")",
                    Readable::Directly);
            }
            if (opened.fault == StoreFault::Environment) {
                return session(file.string() + " cannot be written (" + opened.problem + ")",
                               Readable::EvenViaCopy);
            }
            if (opened.fault == StoreFault::Damage) {
                const std::optional<fs::path> aside = MoveAside(file);
                if (!aside) {
                    return session(file.string() + " is damaged (" + opened.problem +
                                       ") and cannot be moved aside",
                                   Readable::No);
                }
                Log::Warning("preferences: " + file.string() + " is damaged (" + opened.problem +
                             "); kept aside as " + aside->string());
                restore = BackupIsSound(backup);
                if (!restore && !backupEntry.missing()) {
                    Log::Warning("preferences: backup " + backup.string() + " is damaged too");
                }
            }
            break;
    }
    std::error_code ec;
    if (restore) {
        fs::copy_file(backup, file, fs::copy_options::overwrite_existing, ec);
        ::chmod(file.c_str(), 0600);
        opened = ec ? CheckedStore{nullptr, StoreFault::Environment, ec.message()}
                    : OpenChecked(file, true);
        if (opened.problem.empty()) {
            Log::Warning("preferences: restored from backup " + backup.string());
        } else {
            fs::remove(file, ec);
            if (opened.fault != StoreFault::Damage) {
                return session("the backup cannot be restored (" + opened.problem + ")",
                               Readable::No);
            }
        }
    }
    if (!opened.db) {
        if (const std::string problem = CreateFresh(file); !problem.empty()) {
            return session("cannot create " + file.string() + " (" + problem + ")", Readable::No);
        }
        opened = OpenChecked(file, true);
        if (!opened.db) {
            return session("cannot open " + file.string() + " (" + opened.problem + ")",
                           Readable::No);
        }
        if (!entry.missing() || restore) {
            Log::Warning("preferences: started a fresh store at " + file.string());
        }
    }
    ::chmod(file.c_str(), 0600);
    auto store = std::unique_ptr<PrefStore>(new PrefStore(opened.db, file, dir));
    if (!store->Prepare()) {
        Log::Error("preferences: cannot prepare statements on " + file.string());
        return nullptr;
    }
    sqlite3_busy_handler(store->db_, &PrefStore::BusyHandler, store.get());
    // Replaces SQLite's own checkpoint on commit, which would sync on the caller's path.
    sqlite3_wal_hook(store->db_, &PrefStore::WalHook, store.get());
    store->writer_ = std::make_unique<StoreWriter>(file, backup, where);
    store->keepsBackups_ = keepsBackups;
    // A store that just opened cleanly is a known good point to keep.
    store->BackupSoon();
    return store;
}

std::unique_ptr<PrefStore> PrefStore::OpenInMemory() {
    return InMemoryWith({}, {}, {});
}

std::unique_ptr<PrefStore> PrefStore::InMemoryWith(const std::map<std::string, long long>& values,
                                                   fs::path folder, std::string problem) {
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK || !Exec(db, kPrefsSchema)) {
        sqlite3_close(db);
        return nullptr;
    }
    auto store = std::unique_ptr<PrefStore>(new PrefStore(db, {}, std::move(folder)));
    if (!store->Prepare()) {
        return nullptr;
    }
    for (const auto& [key, value] : values) {
        sqlite3_reset(store->set_);
        sqlite3_bind_text(store->set_, 1, key.data(), static_cast<int>(key.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_int64(store->set_, 2, value);
        sqlite3_step(store->set_);
    }
    sqlite3_reset(store->set_);
    store->problem_ = std::move(problem);
    return store;
}

int PrefStore::Clamped(std::string_view key, long long stored) const {
    if (stored >= INT_MIN && stored <= INT_MAX) {
        return static_cast<int>(stored);
    }
    const int clamped = stored < 0 ? INT_MIN : INT_MAX;
    if (clampedKeys_.insert(std::string(key)).second) {
        Log::Warning("preferences: \"" + std::string(key) + "\" holds " + std::to_string(stored) +
                     ", beyond the range of a stored integer; it reads as " +
                     std::to_string(clamped));
    }
    return clamped;
}

int PrefStore::GetInt(std::string_view key, int defaultValue) const {
    if (writer_) {
        if (const auto kept = writer_->Find(key)) {
            return kept->value_or(defaultValue);
        }
    }
    sqlite3_reset(get_);
    sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int value = defaultValue;
    if (sqlite3_step(get_) == SQLITE_ROW) {
        value = Clamped(key, sqlite3_column_int64(get_, 0));
    }
    sqlite3_reset(get_);
    return value;
}

bool PrefStore::HasKey(std::string_view key) const {
    if (writer_) {
        if (const auto kept = writer_->Find(key)) {
            return kept->has_value();
        }
    }
    sqlite3_reset(get_);
    sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const bool found = sqlite3_step(get_) == SQLITE_ROW;
    sqlite3_reset(get_);
    return found;
}

int PrefStore::WriteNow(const PendingWrites::Batch& batch) {
    writing_ = true;
    const bool several = batch.size() > 1;
    // IMMEDIATE takes the write lock up front, so a busy store fails here and not half way.
    int rc = several ? sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) : SQLITE_OK;
    if (rc == SQLITE_OK) {
        rc = RunBatch(db_, set_, del_, batch);
    }
    if (several && rc == SQLITE_OK) {
        rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_)) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    writing_ = false;
    return rc;
}

bool PrefStore::Write(const PendingWrites::Batch& batch) {
    if (!writer_) {
        const int rc = WriteNow(batch);
        if (rc != SQLITE_OK) {
            Log::Error("preferences: a write of " + std::to_string(batch.size()) +
                       " values failed: " + sqlite3_errstr(rc));
        }
        return rc == SQLITE_OK && problem_.empty();
    }
    // Behind writes that wait, a write waits too: they land in the order they were made.
    if (!writer_->idle()) {
        writer_->Keep(batch, StoreFault::None, {});
        return false;
    }
    const int rc = WriteNow(batch);
    if (rc != SQLITE_OK) {
        writer_->Keep(batch, FaultOf(rc), sqlite3_errstr(rc));
        return false;
    }
    // After the commit, so a backup that starts before this point copies the write or copies
    // again next time.
    writer_->NoteChange();
    return true;
}

bool PrefStore::SetInt(std::string_view key, int value) {
    return Write({{std::string(key), value}});
}

bool PrefStore::SetInts(const std::vector<std::pair<std::string, int>>& values) {
    PendingWrites::Batch batch;
    for (const auto& [key, value] : values) {
        batch.insert_or_assign(key, value);
    }
    return Write(batch);
}

bool PrefStore::DeleteKey(std::string_view key) {
    return Write({{std::string(key), std::nullopt}});
}

std::map<std::string, int> PrefStore::All() const {
    std::map<std::string, int> all;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            const std::string key = text ? text : "";
            all[key] = Clamped(key, sqlite3_column_int64(stmt, 1));
        }
    }
    sqlite3_finalize(stmt);
    if (writer_) {
        writer_->ApplyTo(all);
    }
    return all;
}

bool PrefStore::Backup() {
    return writer_ && keepsBackups_ && writer_->BackupAndWait();
}

void PrefStore::BackupSoon() {
    if (writer_ && keepsBackups_) {
        writer_->Backup();
    }
}

bool PrefStore::Settle(std::chrono::milliseconds limit) {
    return !writer_ || writer_->Settle(limit);
}

void PrefStore::RunDiskWork() {
    if (writer_) {
        writer_->RunDue();
    }
}

std::string PrefStore::savingProblem() const {
    if (!problem_.empty() || !writer_) {
        return problem_;
    }
    return writer_->refusal();
}

std::size_t PrefStore::waitingWrites() const {
    return writer_ ? writer_->waiting() : 0;
}

}  // namespace engine

#include "engine/platform/pref_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";

// Makes sure the file exists and only its owner can read it before SQLite touches it; SQLite
// gives its journal the same permissions.
void CreatePrivate(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::fchmod(fd, 0600);
        ::close(fd);
    }
}

void FsyncPath(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Opens `file` and proves it is a sound preference store. Returns the reason when it is not.
std::optional<std::string> OpenChecked(const fs::path& file, int flags, sqlite3** out) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        std::string reason = db ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        return reason;
    }
    sqlite3_busy_timeout(db, 2000);
    std::string verdict;
    auto collect = [](void* v, int, char** cols, char**) {
        *static_cast<std::string*>(v) = cols[0] ? cols[0] : "";
        return 0;
    };
    char* err = nullptr;
    if (sqlite3_exec(db, "PRAGMA quick_check", collect, &verdict, &err) != SQLITE_OK ||
        verdict != "ok") {
        std::string reason = err ? err : (verdict.empty() ? "integrity check failed" : verdict);
        sqlite3_free(err);
        sqlite3_close(db);
        return reason;
    }
    if ((flags & SQLITE_OPEN_READWRITE) &&
        (!Exec(db, "PRAGMA journal_mode=DELETE") || !Exec(db, "PRAGMA synchronous=FULL") ||
         !Exec(db, kSchema))) {
        std::string reason = sqlite3_errmsg(db);
        sqlite3_close(db);
        return reason;
    }
    if (sqlite3_exec(db, "SELECT count(*) FROM prefs", nullptr, nullptr, &err) != SQLITE_OK) {
        std::string reason = err ? err : "prefs table unreadable";
        sqlite3_free(err);
        sqlite3_close(db);
        return reason;
    }
    *out = db;
    return std::nullopt;
}

std::string Timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

fs::path MoveAside(const fs::path& file) {
    fs::path aside = file;
    aside += ".corrupt-" + Timestamp();
    for (int n = 1; fs::exists(aside); ++n) {
        aside = file;
        aside += ".corrupt-" + Timestamp() + "-" + std::to_string(n);
    }
    std::error_code ec;
    fs::rename(file, aside, ec);
    fs::path journal = file;
    journal += "-journal";
    if (fs::exists(journal)) {
        fs::path journalAside = aside;
        journalAside += "-journal";
        fs::rename(journal, journalAside, ec);
    }
    return aside;
}

bool BackupIsSound(const fs::path& backup) {
    if (!fs::exists(backup)) {
        return false;
    }
    sqlite3* db = nullptr;
    if (OpenChecked(backup, SQLITE_OPEN_READONLY, &db)) {
        return false;
    }
    sqlite3_close(db);
    return true;
}

}  // namespace

PrefStore::PrefStore(sqlite3* db, fs::path file) : db_(db), file_(std::move(file)) {}

PrefStore::~PrefStore() {
    sqlite3_finalize(get_);
    sqlite3_finalize(set_);
    sqlite3_finalize(del_);
    sqlite3_close(db_);
}

bool PrefStore::Prepare() {
    return sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &get_, nullptr) ==
               SQLITE_OK &&
           sqlite3_prepare_v2(db_,
                              "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                              "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                              -1, &set_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &del_, nullptr) ==
               SQLITE_OK;
}

std::unique_ptr<PrefStore> PrefStore::Open(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    ::chmod(dir.c_str(), 0700);
    const fs::path file = dir / kFileName;
    const fs::path backup = dir / kBackupName;
    const bool existed = fs::exists(file);
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;

    sqlite3* db = nullptr;
    if (!existed) {
        CreatePrivate(file);
    }
    std::optional<std::string> problem = OpenChecked(file, flags, &db);
    if (problem) {
        const fs::path aside = MoveAside(file);
        Log::Warning("preferences: " + file.string() + " is damaged (" + *problem +
                     "); kept aside as " + aside.string());
        bool restored = false;
        if (BackupIsSound(backup)) {
            fs::copy_file(backup, file, fs::copy_options::overwrite_existing, ec);
            ::chmod(file.c_str(), 0600);
            restored = !ec && !OpenChecked(file, flags, &db);
            if (restored) {
                Log::Warning("preferences: restored from backup " + backup.string());
            }
        } else if (fs::exists(backup)) {
            Log::Warning("preferences: backup " + backup.string() + " is damaged too");
        }
        if (!restored) {
            fs::remove(file, ec);
            CreatePrivate(file);
            if (auto again = OpenChecked(file, flags, &db)) {
                Log::Error("preferences: cannot create " + file.string() + " (" + *again + ")");
                return nullptr;
            }
            Log::Warning("preferences: started a fresh store at " + file.string());
        }
    }
    ::chmod(file.c_str(), 0600);
    auto store = std::unique_ptr<PrefStore>(new PrefStore(db, file));
    if (!store->Prepare()) {
        Log::Error("preferences: cannot prepare statements on " + file.string());
        return nullptr;
    }
    // A store that just opened cleanly is a known good point to keep.
    store->Backup();
    return store;
}

std::unique_ptr<PrefStore> PrefStore::OpenInMemory() {
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK || !Exec(db, kSchema)) {
        sqlite3_close(db);
        return nullptr;
    }
    auto store = std::unique_ptr<PrefStore>(new PrefStore(db, {}));
    return store->Prepare() ? std::move(store) : nullptr;
}

int PrefStore::GetInt(std::string_view key, int defaultValue) const {
    sqlite3_reset(get_);
    sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int value = defaultValue;
    if (sqlite3_step(get_) == SQLITE_ROW) {
        value = static_cast<int>(sqlite3_column_int64(get_, 0));
    }
    sqlite3_reset(get_);
    return value;
}

bool PrefStore::HasKey(std::string_view key) const {
    sqlite3_reset(get_);
    sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const bool found = sqlite3_step(get_) == SQLITE_ROW;
    sqlite3_reset(get_);
    return found;
}

bool PrefStore::SetInt(std::string_view key, int value) {
    sqlite3_reset(set_);
    sqlite3_bind_text(set_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(set_, 2, value);
    const int rc = sqlite3_step(set_);
    sqlite3_reset(set_);
    changedSinceBackup_ = true;
    if (rc != SQLITE_DONE) {
        Log::Error("preferences: write of \"" + std::string(key) +
                   "\" failed: " + sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

bool PrefStore::DeleteKey(std::string_view key) {
    sqlite3_reset(del_);
    sqlite3_bind_text(del_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(del_);
    sqlite3_reset(del_);
    changedSinceBackup_ = true;
    return rc == SQLITE_DONE;
}

std::map<std::string, int> PrefStore::All() const {
    std::map<std::string, int> all;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            all[key ? key : ""] = static_cast<int>(sqlite3_column_int64(stmt, 1));
        }
    }
    sqlite3_finalize(stmt);
    return all;
}

bool PrefStore::Backup() {
    if (inMemory()) {
        return false;
    }
    const fs::path backup = file_.parent_path() / kBackupName;
    if (!changedSinceBackup_ && fs::exists(backup)) {
        return true;
    }
    fs::path temp = backup;
    temp += ".tmp";
    std::error_code ec;
    fs::remove(temp, ec);
    CreatePrivate(temp);
    sqlite3* out = nullptr;
    if (sqlite3_open(temp.c_str(), &out) != SQLITE_OK) {
        sqlite3_close(out);
        return false;
    }
    sqlite3_backup* job = sqlite3_backup_init(out, "main", db_, "main");
    bool ok = job && sqlite3_backup_step(job, -1) == SQLITE_DONE;
    if (job) {
        ok = sqlite3_backup_finish(job) == SQLITE_OK && ok;
    }
    sqlite3_close(out);
    if (!ok) {
        fs::remove(temp, ec);
        Log::Warning("preferences: backup failed");
        return false;
    }
    // Replace the old backup only with a complete new one.
    FsyncPath(temp);
    fs::rename(temp, backup, ec);
    FsyncPath(backup.parent_path());
    changedSinceBackup_ = static_cast<bool>(ec);
    return !ec;
}

}  // namespace engine

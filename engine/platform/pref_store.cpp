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
// Our mark in the file header ("KNOT"): a SQLite file without it is some other program's.
constexpr int kApplicationId = 0x4B4E4F54;
// How long one statement waits for another process's lock before it counts as busy, and how
// many times a busy write is tried again before it is given up.
constexpr int kBusyTimeoutMs = 1000;
constexpr int kBusyAttempts = 2;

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

bool IsBusy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

fs::path WithSuffix(const fs::path& file, const char* suffix) {
    fs::path p = file;
    p += suffix;
    return p;
}

// The first column of the first row, or empty.
std::string QueryText(sqlite3* db, const char* sql, int* rc) {
    sqlite3_stmt* stmt = nullptr;
    std::string text;
    *rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (*rc == SQLITE_OK) {
        *rc = sqlite3_step(stmt);
        if (*rc == SQLITE_ROW) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            text = t ? t : "";
            *rc = SQLITE_OK;
        } else if (*rc == SQLITE_DONE) {
            *rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    return text;
}

struct Checked {
    sqlite3* db = nullptr;
    bool busy = false;    // another process holds the file; it may be perfectly sound
    std::string problem;  // empty: a sound store of ours
};

// Opens `file` and proves it is a sound preference store of ours: intact, with our table and our
// mark. A store written before the mark existed (our table alone, no mark) is ours too and gets
// the mark now.
Checked OpenChecked(const fs::path& file, bool writable) {
    Checked c;
    const int flags = writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    auto fail = [&c](int rc, std::string reason) {
        c.busy = IsBusy(rc);
        c.problem = std::move(reason);
        sqlite3_close(c.db);
        c.db = nullptr;
        return std::move(c);
    };
    int rc = sqlite3_open_v2(file.c_str(), &c.db, flags, nullptr);
    if (rc != SQLITE_OK) {
        return fail(rc, c.db ? sqlite3_errmsg(c.db) : "cannot open");
    }
    sqlite3_busy_timeout(c.db, kBusyTimeoutMs);
    // The full check: quick_check does not compare indexes with their table, and a key index
    // that points at the wrong row turns a write of one key into a write of another.
    const std::string verdict = QueryText(c.db, "PRAGMA integrity_check", &rc);
    if (rc != SQLITE_OK) {
        return fail(rc, sqlite3_errmsg(c.db));
    }
    if (verdict != "ok") {
        return fail(rc, verdict.empty() ? "integrity check failed" : verdict);
    }
    const std::string tables = QueryText(
        c.db,
        "SELECT group_concat(name) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
        "'sqlite_%'",
        &rc);
    const std::string columns =
        rc == SQLITE_OK
            ? QueryText(c.db, "SELECT group_concat(name) FROM pragma_table_info('prefs')", &rc)
            : std::string();
    const std::string mark =
        rc == SQLITE_OK ? QueryText(c.db, "PRAGMA application_id", &rc) : std::string();
    if (rc != SQLITE_OK) {
        return fail(rc, sqlite3_errmsg(c.db));
    }
    if (columns != "key,value") {
        return fail(rc, tables.empty() ? "holds no preference table"
                                       : "holds no preference table "
                                         "(tables: " +
                                             tables + ")");
    }
    const bool marked = mark == std::to_string(kApplicationId);
    if (!marked && (mark != "0" || tables != "prefs")) {
        return fail(rc, "is not a preference store of this game");
    }
    if (writable) {
        // WAL with synchronous=NORMAL: a commit is one append to the log, no sync, and still
        // survives the process being killed; the log is synced at checkpoints, off the tap path.
        const std::string mode = QueryText(c.db, "PRAGMA journal_mode=WAL", &rc);
        if (rc != SQLITE_OK || mode != "wal" || !Exec(c.db, "PRAGMA synchronous=NORMAL")) {
            return fail(rc != SQLITE_OK ? rc : sqlite3_errcode(c.db), sqlite3_errmsg(c.db));
        }
        if (!marked) {
            const std::string stamp = "PRAGMA application_id=" + std::to_string(kApplicationId);
            if (!Exec(c.db, stamp.c_str())) {
                return fail(sqlite3_errcode(c.db), sqlite3_errmsg(c.db));
            }
        }
    }
    return c;
}

std::string Timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// A name beside `file` that nothing uses yet: FILE.TAG-TIME, FILE.TAG-TIME-2, ...
fs::path FreeName(const fs::path& file, const std::string& tag) {
    const std::string stamp = "." + tag + "-" + Timestamp();
    fs::path name = WithSuffix(file, stamp.c_str());
    std::error_code ec;
    for (int n = 2; fs::symlink_status(name, ec).type() != fs::file_type::not_found; ++n) {
        name = WithSuffix(file, (stamp + "-" + std::to_string(n)).c_str());
    }
    return name;
}

// Moves the store and its log files aside together, so SQLite never pairs a restored store with
// the damaged one's log.
fs::path MoveAside(const fs::path& file) {
    const fs::path aside = FreeName(file, "corrupt");
    std::error_code ec;
    fs::rename(file, aside, ec);
    for (const char* companion : {"-journal", "-wal", "-shm"}) {
        std::error_code missing;
        if (fs::symlink_status(WithSuffix(file, companion), missing).type() !=
            fs::file_type::not_found) {
            fs::rename(WithSuffix(file, companion), WithSuffix(aside, companion), ec);
        }
    }
    return aside;
}

bool BackupIsSound(const fs::path& backup) {
    std::error_code ec;
    if (!fs::is_regular_file(backup, ec)) {
        return false;
    }
    Checked c = OpenChecked(backup, false);
    sqlite3_close(c.db);
    return c.problem.empty();
}

long long RowCount(sqlite3* db) {
    int rc = SQLITE_OK;
    const std::string count = QueryText(db, "SELECT count(*) FROM prefs", &rc);
    return rc == SQLITE_OK && !count.empty() ? std::stoll(count) : -1;
}

long long RowCountOf(const fs::path& file) {
    Checked c = OpenChecked(file, false);
    const long long count = c.db ? RowCount(c.db) : -1;
    sqlite3_close(c.db);
    return count;
}

// A new, marked store built under a temporary name and moved into place whole, so a crash half
// way never leaves an empty file that would later read as damage.
std::string CreateFresh(const fs::path& file) {
    const fs::path temp = WithSuffix(file, ".new");
    std::error_code ec;
    fs::remove(temp, ec);
    CreatePrivate(temp);
    sqlite3* db = nullptr;
    std::string problem;
    const std::string stamp = "PRAGMA application_id=" + std::to_string(kApplicationId);
    if (sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        !Exec(db, kSchema) || !Exec(db, stamp.c_str())) {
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

// The folder the store lives in. Only a folder made here is made private: an existing one
// (a shared folder with mode 1777, the user's own) keeps its mode.
bool PrepareFolder(const fs::path& dir) {
    if (dir.empty()) {
        Log::Error("preferences: no data folder");
        return false;
    }
    std::error_code ec;
    const fs::file_status st = fs::status(dir, ec);
    if (st.type() == fs::file_type::directory) {
        return true;
    }
    if (st.type() != fs::file_type::not_found) {
        Log::Error("preferences: " + dir.string() +
                   (ec ? " cannot be reached (" + ec.message() + ")" : " is not a folder"));
        return false;
    }
    const bool made = fs::create_directories(dir, ec);
    if (ec) {
        Log::Error("preferences: cannot create the folder " + dir.string() + " (" + ec.message() +
                   ")");
        return false;
    }
    if (made) {
        ::chmod(dir.c_str(), 0700);
    }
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
    if (!PrepareFolder(dir)) {
        return nullptr;
    }
    const fs::path file = dir / kFileName;
    const fs::path backup = dir / kBackupName;
    std::error_code ec;
    const fs::file_type type = fs::symlink_status(file, ec).type();

    Checked opened;
    bool restore = false;
    if (type == fs::file_type::not_found) {
        // A missing store beside a backup was lost, not never made: play on from the backup.
        restore = BackupIsSound(backup);
        if (restore) {
            Log::Warning("preferences: " + file.string() + " is missing");
            const fs::path orphan = WithSuffix(file, "-wal");
            if (fs::symlink_status(orphan, ec).type() != fs::file_type::not_found) {
                MoveAside(file);
            }
        }
    } else {
        opened = OpenChecked(file, true);
        if (opened.busy) {
            // Busy is not damage: another process has the file. Leave it alone entirely.
            Log::Error("preferences: " + file.string() + " is in use by another program (" +
                       opened.problem + "); playing on without saving");
            return nullptr;
        }
        if (!opened.problem.empty()) {
            const fs::path aside = MoveAside(file);
            Log::Warning("preferences: " + file.string() + " is damaged (" + opened.problem +
                         "); kept aside as " + aside.string());
            restore = BackupIsSound(backup);
            if (!restore && fs::exists(backup, ec)) {
                Log::Warning("preferences: backup " + backup.string() + " is damaged too");
            }
        }
    }
    if (restore) {
        fs::copy_file(backup, file, fs::copy_options::overwrite_existing, ec);
        ::chmod(file.c_str(), 0600);
        opened = ec ? Checked{nullptr, false, ec.message()} : OpenChecked(file, true);
        if (opened.problem.empty()) {
            Log::Warning("preferences: restored from backup " + backup.string());
        } else {
            fs::remove(file, ec);
        }
    }
    if (!opened.db) {
        if (const std::string problem = CreateFresh(file); !problem.empty()) {
            Log::Error("preferences: cannot create " + file.string() + " (" + problem + ")");
            return nullptr;
        }
        opened = OpenChecked(file, true);
        if (!opened.db) {
            Log::Error("preferences: cannot open " + file.string() + " (" + opened.problem + ")");
            return nullptr;
        }
        if (type != fs::file_type::not_found || restore) {
            Log::Warning("preferences: started a fresh store at " + file.string());
        }
    }
    ::chmod(file.c_str(), 0600);
    auto store = std::unique_ptr<PrefStore>(new PrefStore(opened.db, file));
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

int PrefStore::StepWrite(sqlite3_stmt* stmt) {
    // Each step already waits out the busy timeout; another process may still hold the file
    // longer (a backup tool, a second copy of the game), so try a few times before giving up.
    int rc = SQLITE_BUSY;
    for (int attempt = 0; attempt < kBusyAttempts && IsBusy(rc); ++attempt) {
        rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    return rc;
}

bool PrefStore::SetInt(std::string_view key, int value) {
    sqlite3_reset(set_);
    sqlite3_bind_text(set_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(set_, 2, value);
    const int rc = StepWrite(set_);
    changedSinceBackup_ = true;
    if (rc != SQLITE_DONE) {
        Log::Error("preferences: write of \"" + std::string(key) +
                   "\" failed: " + sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

bool PrefStore::SetInts(const std::vector<std::pair<std::string, int>>& values) {
    bool begun = false;
    for (int attempt = 0; attempt < kBusyAttempts && !begun; ++attempt) {
        // IMMEDIATE takes the write lock up front, so a busy store fails here and not half way.
        begun = Exec(db_, "BEGIN IMMEDIATE");
    }
    if (!begun) {
        Log::Error(std::string("preferences: a write of ") + std::to_string(values.size()) +
                   " values failed: " + sqlite3_errmsg(db_));
        return false;
    }
    bool ok = true;
    for (const auto& [key, value] : values) {
        ok = SetInt(key, value) && ok;
    }
    if (ok && Exec(db_, "COMMIT")) {
        return true;
    }
    Log::Error(std::string("preferences: a write of ") + std::to_string(values.size()) +
               " values was undone: " + sqlite3_errmsg(db_));
    Exec(db_, "ROLLBACK");
    return false;
}

bool PrefStore::DeleteKey(std::string_view key) {
    sqlite3_reset(del_);
    sqlite3_bind_text(del_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = StepWrite(del_);
    changedSinceBackup_ = true;
    if (rc != SQLITE_DONE) {
        Log::Error("preferences: delete of \"" + std::string(key) +
                   "\" failed: " + sqlite3_errmsg(db_));
        return false;
    }
    return true;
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
    std::error_code ec;
    if (!changedSinceBackup_ && fs::exists(backup, ec)) {
        return true;
    }
    fs::path temp = backup;
    temp += ".tmp";
    fs::remove(temp, ec);
    CreatePrivate(temp);
    sqlite3* out = nullptr;
    if (sqlite3_open_v2(temp.c_str(), &out, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(out);
        return false;
    }
    sqlite3_backup* job = sqlite3_backup_init(out, "main", db_, "main");
    bool ok = job && sqlite3_backup_step(job, -1) == SQLITE_DONE;
    if (job) {
        ok = sqlite3_backup_finish(job) == SQLITE_OK && ok;
    }
    // The copy takes the store's WAL mark with its pages; a backup is a single file that must
    // open read-only, so it goes back to a rollback journal.
    ok = ok && Exec(out, "PRAGMA journal_mode=DELETE");
    sqlite3_close(out);
    if (!ok) {
        fs::remove(temp, ec);
        Log::Warning("preferences: backup failed");
        return false;
    }
    // A backup that holds more than the store is the better copy (the store was just restored
    // or started afresh): keep it aside rather than overwrite it.
    if (fs::exists(backup, ec) && RowCountOf(backup) > RowCount(db_)) {
        const fs::path kept = FreeName(backup, "kept");
        fs::rename(backup, kept, ec);
        Log::Warning("preferences: the backup holds more than the store; kept it as " +
                     kept.string());
    }
    // Replace the old backup only with a complete new one.
    FsyncPath(temp);
    fs::rename(temp, backup, ec);
    FsyncPath(backup.parent_path());
    changedSinceBackup_ = static_cast<bool>(ec);
    return !ec;
}

}  // namespace engine

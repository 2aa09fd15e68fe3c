#include "engine/platform/store_check.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <system_error>

#include "engine/platform/folder_entries.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Our mark in the file header ("KNOT"): a SQLite file without it is some other program's.
constexpr int kApplicationId = 0x4B4E4F54;
// How long one statement waits for another process's lock before it counts as busy.
constexpr int kBusyTimeoutMs = 1000;

bool ReadRows(sqlite3* db, std::map<std::string, long long>& out) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK) {
        return false;
    }
    std::map<std::string, long long> rows;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        rows[key ? key : ""] = sqlite3_column_int64(stmt, 1);
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        return false;
    }
    out = std::move(rows);
    return true;
}

// Opens `name` (a path or a file: URI) read-only and reads the preference table.
bool ReadFrom(const std::string& name, std::map<std::string, long long>& out, std::string& why) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    bool ok = sqlite3_open_v2(name.c_str(), &db, flags, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        ok = ReadRows(db, out);
    }
    if (!ok) {
        why = db ? sqlite3_errmsg(db) : "cannot open";
    }
    sqlite3_close(db);
    return ok;
}

// The store and its log copied into a private temporary folder, where SQLite may build its index
// file and apply the log: the way to read the newest values out of a folder we may not write.
bool ReadFromCopy(const fs::path& file, std::map<std::string, long long>& out) {
    std::error_code ec;
    const fs::path temp = fs::temp_directory_path(ec);
    if (ec) {
        return false;
    }
    std::string pattern = (temp / "knotted-store-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        return false;
    }
    const fs::path dir = pattern;
    const fs::path copy = dir / "store.db";
    bool ok = fs::copy_file(file, copy, ec);
    fs::path log = file;
    log += "-wal";
    if (ok && Examine(log).regular()) {
        fs::path logCopy = copy;
        logCopy += "-wal";
        ok = fs::copy_file(log, logCopy, ec);
    }
    std::string ignored;
    ok = ok && ReadFrom(copy.string(), out, ignored);
    fs::remove_all(dir, ec);
    return ok;
}

std::string UriOf(const fs::path& file) {
    // Only the characters that mean something in a URI are escaped.
    std::string uri = "file:";
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* kHex = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            uri += kHex[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    return uri;
}

}  // namespace

const char* const kPrefsSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";

const char* const kUpsertSql =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
const char* const kDeleteSql = "DELETE FROM prefs WHERE key = ?1";

int RunBatch(sqlite3* db, sqlite3_stmt* upsert, sqlite3_stmt* remove,
             const PendingWrites::Batch& batch) {
    for (const auto& [key, value] : batch) {
        sqlite3_stmt* stmt = value ? upsert : remove;
        sqlite3_reset(stmt);
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (value) {
            sqlite3_bind_int64(stmt, 2, *value);
        }
        const int rc = sqlite3_step(stmt) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
        sqlite3_reset(stmt);
        if (rc != SQLITE_OK) {
            return rc;
        }
    }
    return SQLITE_OK;
}

std::string MarkStatement() {
    return "PRAGMA application_id=" + std::to_string(kApplicationId);
}

StoreFault FaultOf(int rc) {
    switch (rc & 0xff) {
        case SQLITE_OK:
        case SQLITE_DONE:
        case SQLITE_ROW:
            return StoreFault::None;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return StoreFault::Damage;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return StoreFault::Busy;
        default:
            return StoreFault::Environment;
    }
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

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

CheckedStore OpenChecked(const fs::path& file, bool writable) {
    CheckedStore c;
    const int flags = writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    auto fail = [&c](StoreFault fault, std::string reason) {
        c.fault = fault;
        c.problem = std::move(reason);
        sqlite3_close(c.db);
        c.db = nullptr;
        return std::move(c);
    };
    // A failed call names its own kind; a wrong answer from a sound call is damage.
    auto failed = [&c, &fail](int rc) {
        return fail(FaultOf(rc), c.db ? sqlite3_errmsg(c.db) : "cannot open");
    };
    int rc = sqlite3_open_v2(file.c_str(), &c.db, flags, nullptr);
    if (rc != SQLITE_OK) {
        return failed(rc);
    }
    sqlite3_busy_timeout(c.db, kBusyTimeoutMs);
    // The full check: quick_check does not compare indexes with their table, and a key index
    // that points at the wrong row turns a write of one key into a write of another.
    const std::string verdict = QueryText(c.db, "PRAGMA integrity_check", &rc);
    if (rc != SQLITE_OK) {
        return failed(rc);
    }
    if (verdict != "ok") {
        return fail(StoreFault::Damage, verdict.empty() ? "integrity check failed" : verdict);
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
        return failed(rc);
    }
    if (columns != "key,value") {
        return fail(StoreFault::Damage, tables.empty() ? "holds no preference table"
                                                       : "holds no preference table "
                                                         "(tables: " +
                                                             tables + ")");
    }
    const bool marked = mark == std::to_string(kApplicationId);
    if (!marked && (mark != "0" || tables != "prefs")) {
        return fail(StoreFault::Damage, "is not a preference store of this game");
    }
    if (writable) {
        c.readOnly = sqlite3_db_readonly(c.db, "main") == 1;
        if (c.readOnly) {
            return fail(StoreFault::Environment, "can only be read, not written");
        }
        // WAL with synchronous=NORMAL: a commit is one append to the log, no sync, and still
        // survives the process being killed; the log is synced at checkpoints, off the tap path.
        const std::string mode = QueryText(c.db, "PRAGMA journal_mode=WAL", &rc);
        if (rc != SQLITE_OK) {
            return failed(rc);
        }
        if (mode != "wal" || !Exec(c.db, "PRAGMA synchronous=NORMAL")) {
            return failed(sqlite3_errcode(c.db) == SQLITE_OK ? SQLITE_CANTOPEN
                                                             : sqlite3_errcode(c.db));
        }
        if (!marked && !Exec(c.db, MarkStatement().c_str())) {
            return failed(sqlite3_errcode(c.db));
        }
    }
    return c;
}

long long RowCount(sqlite3* db) {
    int rc = SQLITE_OK;
    const std::string count = QueryText(db, "SELECT count(*) FROM prefs", &rc);
    return rc == SQLITE_OK && !count.empty() ? std::stoll(count) : -1;
}

long long RowCountOf(const fs::path& file) {
    CheckedStore c = OpenChecked(file, false);
    const long long count = c.db ? RowCount(c.db) : -1;
    sqlite3_close(c.db);
    return count;
}

bool ReadEverything(const fs::path& file, bool viaCopy, std::map<std::string, long long>& out,
                    std::string& why) {
    if (ReadFrom(file.string(), out, why)) {
        return true;
    }
    if (!viaCopy) {
        return false;
    }
    if (ReadFromCopy(file, out)) {
        return true;
    }
    // The store alone, its log left unread: what was last checkpointed.
    return ReadFrom(UriOf(file) + "?immutable=1", out, why);
}

}  // namespace engine

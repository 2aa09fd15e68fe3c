#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/platform/pending_writes.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// What stands between the game and a store file. Only damage ever moves a store aside: an
// environment fault (a full disk, an I/O error, a folder or file that cannot be written or read,
// another program's lock) says nothing about the file, which may hold the newest progress.
enum class StoreFault {
    None,
    Damage,       // failed integrity check, foreign or empty file
    Environment,  // the file may be perfectly sound; leave it where it is
    Busy,         // another program holds it
};

// SQLite's result code sorted into those kinds: corruption and "not a database" are damage,
// locks are busy, everything else that fails is the environment.
StoreFault FaultOf(int rc);

struct CheckedStore {
    sqlite3* db = nullptr;
    StoreFault fault = StoreFault::None;
    std::string problem;    // empty: a sound store of ours, open on `db`
    bool readOnly = false;  // sound, but SQLite could only open it for reading
};

// Opens `file` and proves it is a sound preference store of ours: intact, with our table and our
// mark. A store written before the mark existed (our table alone, no mark) is ours too and gets
// the mark now. `writable` also puts it in write-ahead-log mode.
CheckedStore OpenChecked(const std::filesystem::path& file, bool writable);

// The first column of the first row of `sql`, or empty; `rc` is SQLITE_OK when it ran.
std::string QueryText(sqlite3* db, const char* sql, int* rc);
bool Exec(sqlite3* db, const char* sql);

// Rows of the preference table, or -1 when they cannot be counted.
long long RowCount(sqlite3* db);
long long RowCountOf(const std::filesystem::path& file);

// Every value of a store that cannot be opened for play, read without writing to its folder, so
// it works on a full disk or in a folder that is read-only. `viaCopy` also reads a private copy
// of the store and its log (not for a store another program is writing: a copy taken then may
// be half old, half new). False when nothing could be read.
bool ReadEverything(const std::filesystem::path& file, bool viaCopy,
                    std::map<std::string, long long>& out, std::string& why);

// The CREATE statement of the preference table and the stamp of our mark.
extern const char* const kPrefsSchema;
std::string MarkStatement();

// The statements a write runs: a key set (?1 key, ?2 value) and a key deleted (?1 key).
extern const char* const kUpsertSql;
extern const char* const kDeleteSql;
// Runs every write of `batch` through those statements, prepared on `db`, in the transaction
// the caller holds; SQLITE_OK, or the code of the first that failed.
int RunBatch(sqlite3* db, sqlite3_stmt* upsert, sqlite3_stmt* remove,
             const PendingWrites::Batch& batch);

}  // namespace engine

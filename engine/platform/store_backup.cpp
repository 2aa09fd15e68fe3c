#include "engine/platform/store_backup.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/folder_entries.h"
#include "engine/platform/store_check.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// The temporary copy and whatever SQLite kept beside it when a run was cut short.
void RemoveTemporary(const fs::path& temp) {
    std::error_code ec;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        fs::remove(WithSuffix(temp, suffix), ec);
    }
}

bool CopyInto(sqlite3* source, const fs::path& temp, std::string& why) {
    sqlite3* out = nullptr;
    if (sqlite3_open_v2(temp.c_str(), &out, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        why = out ? sqlite3_errmsg(out) : "cannot open the copy";
        sqlite3_close(out);
        return false;
    }
    sqlite3_backup* job = sqlite3_backup_init(out, "main", source, "main");
    bool ok = job && sqlite3_backup_step(job, -1) == SQLITE_DONE;
    if (job) {
        ok = sqlite3_backup_finish(job) == SQLITE_OK && ok;
    }
    // The copy takes the store's WAL mark with its pages; a backup is a single file that must
    // open read-only, so it goes back to a rollback journal.
    ok = ok && Exec(out, "PRAGMA journal_mode=DELETE");
    if (!ok) {
        why = sqlite3_errmsg(out);
    }
    sqlite3_close(out);
    return ok;
}

}  // namespace

bool WriteBackup(sqlite3* source, const fs::path& backup, std::string& why) {
    const FolderEntry existing = Examine(backup);
    if (!existing.missing() && !existing.regular()) {
        why = backup.string() + " " + existing.why + "; it is left alone";
        return false;
    }
    const fs::path temp = WithSuffix(backup, ".tmp");
    RemoveTemporary(temp);
    if (!CreatePrivate(temp)) {
        why = "cannot create " + temp.string();
        return false;
    }
    if (!CopyInto(source, temp, why)) {
        RemoveTemporary(temp);
        return false;
    }
    std::error_code ec;
    // A backup that holds more than the store is the better copy (the store was just restored
    // or started afresh): keep it aside rather than overwrite it.
    if (existing.regular() && RowCountOf(backup) > RowCount(source)) {
        const auto kept = FreeName(backup, "kept");
        if (!kept) {
            why = "no free name to keep the fuller backup under";
            RemoveTemporary(temp);
            return false;
        }
        fs::rename(backup, *kept, ec);
        if (ec) {
            why = "cannot keep the fuller backup aside (" + ec.message() + ")";
            RemoveTemporary(temp);
            return false;
        }
        Log::Warning("preferences: the backup holds more than the store; kept it as " +
                     kept->string());
    }
    // Replace the old backup only with a complete new one.
    FsyncPath(temp);
    fs::rename(temp, backup, ec);
    if (ec) {
        why = ec.message();
        RemoveTemporary(temp);
        return false;
    }
    FsyncPath(backup.parent_path());
    return true;
}

}  // namespace engine

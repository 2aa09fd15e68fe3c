#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Integer preferences in one SQLite file. Every write is a committed transaction in the
// write-ahead log, so it survives the process being killed the moment the call returns, without a
// sync on the caller's path. A backup copy kept beside the file is what a damaged store is
// restored from.
class PrefStore {
  public:
    static constexpr const char* kFileName = "prefs.db";
    static constexpr const char* kBackupName = "prefs.db.bak";

    // Opens the store in `dir`, recovering from a damaged file: a file that is not a sound store
    // of ours (unreadable, empty, another program's) is moved aside (logged with its new name)
    // and the backup restored, or a fresh store started; a missing store is restored from its
    // backup. Returns null when nothing can be created in `dir`, when `dir` is not a folder, or
    // when another program holds the store (it is left untouched).
    static std::unique_ptr<PrefStore> Open(const std::filesystem::path& dir);
    // A store that lives only as long as the process; used when no file can be had.
    static std::unique_ptr<PrefStore> OpenInMemory();
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    int GetInt(std::string_view key, int defaultValue) const;
    bool SetInt(std::string_view key, int value);
    // Writes every pair in one transaction: after a crash either all of them are saved or none.
    bool SetInts(const std::vector<std::pair<std::string, int>>& values);
    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    std::map<std::string, int> All() const;

    // Writes a consistent copy next to the store (atomically replaced), unless nothing changed
    // since the last copy. A previous backup with more keys than the store is kept aside under
    // its own name first. False when in memory or when the copy failed.
    bool Backup();

    const std::filesystem::path& file() const { return file_; }
    bool inMemory() const { return file_.empty(); }

  private:
    PrefStore(sqlite3* db, std::filesystem::path file);
    bool Prepare();
    int StepWrite(sqlite3_stmt* stmt);

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* del_ = nullptr;
    bool changedSinceBackup_ = true;
};

}  // namespace engine

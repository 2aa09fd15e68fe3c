#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class PrefStore;

// The process-wide preference store: integers by key, durable when a call returns.
// The app opens it once in the data directory; tests open one in a temporary folder.
class Preferences {
  public:
    // Opens (or recovers) the store at `dataDir`/prefs.db. Returns false when this session
    // cannot save progress (`SavingProblem()` says why); the game still runs then, on what
    // could be read, in memory.
    static bool Open(const std::filesystem::path& dataDir);
    // A store that lives only as long as the process, for tools that must leave no files.
    static void OpenInMemory();
    // Lands what is still waiting (bounded), refreshes the backup and closes the store.
    static void Close();
    static bool isOpen();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    // All or nothing, even across a crash.
    static void SetInts(const std::vector<std::pair<std::string, int>>& values);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static std::map<std::string, int> All();
    // Asks for a fresh backup copy at a safe point (scene load, background, quit); the store's
    // disk writer makes it, the caller does not wait.
    static void Backup();
    // Called at the end of every frame: the disk work of a build without threads runs here, and
    // the written listener hears of what the disk writer wrote since.
    static void RunDiskWork();
    // Waits at most `limit` for the disk writer to land what it keeps and finish its jobs.
    static bool Settle(std::chrono::milliseconds limit);
    // Empty while progress is being saved; otherwise why it is not.
    static std::string SavingProblem();
    // Called after every write that reached the store's files (a key set or deleted at once, or
    // later by the disk writer; a backup refreshed), for a platform whose files need a step of
    // their own to last: the browser build copies its data folder into the page's storage then.
    // Always on the main thread: what the disk writer wrote is told at the end of a frame.
    // Empty: nothing is called.
    static void SetWrittenListener(std::function<void()> listener);

    static PrefStore* store();
};

}  // namespace engine

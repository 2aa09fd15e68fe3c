#pragma once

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
    // Opens (or recovers) the store at `dataDir`/prefs.db. Returns false only when no store at
    // all could be opened; the game still runs then, on an in-memory store.
    static bool Open(const std::filesystem::path& dataDir);
    // A store that lives only as long as the process, for tools that must leave no files.
    static void OpenInMemory();
    static void Close();
    static bool isOpen();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    // All or nothing, even across a crash.
    static void SetInts(const std::vector<std::pair<std::string, int>>& values);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static std::map<std::string, int> All();
    // Refreshes the backup copy; called at safe points (scene load, background, quit).
    static void Backup();
    // Called after every write that reached the store's file (a key set or deleted, a backup
    // refreshed), for a platform whose files need a step of their own to last: the browser
    // build copies its data folder into the page's storage then. Empty: nothing is called.
    static void SetWrittenListener(std::function<void()> listener);

    static PrefStore* store();
};

}  // namespace engine

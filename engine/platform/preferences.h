#pragma once

#include <filesystem>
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
    // cannot save progress (`savingProblem()` says why); the game still runs then, on what
    // could be read, in memory.
    static bool Open(const std::filesystem::path& dataDir);
    // A store that lives only as long as the process, for tools that must leave no files.
    static void OpenInMemory();
    // Lands what is still waiting (bounded) and closes the store.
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
    static void BackupSoon();
    // End of frame: the disk work of a build without threads runs here.
    static void RunDiskWork();
    // Empty while progress is being saved; otherwise why it is not.
    static std::string SavingProblem();

    static PrefStore* store();
};

}  // namespace engine

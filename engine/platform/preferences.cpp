#include "engine/platform/preferences.h"

#include "engine/core/log.h"
#include "engine/platform/pref_store.h"

namespace engine {
namespace {

std::unique_ptr<PrefStore>& Store() {
    static std::unique_ptr<PrefStore> store;
    return store;
}

// Callers never see a missing store: without a file the game plays on an in-memory one.
PrefStore& Active() {
    auto& store = Store();
    if (!store) {
        store = PrefStore::OpenInMemory();
    }
    return *store;
}

// Set when no store at all could be had in the data folder.
std::string& FolderProblem() {
    static std::string problem;
    return problem;
}

std::function<void()>& WrittenListener() {
    static std::function<void()> listener;
    return listener;
}

// Tells the listener about a write that reached a file; in-memory stores keep nothing.
void Written(bool ok) {
    if (ok && WrittenListener() && Store() && !Store()->inMemory()) {
        WrittenListener()();
    }
}

}  // namespace

bool Preferences::Open(const std::filesystem::path& dataDir) {
    Store().reset();
    FolderProblem().clear();
    auto store = PrefStore::Open(dataDir);
    if (!store) {
        FolderProblem() = "nothing can be written in " + dataDir.string();
        Log::Error("preferences: playing on without saving; " + FolderProblem());
        Store() = PrefStore::OpenInMemory();
        return false;
    }
    Store() = std::move(store);
    return Store()->savingProblem().empty();
}

void Preferences::OpenInMemory() {
    FolderProblem().clear();
    Store() = PrefStore::OpenInMemory();
}

void Preferences::Close() {
    if (Store()) {
        // Closing is a moment no frame waits for: what the disk writer keeps lands first, so
        // the last backup holds it.
        Store()->Settle(StoreWriter::kClosingWait);
        const bool backedUp = Store()->Backup();
        Written(Store()->TakeFilesWritten() || backedUp);
    }
    Store().reset();
    FolderProblem().clear();
}

bool Preferences::isOpen() {
    return Store() != nullptr;
}

int Preferences::GetInt(std::string_view key, int defaultValue) {
    return Active().GetInt(key, defaultValue);
}

void Preferences::SetInt(std::string_view key, int value) {
    Written(Active().SetInt(key, value));
}

void Preferences::SetInts(const std::vector<std::pair<std::string, int>>& values) {
    Written(Active().SetInts(values));
}

bool Preferences::HasKey(std::string_view key) {
    return Active().HasKey(key);
}

void Preferences::DeleteKey(std::string_view key) {
    Written(Active().DeleteKey(key));
}

std::map<std::string, int> Preferences::All() {
    return Active().All();
}

void Preferences::Backup() {
    if (Store()) {
        Store()->BackupSoon();
    }
}

void Preferences::RunDiskWork() {
    if (Store()) {
        Store()->RunDiskWork();
        Written(Store()->TakeFilesWritten());
    }
}

bool Preferences::Settle(std::chrono::milliseconds limit) {
    return !Store() || Store()->Settle(limit);
}

std::string Preferences::SavingProblem() {
    if (!FolderProblem().empty()) {
        return FolderProblem();
    }
    return Store() ? Store()->savingProblem() : std::string();
}

void Preferences::SetWrittenListener(std::function<void()> listener) {
    WrittenListener() = std::move(listener);
}

PrefStore* Preferences::store() {
    return Store().get();
}

}  // namespace engine

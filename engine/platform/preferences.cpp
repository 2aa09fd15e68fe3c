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
        Store()->BackupSoon();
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
    Active().SetInt(key, value);
}

void Preferences::SetInts(const std::vector<std::pair<std::string, int>>& values) {
    Active().SetInts(values);
}

bool Preferences::HasKey(std::string_view key) {
    return Active().HasKey(key);
}

void Preferences::DeleteKey(std::string_view key) {
    Active().DeleteKey(key);
}

std::map<std::string, int> Preferences::All() {
    return Active().All();
}

void Preferences::BackupSoon() {
    if (Store()) {
        Store()->BackupSoon();
    }
}

void Preferences::RunDiskWork() {
    if (Store()) {
        Store()->RunDiskWork();
    }
}

std::string Preferences::SavingProblem() {
    if (!FolderProblem().empty()) {
        return FolderProblem();
    }
    return Store() ? Store()->savingProblem() : std::string();
}

PrefStore* Preferences::store() {
    return Store().get();
}

}  // namespace engine

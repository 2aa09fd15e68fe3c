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
    auto store = PrefStore::Open(dataDir);
    if (!store) {
        Log::Error("preferences: playing on without saving; nothing can be written in " +
                   dataDir.string());
        Store() = PrefStore::OpenInMemory();
        return false;
    }
    Store() = std::move(store);
    return true;
}

void Preferences::OpenInMemory() {
    Store() = PrefStore::OpenInMemory();
}

void Preferences::Close() {
    if (Store()) {
        Written(Store()->Backup());
    }
    Store().reset();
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
        Written(Store()->Backup());
    }
}

void Preferences::SetWrittenListener(std::function<void()> listener) {
    WrittenListener() = std::move(listener);
}

PrefStore* Preferences::store() {
    return Store().get();
}

}  // namespace engine

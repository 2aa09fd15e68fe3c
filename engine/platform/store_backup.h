#pragma once

#include <filesystem>
#include <string>

struct sqlite3;

namespace engine {

// Writes a consistent copy of the store open on `source` to `backup`, atomically: a complete new
// copy under a temporary name, synced, then moved over the old one. A previous backup with more
// keys than the store is kept aside under its own name first. Leaves nothing of itself behind
// when it fails, and says why in `why`. Reads the store in one read transaction, so writes on
// other connections go on meanwhile.
bool WriteBackup(sqlite3* source, const std::filesystem::path& backup, std::string& why);

}  // namespace engine

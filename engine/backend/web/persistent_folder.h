#pragma once

namespace engine {

// The browser build's data folder: $XDG_DATA_HOME is /persistent there, a folder kept in the
// page's IndexedDB (persistent_folder.js mounts it and reads it back before main runs). Files
// written to it live in memory until flushed; this starts copying every changed file to the
// page's storage. It returns at once; a flush asked for while one runs follows it.
void FlushPersistentFolder();

}  // namespace engine

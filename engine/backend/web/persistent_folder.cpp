/*
 * Passes flush requests to the page's JavaScript, doing nothing where the page has no
 * `persistentFolder` object.
 */
#include "engine/backend/web/persistent_folder.h"

#include <emscripten/emscripten.h>

EM_JS(void, knotted_flush_persistent_folder, (), {
    if (Module["persistentFolder"])
        Module["persistentFolder"].flush();
});

namespace engine {

void FlushPersistentFolder() {
    knotted_flush_persistent_folder();
}

}  // namespace engine

#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "engine/image/raster_canvas.h"
#include "game/content/level_content.h"

namespace game {

// The board of `level` as the camera frames it, drawn without a window: every body in the order
// the game stacks them (lowest priority first), heads, ways out, traps with their routes, walls
// and each snake's number in build order with its priority. `width` in pixels; the height
// follows the portrait screen.
engine::RasterCanvas DrawLevelPreview(const content::LevelRecord& level, const std::string& title,
                                      int width);

// `knotted levels preview FILE --out PNG`. 0 when written, 1 when the level was refused or the
// picture could not be written.
int RunPreview(const std::filesystem::path& file, const std::filesystem::path& png,
               std::ostream& out, std::ostream& err);

// `knotted levels preview --sheet DIR --out PNG [--pick 1,25,b3]`: a contact sheet of the
// catalogue in DIR, every level or only the picked ones ("b3" is boss level 3).
int RunPreviewSheet(const std::filesystem::path& folder, const std::string& pick,
                    const std::filesystem::path& png, std::ostream& out, std::ostream& err);

}  // namespace game

#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "game/construction/level_data.h"
#include "game/content/level_limits.h"

namespace game {

// The authoring snake is as long as the longest snake a level file may hold; the loader refuses
// a longer one, and the generator in play too, with an error naming it.
inline constexpr int kBakeSnakeLength = content::kMaxSnakeLength;

// The baked data asset, in the "SavedGame.json" layout, under the content folder.
std::filesystem::path BakedSkinningFile(const std::filesystem::path& contentDir);

// Runs the generator's authoring mode headless over one snake of `length` for skins 1, 2 and 3
// and returns the records it stored. Needs no engine of the caller's to be alive.
LevelData BakeSkinningData(int length = kBakeSnakeLength);

// `knotted bake`: bakes and writes the asset to the content folder. False, with the reason
// logged, when the file cannot be written.
bool RunBake(const std::filesystem::path& contentDir);

// What play loads. Null, with `error` naming the file and the reason, when it is missing or
// broken.
std::shared_ptr<LevelData> LoadBakedSkinning(const std::filesystem::path& contentDir,
                                             std::string& error);

}  // namespace game

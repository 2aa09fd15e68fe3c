#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "game/construction/level_data.h"

namespace game {

// The authoring snake is longer than any snake the catalogue may hold; the generator refuses a
// longer one in play with an error naming it.
inline constexpr int kBakeSnakeLength = 24;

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

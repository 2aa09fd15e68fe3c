/*
 * Produces, saves and loads the skinning records of three snake skins. For each skin a generator
 * runs in an engine of its own, stepped until records appear, and the results are gathered in one
 * LevelData that is written as JSON under the content folder. Loading reads the same path back.
 * The static save state is set for the bake and put back afterwards.
 */
#include "game/construction/bake.h"

#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/file_read.h"
#include "engine/core/log.h"
#include "engine/spline/path_spline.h"
#include "game/construction/level_data_json.h"
#include "game/construction/snake_generator.h"
#include "game/records/save_data.h"

namespace game {
namespace {

// Generous: the weighting run of one snake takes a handful of frames.
constexpr int kMaxBakeFrames = 600;

bool BakeSkin(LevelData& data, int skin, int length) {
    engine::Engine engine;
    // The generator fills a copy, so a run without records leaves `data` as it was. The skin's
    // list must start out empty, since the loop below takes a filled one as the sign of
    // completion.
    auto asset = std::make_shared<LevelData>(data);
    SnakeGenerator* generator = CreateSnakeGenerator(engine, asset);
    generator->savingMeshData = true;
    generator->SelectedSkin = skin;
    // The authoring snake lies on a straight path of its own, long enough for its body.
    auto* path = engine.CreateObject("BakePath")->AddComponent<engine::PathSpline>();
    path->SetType(engine::SplineType::Linear);
    // A length of 20 gives a path of 30 units, leaving 10 to spare.
    const float far = static_cast<float>(length + 10);
    path->SetPoints(
        {engine::SplinePoint::At({0.0f, 0.0f, 0.0f}), engine::SplinePoint::At({0.0f, 0.0f, far})});
    generator->properties.path = path->refAs<engine::PathSpline>();
    generator->properties.length = length;

    // Points into `asset`, which has to stay alive until the records are moved out.
    std::vector<SkinningVertexData>* stored = asset->WritableForSkin(skin);
    for (int frame = 0; frame < kMaxBakeFrames && stored->empty(); ++frame) {
        engine.Step(1.0 / 60.0);
    }
    if (stored->empty()) {
        engine::Log::Error("bake: skin " + std::to_string(skin) + " produced no records");
        return false;
    }
    *data.WritableForSkin(skin) = std::move(*stored);
    return true;
}

}  // namespace

std::filesystem::path BakedSkinningFile(const std::filesystem::path& contentDir) {
    return contentDir / "skinning" / "snake_skinning.json";
}

LevelData BakeSkinningData(int length) {
    // The generator writes its skin into the preferences unless play started from the menu.
    const bool wasFromStart = SaveData::isFromStart;
    const int previousSkin = SaveData::selectedSkin();
    SaveData::isFromStart = false;
    LevelData data;
    for (int skin = 1; skin <= 3; ++skin) {
        // A skin that fails keeps an empty list, which RunBake tests for.
        BakeSkin(data, skin, length);
    }
    SaveData::selectedSkin(previousSkin);
    SaveData::isFromStart = wasFromStart;
    return data;
}

bool RunBake(const std::filesystem::path& contentDir) {
    const LevelData data = BakeSkinningData();
    // Tested before the file is opened, because opening truncates it: an incomplete bake leaves an
    // earlier file untouched.
    if (data.skin1Data.empty() || data.skin2Data.empty() || data.skin3Data.empty()) {
        return false;
    }
    const std::filesystem::path file = BakedSkinningFile(contentDir);
    std::error_code ec;
    // The error code is not read here; a folder that could not be made shows up as a failed stream
    // below.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << LevelDataToJson(data, -1) << '\n';
    // Closing flushes the buffer, so a late write error is already in the stream state when it is
    // tested.
    out.close();
    if (!out) {
        engine::Log::Error("bake: could not write " + file.string());
        return false;
    }
    engine::Log::Info("bake: " + std::to_string(data.skin1Data.size()) + ", " +
                      std::to_string(data.skin2Data.size()) + " and " +
                      std::to_string(data.skin3Data.size()) + " records written to " +
                      file.string());
    return true;
}

// On failure returns null and puts the file name and reason in `error`; on success `error` is left
// alone.
std::shared_ptr<LevelData> LoadBakedSkinning(const std::filesystem::path& contentDir,
                                             std::string& error) {
    const std::filesystem::path file = BakedSkinningFile(contentDir);
    const engine::FileRead read = engine::ReadWholeFile(file, engine::kSkinningFileCap);
    if (!read.ok) {
        error = file.string() + ": " + read.error + "; run `knotted bake`";
        return nullptr;
    }
    auto data = std::make_shared<LevelData>();
    std::string why;
    if (!LevelDataFromJson(read.text, *data, why)) {
        error = file.string() + ": " + why;
        return nullptr;
    }
    return data;
}

}  // namespace game

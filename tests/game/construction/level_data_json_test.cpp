/*
 * Checks the JSON form of a LevelData from both ends: first the text itself, its member order,
 * exact read-back and the refusal of bad documents, then the component that writes that text to
 * SavedGame.json. Sample() supplies the same asset throughout, so a test can rebuild the expected
 * text with LevelDataToJson instead of storing it. The exporter tests attach the component, adjust
 * it, and run one engine frame, which is when the export happens.
 */
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "game/construction/data_asset_to_json.h"
#include "game/construction/level_data_json.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using game::LevelData;
using game::SkinningVertexData;

// Index i of `indexes` pairs with index i of `weights`, so a caller passes lists of equal length;
// the reader refuses a record where they differ.
SkinningVertexData Record(float x, std::vector<int> indexes, std::vector<float> weights) {
    SkinningVertexData r;
    r.position = {x, -0.25f, 0.1f};
    r.bonesIndexes = std::move(indexes);
    r.weights = std::move(weights);
    return r;
}

LevelData Sample() {
    LevelData data;
    data.isSaving = true;
    // One third and 0.9999924 have no short exact decimal form, so rounding in the writer would
    // show in the read-back test. skin2Data stays empty to cover a list without records.
    data.skin1Data = {Record(0.5f, {3, 2}, {0.75f, 0.25f}), Record(1.0f / 3.0f, {0}, {1.0f})};
    data.skin3Data = {Record(-2.0f, {1, 0}, {0.9999924f, 7.6e-6f})};
    return data;
}

// Takes ordered_json because it keeps the document's member order; plain nlohmann::json sorts its
// keys, and the order checks would then prove nothing.
std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) {
        keys.push_back(item.key());
    }
    return keys;
}

// Read as binary so the bytes are compared as stored. A file that cannot be opened gives an empty
// string, which then fails the caller's comparison.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LevelDataJson, MembersInDeclarationOrderAndShape) {
    const auto root = nlohmann::ordered_json::parse(game::LevelDataToJson(Sample()));
    EXPECT_EQ(Keys(root),
              (std::vector<std::string>{"isSaving", "skin1Data", "skin2Data", "skin3Data"}));
    EXPECT_TRUE(root["isSaving"].is_boolean());
    EXPECT_TRUE(root["skin2Data"].is_array());
    EXPECT_TRUE(root["skin2Data"].empty());
    ASSERT_EQ(root["skin1Data"].size(), 2u);
    const auto& record = root["skin1Data"][0];
    EXPECT_EQ(Keys(record), (std::vector<std::string>{"position", "bonesIndexes", "weights"}));
    EXPECT_EQ(Keys(record["position"]), (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(record["position"]["x"], 0.5);
    EXPECT_EQ(record["bonesIndexes"], nlohmann::ordered_json::parse("[3, 2]"));
    // JSON numbers compare by value, so 3.0 would pass the check above; the type has to be asked
    // for separately.
    EXPECT_TRUE(record["bonesIndexes"][0].is_number_integer());
    EXPECT_EQ(record["weights"], nlohmann::ordered_json::parse("[0.75, 0.25]"));
}

TEST(LevelDataJson, ReadsBackExactly) {
    const LevelData data = Sample();
    LevelData read;
    std::string error;
    ASSERT_TRUE(game::LevelDataFromJson(game::LevelDataToJson(data), read, error)) << error;
    EXPECT_EQ(read, data);
}

// Each text breaks one rule, and its partner is the part of the message that must name the member,
// with the record's index where there is one.
TEST(LevelDataJson, RefusesBrokenRecordsNamingTheMember) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"[]", "not a JSON object"},
        {R"({"isSaving": 1})", "isSaving"},
        {R"({"skin2Data": {}})", "skin2Data"},
        {R"({"skin1Data": [{"position": {"x": 0, "y": 0}, "bonesIndexes": [], "weights": []}]})",
         "skin1Data[0]: position"},
        {R"({"skin3Data": [{"position": {"x": 0, "y": 0, "z": 0}, "bonesIndexes": [0, 1],
            "weights": [1]}]})",
         "skin3Data[0]: bonesIndexes and weights differ"},
    };
    for (const auto& [text, reason] : cases) {
        // Starts from a filled asset rather than a default one, so both clearing it and half
        // filling it before the refusal would be noticed.
        LevelData read = Sample();
        std::string error;
        EXPECT_FALSE(game::LevelDataFromJson(text, read, error)) << text;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
        EXPECT_EQ(read, Sample()) << "a refused document must leave the asset alone";
    }
}

class DataAssetToJsonTest : public testing_support::EngineTest {
  protected:
    // Nothing is exported yet when this returns: a test may still change the directory, and the
    // change counts as long as it comes before Frames(1).
    game::DataAssetToJson* MakeExporter(std::shared_ptr<LevelData> asset) {
        auto* exporter = engine().CreateObject("exporter")->AddComponent<game::DataAssetToJson>();
        exporter->dataAsset = std::move(asset);
        exporter->directory = dir.path();
        return exporter;
    }
    testing_support::TempDir dir;
};

TEST_F(DataAssetToJsonTest, FirstFrameWritesTheFileAndLogsItsPath) {
    auto* exporter = MakeExporter(std::make_shared<LevelData>(Sample()));
    Frames(1);
    const auto path = dir.path() / "SavedGame.json";
    EXPECT_EQ(ReadFile(path), exporter->data);
    EXPECT_EQ(exporter->data, game::LevelDataToJson(Sample()));
    EXPECT_EQ(engine::Log::CountContaining("Data saved to JSON file: " + path.string()), 1);
}

TEST_F(DataAssetToJsonTest, SecondExportReplacesTheFirst) {
    auto asset = std::make_shared<LevelData>(Sample());
    auto* exporter = MakeExporter(asset);
    Frames(1);
    // The exporter shares this asset, so the edits reach the second export. The new text is
    // shorter than the first, and leftover bytes of the old one would break the parse below.
    asset->skin1Data.clear();
    asset->isSaving = false;
    exporter->SaveDataToJson();

    // Listing the folder also shows that no temporary file or numbered copy stays behind.
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        files.push_back(entry.path());
    }
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename(), "SavedGame.json");
    LevelData read;
    std::string error;
    ASSERT_TRUE(game::LevelDataFromJson(ReadFile(files[0]), read, error)) << error;
    EXPECT_EQ(read, *asset);
}

// A FIFO where the export belongs would hold the frame for ever; it is refused and left alone.
TEST_F(DataAssetToJsonTest, AFifoInPlaceOfTheFileIsRefusedWithoutBlocking) {
    const auto path = dir.path() / "SavedGame.json";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    engine::Log::Clear();
    auto* exporter = MakeExporter(std::make_shared<LevelData>(Sample()));
    Frames(1);
    EXPECT_EQ(exporter->data, game::LevelDataToJson(Sample()));
    EXPECT_EQ(engine::Log::CountContaining(
                  "Data could not be written to JSON file: " + path.string() + " (is a FIFO"),
              1);
    // symlink_status looks at the entry without opening it, so this check cannot block on the FIFO
    // either.
    EXPECT_EQ(std::filesystem::symlink_status(path).type(), std::filesystem::file_type::fifo);
}

TEST_F(DataAssetToJsonTest, DefaultsToTheDirectoryOfThePreferenceStore) {
    ASSERT_TRUE(engine::Preferences::Open(dir.path()));
    auto* exporter = MakeExporter(std::make_shared<LevelData>(Sample()));
    // An empty directory is what selects the fallback; MakeExporter had set one.
    exporter->directory.clear();
    Frames(1);
    engine::Preferences::Close();
    EXPECT_EQ(ReadFile(dir.path() / "SavedGame.json"), exporter->data);
}

TEST_F(DataAssetToJsonTest, UnwritableDirectoryIsLoggedAndKeepsTheText) {
    auto* exporter = MakeExporter(std::make_shared<LevelData>(Sample()));
    // Two levels are absent, so the write fails, yet the text must still be kept in `data`.
    exporter->directory = dir.path() / "missing" / "deeper";
    Frames(1);
    EXPECT_EQ(exporter->data, game::LevelDataToJson(Sample()));
    EXPECT_EQ(engine::Log::CountContaining("Data saved to JSON file"), 0);
    EXPECT_EQ(engine::Log::CountContaining("could not be written"), 1);
}

}  // namespace

/*
 * Turns LevelData into JSON text and back. Reading stops at the first fault, and the message gains
 * its place on the way out: ReadRecord gives the reason, ReadRecords puts the array and index in
 * front. The result is gathered in a local LevelData and reaches the caller only when whole.
 */
#include "game/construction/level_data_json.h"

#include <cstdint>
#include <limits>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {
namespace {

// Single-precision numbers so that every float prints in its shortest form that reads back
// exactly; member order kept as written.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                  std::int64_t, std::uint64_t, float>;

Json RecordToJson(const SkinningVertexData& record) {
    Json position = Json::object();
    position["x"] = record.position.x;
    position["y"] = record.position.y;
    position["z"] = record.position.z;
    Json out = Json::object();
    out["position"] = std::move(position);
    out["bonesIndexes"] = record.bonesIndexes;
    out["weights"] = record.weights;
    return out;
}

Json RecordsToJson(const std::vector<SkinningVertexData>& records) {
    Json out = Json::array();
    for (const SkinningVertexData& record : records) {
        out.push_back(RecordToJson(record));
    }
    return out;
}

// Whole numbers pass as well as fractions, so 1 reads as 1.0. A missing key, null or a string
// gives false and leaves `out` as it was.
bool ReadNumber(const Json& object, const char* key, float& out) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number()) {
        return false;
    }
    out = it->template get<float>();
    return true;
}

// Fills `record` as it goes, so after a false return it may be half read and must not be used.
bool ReadRecord(const Json& json, SkinningVertexData& record, std::string& why) {
    if (!json.is_object()) {
        why = "a record is not an object";
        return false;
    }
    auto position = json.find("position");
    if (position == json.end() || !position->is_object() ||
        !ReadNumber(*position, "x", record.position.x) ||
        !ReadNumber(*position, "y", record.position.y) ||
        !ReadNumber(*position, "z", record.position.z)) {
        why = "position must be an object of numbers x, y and z";
        return false;
    }
    auto indexes = json.find("bonesIndexes");
    auto weights = json.find("weights");
    if (indexes == json.end() || !indexes->is_array() || weights == json.end() ||
        !weights->is_array()) {
        why = "bonesIndexes and weights must be arrays";
        return false;
    }
    record.bonesIndexes.clear();
    // The type is tested first because get on a string or null would throw. Cast straight to int,
    // 4294967297 would come out as 1. An unsigned value beyond the int64 range, such as
    // 18446744073709551615, turns into -1 in the test and is refused too.
    for (const Json& index : *indexes) {
        // Read as int, a larger number would wrap into some other, valid-looking bone.
        if (!index.is_number_integer() || index.get<std::int64_t>() < 0 ||
            index.get<std::int64_t>() > std::numeric_limits<int>::max()) {
            why = "bonesIndexes must hold integers from 0 to 2147483647";
            return false;
        }
        record.bonesIndexes.push_back(static_cast<int>(index.get<std::int64_t>()));
    }
    record.weights.clear();
    for (const Json& weight : *weights) {
        if (!weight.is_number()) {
            why = "weights must hold numbers";
            return false;
        }
        record.weights.push_back(weight.get<float>());
    }
    // Entry i of one array belongs to entry i of the other, so indexes [3, 4] with weights [1.0]
    // cannot be paired.
    if (record.bonesIndexes.size() != record.weights.size()) {
        why = "bonesIndexes and weights differ in length";
        return false;
    }
    return true;
}

// A missing array counts as empty and is no error. Otherwise `out` is sized up front and each
// record is read in place; a bad third record of skin2Data is reported as "skin2Data[2]: " and the
// reason.
bool ReadRecords(const Json& root, const char* key, std::vector<SkinningVertexData>& out,
                 std::string& error) {
    auto it = root.find(key);
    if (it == root.end()) {
        out.clear();
        return true;
    }
    if (!it->is_array()) {
        error = std::string(key) + ": must be an array of records";
        return false;
    }
    out.assign(it->size(), {});
    for (std::size_t i = 0; i < it->size(); ++i) {
        std::string why;
        if (!ReadRecord((*it)[i], out[i], why)) {
            error = std::string(key) + "[" + std::to_string(i) + "]: " + why;
            return false;
        }
    }
    return true;
}

}  // namespace

std::string LevelDataToJson(const LevelData& data, int indent) {
    Json root = Json::object();
    root["isSaving"] = data.isSaving;
    root["skin1Data"] = RecordsToJson(data.skin1Data);
    root["skin2Data"] = RecordsToJson(data.skin2Data);
    root["skin3Data"] = RecordsToJson(data.skin3Data);
    return root.dump(indent);
}

bool LevelDataFromJson(std::string_view text, LevelData& out, std::string& error) {
    // With exceptions turned off, broken text comes back as a discarded value instead of a throw.
    // Valid JSON of another kind, such as [], is turned away as well.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return false;
    }
    LevelData read;
    if (auto saving = root.find("isSaving"); saving != root.end()) {
        if (!saving->is_boolean()) {
            error = "isSaving: must be true or false";
            return false;
        }
        read.isSaving = saving->get<bool>();
    }
    // The chain stops at the first array that fails, so `error` describes that one and is not
    // overwritten by a later one.
    if (!ReadRecords(root, "skin1Data", read.skin1Data, error) ||
        !ReadRecords(root, "skin2Data", read.skin2Data, error) ||
        !ReadRecords(root, "skin3Data", read.skin3Data, error)) {
        return false;
    }
    out = std::move(read);
    return true;
}

}  // namespace game

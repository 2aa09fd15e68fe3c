#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/mesh/material.h"

namespace game::content {

// A repeating figure over a surface: what a skin adds to a snake's own colour, and the
// board background's motif.
struct Figure {
    engine::Pattern pattern = engine::Pattern::None;
    engine::Vec4 patternColor{0.0f};

    bool operator==(const Figure&) const = default;
};

struct BackgroundItem {
    std::string name;
    int price = 0;
    engine::Vec4 color{1.0f};
    engine::Vec4 edgeColor{1.0f};
    Figure figure;

    bool operator==(const BackgroundItem&) const = default;
};

struct SkinItem {
    std::string name;
    int price = 0;
    // The colour the shop shows the skin in; on the board a snake keeps its level's colour.
    engine::Vec4 sample{1.0f};
    // Skins 1 to 3 have their own body geometry and the template's materials; every later skin
    // reuses the first body and brings these two.
    std::optional<Figure> body;
    std::optional<Figure> head;

    bool operator==(const SkinItem&) const = default;
};

struct AccessoryItem {
    std::string name;
    int price = 0;
    std::string mesh;  // one of AccessoryMeshNames(); "none" shows nothing
    engine::Vec4 color{1.0f};
    engine::Vec4 trimColor{1.0f};

    bool operator==(const AccessoryItem&) const = default;
};

// The shop's three lists in item order: item n of a list is entry n - 1.
struct StoreContent {
    std::vector<BackgroundItem> backgrounds;
    std::vector<SkinItem> skins;
    std::vector<AccessoryItem> accessories;

    bool operator==(const StoreContent&) const = default;
};

// The accessory shapes the game can build.
const std::vector<std::string>& AccessoryMeshNames();

struct StoreLoad {
    std::optional<StoreContent> store;
    std::string error;  // "FILE: FIELD: reason" when refused
};

// Reads content/store.json. Every list needs a free first item; the skin list needs the three
// body geometries first and a body and head look for every skin after them.
StoreLoad LoadStore(const std::filesystem::path& file);

}  // namespace game::content

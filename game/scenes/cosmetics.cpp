/*
 * Turns the shop's items into materials and meshes for the scene. AddCustomBoard makes a board
 * carrying one material per background, and ApplyCosmetics adds skin materials to a SnakeGenerator
 * and wraps its head template so that each new head also wears the accessories. Accessory parts
 * come from a cache shared between scenes, while skin and background materials are made afresh on
 * each call. Positions in the lists follow the shop's order, so reordering items changes what an
 * index refers to.
 */
#include "game/scenes/cosmetics.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/mesh/renderer.h"
#include "engine/render/primitives.h"
#include "game/construction/accessory_meshes.h"
#include "game/construction/snake_generator.h"
#include "game/menus/ground_customization.h"
#include "game/menus/head_customization.h"
#include "game/scenes/ui_kit.h"

namespace game {
namespace {

std::shared_ptr<engine::Material> SkinMaterial(const std::string& name,
                                               const content::Figure& look) {
    // The base is plain white; only the pattern and its colour are taken from the item.
    auto material = engine::Material::Make(name, engine::Vec4{1.0f});
    material->pattern = look.pattern;
    material->patternColor = look.patternColor;
    return material;
}

using AccessoryParts = std::vector<std::vector<AccessoryPart>>;

// The gameplay scene is built again for every level played, while the accessories' meshes and
// materials depend only on the shop's items and nothing changes them once made: they are made
// once for a list of items and shared by every scene built from it.
std::shared_ptr<const AccessoryParts> PartsFor(const std::vector<content::AccessoryItem>& items) {
    static std::vector<content::AccessoryItem> madeFor;
    static std::shared_ptr<const AccessoryParts> made;
    // Lists are compared by content, so an equal list from a reloaded shop still reuses the parts.
    // Only the latest list is remembered.
    if (!made || madeFor != items) {
        auto parts = std::make_shared<AccessoryParts>();
        for (const content::AccessoryItem& item : items) {
            parts->push_back(MakeAccessoryParts(item));
        }
        // Both statics change only after the whole list is built. Replacing the pointer doesn't
        // disturb earlier scenes: their head templates share ownership of the parts they were
        // given.
        madeFor = items;
        made = std::move(parts);
    }
    return made;
}

}  // namespace

std::shared_ptr<engine::Material> BackgroundMaterial(const content::BackgroundItem& item) {
    auto material = engine::Material::Make(item.name, item.color, engine::Shading::Board);
    material->secondaryColor = item.edgeColor;
    material->pattern = item.figure.pattern;
    material->patternColor = item.figure.patternColor;
    return material;
}

engine::SceneObject* AddCustomBoard(engine::Engine& e, float width, float depth,
                                    const content::StoreContent& store) {
    engine::SceneObject* board = e.CreateObject("Board");
    board->SetActive(false);  // the background applies once the materials are in place
    // Slightly below zero, so the board doesn't coincide with flat things drawn at ground height.
    board->transform().SetPosition(engine::Vec3{0.0f, -0.02f, 0.0f});
    auto* renderer = board->AddComponent<engine::MeshRenderer>();
    renderer->mesh = engine::MakePlane(width, depth);
    renderer->material().shading = engine::Shading::Board;
    // Default colours, in place before GroundCustomization gets its materials.
    renderer->material().color = ui::palette::kBoard;
    renderer->material().secondaryColor = ui::palette::kBoardEdge;
    renderer->sortingOrder = -100;
    auto* ground = board->AddComponent<GroundCustomization>();
    for (const content::BackgroundItem& item : store.backgrounds) {
        ground->materials.push_back(BackgroundMaterial(item));
    }
    board->SetActive(true);
    return board;
}

void ApplyCosmetics(SnakeGenerator& generator, const content::StoreContent& store) {
    // The first three skins are passed over, so a shop with three or fewer adds nothing. Names
    // count from one: index 3 becomes "Skin4Body" and "Skin4Head".
    for (std::size_t i = 3; i < store.skins.size(); ++i) {
        const content::SkinItem& skin = store.skins[i];
        const std::string name = "Skin" + std::to_string(i + 1);
        // A skin lacking a body or head figure still gets a material with a default one, so both
        // lists grow by one per skin and their indexes stay in step.
        generator.bodyMats.push_back(
            SkinMaterial(name + "Body", skin.body.value_or(content::Figure{})));
        generator.headMats.push_back(
            SkinMaterial(name + "Head", skin.head.value_or(content::Figure{})));
    }
    std::shared_ptr<const AccessoryParts> parts = PartsFor(store.accessories);
    // The old template is copied into the lambda before the new one replaces it, so base calls the
    // original and not itself. Calling ApplyCosmetics twice on one generator would wrap it twice
    // and dress each head twice, besides adding the skin materials again.
    generator.headTemplate = [base = generator.headTemplate, parts](engine::Engine& engine) {
        engine::SceneObject* head = base(engine);
        // A null head also ends up in the error branch and is returned as null.
        engine::Transform* skin = head ? head->transform().Find("HeadSkin") : nullptr;
        if (!skin) {
            engine::Log::Error("cosmetics: the head template has no HeadSkin to dress");
            return head;
        }
        // Accessories ride on the head's skin, so they squash and wobble with it.
        auto* custom = head->AddComponent<HeadCustomization>();
        // Every accessory is attached to every head, in shop order; HeadCustomization gets the
        // handles in that same order.
        for (std::size_t i = 0; i < parts->size(); ++i) {
            custom->Accessories.push_back(
                AddAccessory(engine, "Accessory" + std::to_string(i + 1), (*parts)[i], *skin)
                    ->ref());
        }
        return head;
    };
}

}  // namespace game

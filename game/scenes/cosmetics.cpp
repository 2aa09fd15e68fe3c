#include "game/scenes/cosmetics.h"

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
    auto material = engine::Material::Make(name, engine::Vec4{1.0f});
    material->pattern = look.pattern;
    material->patternColor = look.patternColor;
    return material;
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
    board->transform().SetPosition(engine::Vec3{0.0f, -0.02f, 0.0f});
    auto* renderer = board->AddComponent<engine::MeshRenderer>();
    renderer->mesh = engine::MakePlane(width, depth);
    renderer->material().shading = engine::Shading::Board;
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
    for (std::size_t i = 3; i < store.skins.size(); ++i) {
        const content::SkinItem& skin = store.skins[i];
        const std::string name = "Skin" + std::to_string(i + 1);
        generator.bodyMats.push_back(
            SkinMaterial(name + "Body", skin.body.value_or(content::Figure{})));
        generator.headMats.push_back(
            SkinMaterial(name + "Head", skin.head.value_or(content::Figure{})));
    }
    auto parts = std::make_shared<std::vector<std::vector<AccessoryPart>>>();
    for (const content::AccessoryItem& item : store.accessories) {
        parts->push_back(MakeAccessoryParts(item));
    }
    generator.headTemplate = [base = generator.headTemplate, parts](engine::Engine& engine) {
        engine::SceneObject* head = base(engine);
        engine::Transform* skin = head ? head->transform().Find("HeadSkin") : nullptr;
        if (!skin) {
            engine::Log::Error("cosmetics: the head template has no HeadSkin to dress");
            return head;
        }
        // Accessories ride on the head's skin, so they squash and wobble with it.
        auto* custom = head->AddComponent<HeadCustomization>();
        for (std::size_t i = 0; i < parts->size(); ++i) {
            custom->Accessories.push_back(
                AddAccessory(engine, "Accessory" + std::to_string(i + 1), (*parts)[i], *skin)
                    ->ref());
        }
        return head;
    };
}

}  // namespace game

/*
 * Supplies the templates a snake is assembled from and the rules for how high it draws. Each
 * template is a callable that builds a fresh object tree in the engine it is given; the head's
 * captures one shared set of meshes and materials, while the bone's captures nothing. Sorting
 * orders are additive: parts carry offsets within the snake, and ShiftSortingOrder moves a whole
 * tree by one amount without disturbing them.
 */
#include "game/construction/snake_templates.h"

#include <algorithm>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/mesh/material.h"
#include "engine/mesh/renderer.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/primitives.h"
#include "engine/spline/path_follower.h"
#include "game/construction/snake_meshes.h"
#include "game/puzzle/body_layout.h"
#include "game/snakes/emoji_panel.h"
#include "game/snakes/snake_head.h"
#include "game/snakes/snake_neck.h"

namespace game {
namespace {

using engine::Vec3;
using engine::Vec4;

// The emoji draws over every snake, whatever its priority.
constexpr int kEmojiOrder = 1'000'000;

// The mesh is held by shared pointer, not copied, so an edit to one part's mesh shows in every
// part that uses it.
engine::SceneObject* AddPart(engine::Engine& engine, const char* name, engine::Transform& parent,
                             Vec3 localPosition, std::shared_ptr<engine::Mesh> mesh,
                             std::shared_ptr<engine::Material> material) {
    engine::SceneObject* part = engine.CreateObject(name, &parent);
    part->transform().SetLocalPosition(localPosition);
    auto* renderer = part->AddComponent<engine::MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->SetSharedMaterial(std::move(material));
    return part;
}

// What every head shares: meshes and the materials nobody recolours.
struct HeadParts {
    std::shared_ptr<engine::Mesh> head = MakeHeadMesh();
    // Takes its length from SnakeNeck, so the capsule and the component on it cannot disagree.
    std::shared_ptr<engine::Mesh> neck = engine::MakeCapsule(0.35f, SnakeNeck::kLength, 20, 10);
    // Eyes are flat-coloured: only their outlines show.
    std::shared_ptr<engine::Mesh> eyeWhite =
        MakeEllipsoidMesh({0.2f, 0.12f, 0.21f}, 12, 20, engine::SurfaceLods::FlatColoured);
    // The eye is stacked by height: the white reaches 0.12 above its centre, the pupil 0.07 + 0.07
    // = 0.14 and the glint 0.15 + 0.02 = 0.17. Changing one of these half extents or the offsets
    // in AddEye can bury a layer inside the one below.
    std::shared_ptr<engine::Mesh> pupil =
        MakeEllipsoidMesh({0.11f, 0.07f, 0.12f}, 10, 16, engine::SurfaceLods::FlatColoured);
    std::shared_ptr<engine::Mesh> glint =
        MakeEllipsoidMesh({0.05f, 0.02f, 0.05f}, 6, 10, engine::SurfaceLods::FlatColoured);
    std::shared_ptr<engine::Mesh> face = MakeDiscMesh(0.42f, 0.42f, 32);
    std::shared_ptr<engine::Mesh> faceEye = MakeDiscMesh(0.06f, 0.09f, 12);
    std::shared_ptr<engine::Mesh> mouth = MakeDiscMesh(0.1f, 0.08f, 16);
    std::shared_ptr<engine::Mesh> drop = MakeDiscMesh(0.06f, 0.09f, 12);
    std::shared_ptr<engine::Material> skin =
        engine::Material::Make("SnakeHead", Vec4{1.0f}, engine::Shading::Lit);
    std::shared_ptr<engine::Material> white =
        engine::Material::Make("EyeWhite", Vec4{1.0f}, engine::Shading::Unlit);
    std::shared_ptr<engine::Material> dark =
        engine::Material::Make("EyeDark", Vec4{0.12f, 0.1f, 0.14f, 1.0f}, engine::Shading::Unlit);
    std::shared_ptr<engine::Material> yellow =
        engine::Material::Make("EmojiFace", Vec4{1.0f, 0.84f, 0.25f, 1.0f}, engine::Shading::Unlit);
    std::shared_ptr<engine::Material> blue =
        engine::Material::Make("EmojiDrop", Vec4{0.45f, 0.75f, 1.0f, 1.0f}, engine::Shading::Unlit);
};

void AddEye(engine::Engine& engine, const HeadParts& parts, engine::Transform& skin, float side) {
    engine::SceneObject* eye =
        AddPart(engine, "Eye", skin, {0.21f * side, 0.28f, -0.05f}, parts.eyeWhite, parts.white);
    // Pupils look a little ahead and outward, which reads as curious rather than cross-eyed.
    AddPart(engine, "Pupil", eye->transform(), {0.03f * side, 0.07f, 0.06f}, parts.pupil,
            parts.dark);
    AddPart(engine, "Glint", eye->transform(), {0.04f * side, 0.15f, 0.12f}, parts.glint,
            parts.white);
}

// Flat discs facing +y, with +z as the top of the face. The features lie 0.01 to 0.02 above it,
// and the drop, about 0.41 from the centre, straddles the rim of radius 0.42.
engine::SceneObject* AddEmoji(engine::Engine& engine, const HeadParts& parts,
                              engine::Transform& head) {
    engine::SceneObject* emoji = engine.CreateObject("Emoji", &head);
    emoji->AddComponent<EmojiPanel>();
    const auto add = [&](const char* name, Vec3 at, const std::shared_ptr<engine::Mesh>& mesh,
                         const std::shared_ptr<engine::Material>& material) {
        engine::SceneObject* part = AddPart(engine, name, emoji->transform(), at, mesh, material);
        part->GetComponent<engine::MeshRenderer>()->sortingOrder = kEmojiOrder;
    };
    // A startled face with a sweat drop: "oops, bumped".
    add("Face", {0.0f, 0.0f, 0.0f}, parts.face, parts.yellow);
    add("EyeL", {-0.14f, 0.01f, 0.1f}, parts.faceEye, parts.dark);
    add("EyeR", {0.14f, 0.01f, 0.1f}, parts.faceEye, parts.dark);
    add("Mouth", {0.0f, 0.01f, -0.15f}, parts.mouth, parts.dark);
    add("Drop", {0.33f, 0.02f, 0.25f}, parts.drop, parts.blue);
    // Starts hidden; the pointer returned here is what SnakeHead gets through Wire.
    emoji->SetActive(false);
    return emoji;
}

}  // namespace

// The points start at z = 0, so the last lies at kTemplateBones - 1: five points span four units.
std::vector<engine::SplinePoint> MeshPathTemplatePoints() {
    std::vector<engine::SplinePoint> points;
    for (int i = 0; i < puzzle::kTemplateBones; ++i) {
        points.push_back(engine::SplinePoint::At({0.0f, 0.0f, static_cast<float>(i)}));
    }
    return points;
}

engine::ObjectTemplate MakeBoneTemplate() {
    return [](engine::Engine& engine) {
        engine::SceneObject* bone = engine.CreateObject("Bone");
        auto* collider = bone->AddComponent<engine::SphereCollider>();
        collider->isTrigger = true;
        collider->radius = puzzle::kBoneRadius;
        // Switched on by the snake once it lies on its path, so its first contacts are real ones.
        collider->SetEnabled(false);
        return bone;
    };
}

// The parts are made once per template, not per head, and live as long as any copy of the returned
// callable or any head still using them.
engine::ObjectTemplate MakeHeadTemplate() {
    auto parts = std::make_shared<HeadParts>();
    return [parts](engine::Engine& engine) {
        engine::SceneObject* head = engine.CreateObject("Head");
        head->AddComponent<engine::PathFollower>();
        auto* collider = head->AddComponent<engine::SphereCollider>();
        collider->isTrigger = true;
        collider->radius = puzzle::kHeadRadius;
        // Made before the neck, so within the snake's draw order the head draws and casts its
        // shadow first: where shadows of one order overlap, the first one drawn keeps the spot,
        // and the neck's soft outline, drawn first, left a light ring in the head's shadow.
        engine::SceneObject* skin =
            AddPart(engine, "HeadSkin", head->transform(), Vec3{0.0f}, parts->head, parts->skin);
        // A child of the head rather than of the skin, so the squash animated on the skin does not
        // deform it. It uses the same material as the skin.
        engine::SceneObject* neck =
            AddPart(engine, "Neck", head->transform(), Vec3{0.0f}, parts->neck, parts->skin);
        neck->AddComponent<SnakeNeck>();
        // The bump: the head flattens and widens, wobbles and settles.
        auto* animator = skin->AddComponent<engine::Animator>();
        animator->AddState(engine::AnimState::SquashStretch("Squash", 0.45f, 0.28f, 9.0f));
        // The second name must match the state added above.
        animator->AddTrigger("Collide", "Squash");
        // Eyes hang from the skin, so they squash along with it; the emoji hangs from the head and
        // keeps its shape.
        AddEye(engine, *parts, skin->transform(), -1.0f);
        AddEye(engine, *parts, skin->transform(), 1.0f);
        engine::SceneObject* emoji = AddEmoji(engine, *parts, head->transform());
        // Comes last because it needs both the emoji and the renderer AddPart put on the skin.
        head->AddComponent<SnakeHead>()->Wire(emoji, skin->GetComponent<engine::MeshRenderer>());
        return head;
    };
}

// Steps of ten leave room for offsets 0 to 9 inside one snake: priority 3 covers 30 to 39 and
// priority 4 starts at 40.
int SnakeSortingOrder(int priority) {
    return priority * 10;
}

// Priority 2 gives 0.26 + 0.2 = 0.46. Priority 5 would give 0.76 and is held at 0.7, so from there
// up all snakes share one height; negative priorities get 0.26.
float SnakeShadowHeight(int priority) {
    constexpr float kLowest = 0.26f;
    constexpr float kPerStep = 0.1f;
    constexpr float kHighest = 0.7f;
    return std::clamp(kLowest + kPerStep * static_cast<float>(priority), kLowest, kHighest);
}

// Adds instead of assigning, so parts keep their order among themselves: a shift of 30 takes 0 to
// 30 and the emoji to 1,000,030. Calls accumulate, so moving a tree that was already shifted takes
// the difference between the new order and the old.
void ShiftSortingOrder(engine::SceneObject& root, int order) {
    for (engine::Renderer* renderer : root.GetComponents<engine::Renderer>()) {
        renderer->sortingOrder += order;
    }
    for (engine::Transform* child : root.transform().children()) {
        ShiftSortingOrder(child->object(), order);
    }
}

}  // namespace game

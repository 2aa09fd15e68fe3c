/*
 * Assembles the classic snake prototype: a walled field, a head with a chain of tail parts, a
 * recipe for collectables and a panel for trying again. BuildClassicSnakeScene lays out the frame
 * and walls, then wires everything into one ClassicSnakeDemo, which stays switched off until its
 * fields are set. AddSnake links each tail part to the one before it and lists the parts in the
 * PlayerController. The walls, the head and the tail colliders share the "Player" tag, so a touch
 * test by that tag can't tell them apart.
 */
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/mesh/renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/primitives.h"
#include "game/prototypes/classic_snake_demo.h"
#include "game/prototypes/player_controller.h"
#include "game/prototypes/prototype_sounds.h"
#include "game/prototypes/tail_part.h"
#include "game/scenes/demo_kit.h"
#include "game/scenes/scene_actions.h"
#include "game/scenes/scenes.h"
#include "game/scenes/ui_kit.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using namespace ui;

// The field the snake roams: walls tagged "Player" stand just inside the board's edge.
constexpr float kFieldHalfWidth = 8.0f;
constexpr float kFieldHalfDepth = 9.5f;
constexpr int kTailParts = 8;
constexpr float kTailMargin = 0.8f;
// Larger than half the 0.8 spacing, so the balls overlap near the head and the body looks unbroken
// there; toward the tip they shrink and separate.
constexpr float kPartRadius = 0.44f;
// Small enough that neighbouring parts, and the head and its first part, never touch.
constexpr float kPartColliderRadius = 0.25f;
constexpr float kHeadColliderRadius = 0.3f;
// Leaves room for the tail laid out behind it: the eighth part is centred at -3 - 8 x 0.8 = -9.4,
// just inside the field's edge at -9.5.
constexpr Vec3 kHeadStart{0.0f, 0.5f, -3.0f};

void AddWall(engine::Engine& e, const std::string& name, Vec3 at, Vec3 size) {
    engine::SceneObject* wall = e.CreateObject(name);
    wall->SetTag("Player");
    wall->transform().SetPosition(at);
    wall->AddComponent<engine::BoxCollider>()->size = size;
    auto* look = wall->AddComponent<engine::MeshRenderer>();
    // Only a flat plane is drawn, from the width and depth; the height in size matters to the
    // collider alone.
    look->mesh = engine::MakePlane(size.x, size.z);
    look->material().color = palette::kBoardEdge;
    look->material().shading = engine::Shading::Unlit;
    // Keeps the walls beneath the collectable at 10 and the snake, whose parts use 12 to 22.
    look->sortingOrder = -50;
}

void AddWalls(engine::Engine& e) {
    const float w = kFieldHalfWidth;
    const float d = kFieldHalfDepth;
    // Walls are 0.5 thick and pushed out by half of that, so their inner faces lie exactly on the
    // field's edge. The north and south walls are one unit longer than the field's width, 17
    // against 16, which closes the corners beyond the east and west walls.
    AddWall(e, "wallNorth", Vec3{0.0f, 0.0f, d + 0.25f}, Vec3{2.0f * w + 1.0f, 1.0f, 0.5f});
    AddWall(e, "wallSouth", Vec3{0.0f, 0.0f, -d - 0.25f}, Vec3{2.0f * w + 1.0f, 1.0f, 0.5f});
    AddWall(e, "wallEast", Vec3{w + 0.25f, 0.0f, 0.0f}, Vec3{0.5f, 1.0f, 2.0f * d});
    AddWall(e, "wallWest", Vec3{-w - 0.25f, 0.0f, 0.0f}, Vec3{0.5f, 1.0f, 2.0f * d});
}

PlayerController* AddSnake(engine::Engine& e) {
    engine::SceneObject* head =
        demo::AddBall(e, "Head", kHeadStart, 0.55f, palette::kGreen, nullptr, 20);
    head->SetTag("Player");
    // Mirrors one eye to both sides: the sign flips only the x offset, giving -0.24 and 0.24.
    for (float side : {-1.0f, 1.0f}) {
        engine::SceneObject* eye =
            demo::AddBall(e, "eye", kHeadStart + Vec3{0.24f * side, 0.38f, 0.26f}, 0.16f,
                          palette::kWhite, &head->transform(), 21);
        demo::AddBall(e, "pupil", eye->transform().position() + Vec3{0.0f, 0.1f, 0.06f}, 0.08f,
                      palette::kInk, &eye->transform(), 22);
    }
    auto* body = head->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    auto* sense = head->AddComponent<engine::SphereCollider>();
    sense->radius = kHeadColliderRadius;
    sense->isTrigger = true;
    auto* source = head->AddComponent<engine::AudioSource>();
    source->outputAudioMixerGroup = &e.System<engine::AudioSystem>().mixer().sfx();

    auto* player = head->AddComponent<PlayerController>();
    player->speed = 250.0f;  // 5 units a second: the push is speed x step over a mass of 1
    player->turningSpeed = 220.0f;
    // All eight tail parts are still built and listed below; this only tells the controller the
    // length to begin with.
    player->startingLength = 3;
    player->bite_sfx = BiteClip();
    player->death_sfx = DeathClip();

    // Moves on to the new part at the end of each pass, so part 0 follows the head and part 5
    // follows part 4.
    engine::SceneObject* leader = head;
    for (int i = 0; i < kTailParts; ++i) {
        // Greens fading toward the tip.
        const float fade = static_cast<float>(i) / kTailParts;
        const Vec4 color = glm::mix(palette::kGreen, Vec4{0.62f, 0.88f, 0.55f, 1.0f}, fade);
        // Parts start exactly one margin apart, the same distance TailPart is given, so the chain
        // begins already spaced out. The falling sorting order draws each part over the one behind
        // it, with the head at 20 above them all.
        engine::SceneObject* part =
            demo::AddBall(e, "TailPart " + std::to_string(i),
                          kHeadStart - Vec3{0.0f, 0.0f, kTailMargin * static_cast<float>(i + 1)},
                          kPartRadius * (1.0f - 0.3f * fade), color, nullptr, 19 - i);
        auto* tailPart = part->AddComponent<TailPart>();
        tailPart->parent = leader->ref();
        tailPart->margin = kTailMargin;
        // The collider sits on a child of its own, so the "Player" tag goes on that child and not
        // on the visible part.
        engine::SceneObject* hit = e.CreateObject("TailCollider", &part->transform());
        hit->transform().SetLocalPosition(Vec3{0.0f});
        hit->SetTag("Player");
        auto* collider = hit->AddComponent<engine::SphereCollider>();
        collider->radius = kPartColliderRadius;
        collider->isTrigger = true;
        // Added from head to tip, so an index in the list is also the part's place in the chain.
        player->tail.push_back(tailPart->refAs<TailPart>());
        leader = part;
    }
    return player;
}

// Returns a recipe, not an object: nothing appears until the template is called, and each call
// builds a new ball. It captures nothing, so it can outlive this function.
engine::ObjectTemplate CollectableTemplate() {
    return [](engine::Engine& e) {
        engine::SceneObject* o = demo::AddBall(e, "Collectable", Vec3{0.0f, 0.45f, 0.0f}, 0.45f,
                                               palette::kSun, nullptr, 10);
        o->SetTag("Collectable");
        auto* collider = o->AddComponent<engine::SphereCollider>();
        // Equal to the drawn radius, so a touch registers where the ball is seen.
        collider->radius = 0.45f;
        collider->isTrigger = true;
        demo::AddBall(e, "shine", Vec3{-0.15f, 0.8f, 0.15f}, 0.12f, palette::kWhite,
                      &o->transform(), 11);
        return o;
    };
}

engine::SceneObject* AddTryAgainPanel(engine::Engine& e, engine::SceneObject* canvas) {
    engine::SceneObject* panel = AddShade(e, "tryAgainPanel", canvas);
    engine::SceneObject* card =
        AddCard(e, "tryAgainCard", panel, Vec2{760.0f, 620.0f}, "Ouch!", palette::kCoral);
    AddLabel(e, "tryAgainInfo", card, kCentre, Vec2{640.0f, 120.0f}, Vec2{0.0f, -40.0f},
             "The snake bumped into something.", 44.0f, false, palette::kInkSoft);
    // Lives on an object outside the panel, so hiding the panel doesn't switch it off.
    auto* actions = e.CreateObject("TryAgainActions")->AddComponent<SceneActions>();
    AddButton(e, "TryAgain", card, kBottom, Vec2{480.0f, 150.0f}, Vec2{0.0f, -130.0f}, "Try again",
              palette::kGreen, [ref = actions->refAs<SceneActions>()] {
                  // The button holds a handle and checks it on each tap, so a tap after the
                  // actions object has gone does nothing.
                  if (SceneActions* a = ref.get()) {
                      a->LoadScene(kClassicSnakeScene);
                  }
              });
    panel->SetActive(false);
    return panel;
}

}  // namespace

void BuildClassicSnakeScene(engine::Engine& e, const GameContext& context) {
    // One unit larger than the field each way, 17 by 20, which reaches exactly to the walls' outer
    // faces at 8.5 and 10.
    engine::SceneObject* canvas =
        demo::AddDemoFrame(e, context, "Classic snake", "Left/Right or A/D steer   Space dashes",
                           Vec2{2.0f * kFieldHalfWidth + 1.0f, 2.0f * kFieldHalfDepth + 1.0f});
    AddWalls(e);
    engine::Text* eaten = AddLabel(e, "eatenText", canvas, kBottom, Vec2{600.0f, 100.0f},
                                   Vec2{0.0f, -260.0f}, "Eaten: 0", 64.0f);

    engine::SceneObject* driverObject = e.CreateObject("ClassicSnakeDemo");
    driverObject->SetActive(false);  // wired before it starts
    auto* driver = driverObject->AddComponent<ClassicSnakeDemo>();
    driver->player = AddSnake(e)->refAs<PlayerController>();
    driver->collectable = CollectableTemplate();
    // One unit inside the walls on each side: a collectable of radius 0.45 centred within this
    // area stays at least 0.55 clear of them.
    driver->fieldHalfSize = Vec2{kFieldHalfWidth - 1.0f, kFieldHalfDepth - 1.0f};
    driver->eatenText = eaten->refAs<engine::Text>();
    driver->tryAgainPanel = AddTryAgainPanel(e, AddCanvas(e, "PanelCanvas", 10))->ref();
    driverObject->SetActive(true);
}

}  // namespace game

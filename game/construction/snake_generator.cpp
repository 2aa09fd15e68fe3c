/*
 * Builds a snake by stretching a path, making a body mesh along it, turning each path point into a
 * bone and dressing the rigged copy with a head. Start must run first, as it keeps the template
 * points and loads the stored records. BuildImmediate does the work in one call from those
 * records; GenerateSnake spreads it over waits and, with savingMeshData set, computes and stores
 * new records. Both learn the outcome from riggedMesh, which is empty when rigging failed. The
 * path, the mesh and tempArray are shared, so snakes are built one at a time.
 */
#include "game/construction/snake_generator.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/mesh/skinned_mesh_renderer.h"
#include "engine/spline/path_follower.h"
#include "game/construction/color_blind_look.h"
#include "game/construction/snake_meshes.h"
#include "game/construction/snake_templates.h"
#include "game/records/save_data.h"
#include "game/snakes/level_listener.h"
#include "game/snakes/snake.h"
#include "game/snakes/snake_flash.h"
#include "game/snakes/snake_head.h"

namespace game {

int SnakeGenerator::CurrentSkin() {
    return SaveData::selectedSkin();
}

void SnakeGenerator::Start() {
    if (!SaveData::isFromStart) {
        SaveData::selectedSkin(SelectedSkin);
    }
    // Kept before any snake stretches the path, since LengthenMeshPath starts each snake from
    // these points.
    if (engine::PathSpline* path = meshPath.get()) {
        cachePoints = path->GetPoints(engine::Space::Local);
    }
    const int skin = CurrentSkin();
    if (engine::PathMesh* pathMesh = snakeMesh.get()) {
        engine::PathMeshChannel& channel = pathMesh->GetChannel(0);
        channel.RemoveMesh(0);
        // Skins 1 to 3 have a body each, so skin 2 gives entry 1. Anything below 1 is raised to 1,
        // and skins from 4 on use entry 0, the body of skin 1.
        const std::size_t entry = skin <= 3 ? static_cast<std::size_t>(std::max(skin, 1) - 1) : 0;
        if (entry < bodyMesh.size()) {
            channel.AddMesh(bodyMesh[entry]);
        }
    }
    if (skin <= 3 && savingMeshData) {
        StartSequence(GenerateSnake(properties));
    }
    SetVertexData();
}

// Fills the working records afresh. RigStored shortens them to fit each body, so this has to run
// again before a body with more vertices than the last one.
void SnakeGenerator::SetVertexData() {
    cuts_ = 0;
    if (snakeData) {
        tempArray = snakeData->ForSkin(CurrentSkin());
    } else {
        tempArray.clear();
    }
}

// The record is taken by value because the sequence outlives the call that starts it; a reference
// could dangle after the first wait.
engine::Sequence SnakeGenerator::GenerateSnake(SnakeProperties record) {
    if (!LengthenMeshPath(record)) {
        co_return;
    }
    co_await delay0_02;

    snakeMesh->RebuildImmediate();
    co_await delay0_02;

    // Rigging copies the mesh, and nothing rebuilds the path mesh before the next snake.
    engine::SequenceHandle rigging = StartSequence(RigMesh(snakeMesh->mesh()));
    co_await rigging;

    if (riggedMesh) {
        Finish(record);
    }
}

// The steps of GenerateSnake without the waits. It refuses while savingMeshData is set, because
// the weighting then runs as a sequence, and also returns null when the stored records are too few
// for the mesh.
Snake* SnakeGenerator::BuildImmediate(const SnakeProperties& record) {
    if (savingMeshData || !LengthenMeshPath(record)) {
        return nullptr;
    }
    snakeMesh->RebuildImmediate();
    // Cleared first, so that a refused rigging leaves it empty; otherwise the check below would
    // find the previous snake and finish it a second time.
    riggedMesh.reset();
    RigStored(*snakeMesh->mesh(), BonePositions());
    if (!riggedMesh) {
        return nullptr;
    }
    Finish(record);
    return riggedMesh->GetComponent<Snake>();
}

bool SnakeGenerator::LengthenMeshPath(const SnakeProperties& record) {
    engine::PathSpline* path = meshPath.get();
    if (!path || !snakeMesh) {
        engine::Log::Error("SnakeGenerator: no mesh path or path mesh to build on");
        return false;
    }
    // Back to the template first, or each snake would add its length to the one before.
    path->SetPoints(cachePoints, engine::Space::Local);
    // Each new point lies one unit of z past the last: from an end at z = 1, a length of 3 adds
    // points at 2, 3 and 4.
    for (int i = 0; i < record.length; ++i) {
        engine::SplinePoint next = path->GetPoint(path->pointCount() - 1, engine::Space::World);
        next.position.z += 1.0f;
        path->AppendPoint(next);
    }
    path->RebuildImmediate();
    return true;
}

// One bone per path point, in path order. The path is not checked for null here, so call this only
// after LengthenMeshPath has succeeded.
std::vector<engine::Vec3> SnakeGenerator::BonePositions() const {
    std::vector<engine::Vec3> positions;
    const engine::PathSpline* path = meshPath.get();
    positions.reserve(static_cast<std::size_t>(path->pointCount()));
    for (int i = 0; i < path->pointCount(); ++i) {
        positions.push_back(path->GetPoint(i, engine::Space::World).position);
    }
    return positions;
}

void SnakeGenerator::Finish(const SnakeProperties& record) {
    engine::SkinnedMeshRenderer* rigged = riggedMesh.get();
    const int skin = CurrentSkin();
    // Skins from 4 on count from 0 in the material lists, so skin 6 takes entry 2. A skin past the
    // end of bodyMats keeps the material the rig came with.
    if (skin <= 3) {
        rigged->SetSharedMaterial(snakeMesh->renderer()->sharedMaterial());
    } else if (static_cast<std::size_t>(skin - 4) < bodyMats.size()) {
        rigged->SetSharedMaterial(bodyMats[static_cast<std::size_t>(skin - 4)]);
    }
    engine::SceneObject& body = rigged->object();
    auto* snake = body.AddComponent<Snake>();
    // This must come before the head is attached below: every descendant of the body is collected
    // as a bone, and the head's objects would be among them.
    UnparentAllDescendants(body.transform(), *snake);
    for (const auto& bone : snake->bones) {
        bone->transform().SetParent(&body.transform(), true);
    }
    snake->path = record.path;
    snake->canTangled = record.canTangle;
    snake->priority = record.priority;
    snake->length = record.length;
    snake->minIndexForExitPath = record.minIndexForExit;
    rigged->material().color = record.color;
    auto* look = body.AddComponent<ColorBlindLook>();
    look->body = rigged->refAs<engine::Renderer>();
    // The colour has to be set by now, as the colour-blind pattern is picked from it.
    look->Wear(SaveData::ColorBlind());
    body.SetName("Snake " + std::to_string(record.length));

    engine::SceneObject* headObject = engine().Instantiate(
        headTemplate, body.transform().position(), engine::IdentityQuat(), &body.transform());
    auto* headVisual = headObject ? headObject->GetComponent<SnakeHead>() : nullptr;
    auto* headFollower = headObject ? headObject->GetComponent<engine::PathFollower>() : nullptr;
    // Both are needed further down, the visual for colour and shadow and the follower for Init, so
    // without either the whole body is given up.
    if (!headVisual || !headFollower) {
        engine::Log::Error("SnakeGenerator: the head template has no path follower or SnakeHead");
        engine().Destroy(&body);
        return;
    }
    if (skin >= 4 && static_cast<std::size_t>(skin - 4) < headMats.size()) {
        headVisual->SetHeadMat(headMats[static_cast<std::size_t>(skin - 4)]);
    }
    headVisual->SetHeadColor(record.color);
    auto* flash = body.AddComponent<SnakeFlash>();
    flash->targets = {rigged->refAs<engine::Renderer>(),
                      headVisual->skin() ? headVisual->skin()->refAs<engine::Renderer>()
                                         : engine::Ref<engine::Renderer>{}};
    // The neck is a piece of body: it wears the body's own material, colour and all.
    const float shadow = SnakeShadowHeight(record.priority);
    if (engine::Transform* neck = headObject->transform().Find("Neck")) {
        if (auto* neckRenderer = neck->object().GetComponent<engine::MeshRenderer>()) {
            neckRenderer->SetSharedMaterial(rigged->sharedMaterial());
            neckRenderer->shadowHeight = shadow;
        }
    }
    rigged->shadowHeight = shadow;
    if (engine::MeshRenderer* headSkin = headVisual->skin()) {
        headSkin->shadowHeight = shadow;
    }
    // Whole snakes of higher priority draw over lower ones; within a snake depth decides.
    rigged->sortingOrder = SnakeSortingOrder(record.priority);
    ShiftSortingOrder(*headObject, SnakeSortingOrder(record.priority));
    snake->Init(headFollower);
    // The listener hears of the snake last, when its head, materials, drawing order and Init are
    // done.
    if (LevelListener* level = LevelListener::Instance.get()) {
        level->SnakeBuilt(*snake);
    }
}

// Works depth first and lists a child after its own descendants, so a chain A > B > C ends up in
// `bones` as C, B, A.
void SnakeGenerator::UnparentAllDescendants(engine::Transform& parent, Snake& snake) {
    // Copied first: detaching changes the parent's child list.
    const std::vector<engine::Transform*> children = parent.children();
    for (engine::Transform* child : children) {
        UnparentAllDescendants(*child, snake);
        child->SetParent(nullptr, true);
        snake.bones.push_back(child->object().ref());
    }
}

engine::Sequence SnakeGenerator::RigMesh(std::shared_ptr<const engine::Mesh> mesh) {
    std::vector<engine::Vec3> positions = BonePositions();
    riggedMesh.reset();
    if (savingMeshData) {
        // At most two bones per vertex, with spread and power of 1. Delay does the rigging itself,
        // so nothing is left to do after the wait.
        engine::SequenceHandle weighting =
            StartSequence(Delay(mesh, std::move(positions), engine::Vec3{0.0f}, 2, 1.0f, 1.0f));
        co_await weighting;
        co_return;
    }
    RigStored(*mesh, positions);
}

// Pairs records with vertices by index, so a short body must number its vertices like the start of
// the baked one. The cut stays in tempArray: after a body of 200 vertices, one of 300 is refused
// until SetVertexData runs again.
void SnakeGenerator::RigStored(const engine::Mesh& mesh,
                               const std::vector<engine::Vec3>& positions) {
    const std::size_t vertexCount = mesh.vertices.size();
    // The snake's length in the message is worked back from the bones: with 2 template points, 12
    // positions mean a length of 10.
    if (tempArray.size() < vertexCount) {
        // Rigging empty records would leave a broken body; refuse this snake instead.
        engine::Log::Error("SnakeGenerator: level \"" + levelName + "\" snake " +
                           std::to_string(snakeIndex) + " (\"Snake " +
                           std::to_string(static_cast<int>(positions.size()) -
                                          static_cast<int>(cachePoints.size())) +
                           "\") needs " + std::to_string(vertexCount) +
                           " skinning records but skin " + std::to_string(CurrentSkin()) + " has " +
                           std::to_string(tempArray.size()) +
                           "; bake the skinning data for a longer snake");
        return;
    }
    if (tempArray.size() > vertexCount) {
        tempArray.resize(vertexCount);
        ++cuts_;
    }
    Rig(mesh, positions, tempArray);
}

// The shared mesh pointer and the bone positions are held by value, so both last through the wait.
engine::Sequence SnakeGenerator::Delay(std::shared_ptr<const engine::Mesh> baseMesh,
                                       std::vector<engine::Vec3> bonesPos,
                                       engine::Vec3 spreadOffset, int weightBoneLimit,
                                       float spreadValue, float spreadPower) {
    weightBoneLimit = std::clamp(weightBoneLimit, 1, 2);
    std::vector<SkinningVertexData> records = WeighVertices(
        baseMesh->vertices, bonesPos, weightBoneLimit, spreadValue, spreadOffset, spreadPower);
    const engine::WaitForSeconds settle{0.01};
    co_await settle;

    // Replaces the skin's whole stored set, so the last snake weighed is the one kept. A skin
    // without a body of its own has nowhere to store and is only rigged.
    if (snakeData) {
        if (std::vector<SkinningVertexData>* stored = snakeData->WritableForSkin(CurrentSkin())) {
            *stored = records;
        }
    }
    Rig(*baseMesh, bonesPos, records);
}

void SnakeGenerator::Rig(const engine::Mesh& mesh, const std::vector<engine::Vec3>& bonesPos,
                         const std::vector<SkinningVertexData>& records) {
    // The buffer is a member and is overwritten entry by entry, so entries that remain can reuse
    // their memory for the next snake.
    rigRecords_.resize(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        rigRecords_[i].bonesIndexes.assign(records[i].bonesIndexes.begin(),
                                           records[i].bonesIndexes.end());
        rigRecords_[i].weights.assign(records[i].weights.begin(), records[i].weights.end());
    }
    const engine::skinning::RigSetup setup = rigSetups_.Get(mesh, bonesPos.size(), rigRecords_);
    engine::SkinnedMeshRenderer* rigged =
        setup ? engine::skinning::Rig(engine(), setup, bonesPos, bodyPart) : nullptr;
    // Left empty when no setup or rig came about; GenerateSnake and BuildImmediate test this
    // before Finish.
    riggedMesh = rigged ? rigged->refAs<engine::SkinnedMeshRenderer>()
                        : engine::Ref<engine::SkinnedMeshRenderer>{};
}

SnakeGenerator* CreateSnakeGenerator(engine::Engine& engine, std::shared_ptr<LevelData> data,
                                     engine::Transform* parent) {
    engine::SceneObject* root = engine.CreateObject("SnakeGenerator", parent);

    engine::SceneObject* pathObject = engine.CreateObject("MeshPath", &root->transform());
    auto* meshPath = pathObject->AddComponent<engine::PathSpline>();
    meshPath->SetType(engine::SplineType::Linear);
    meshPath->SetPoints(MeshPathTemplatePoints(), engine::Space::Local);

    // Only a workshop for bodies: it never draws itself.
    engine::SceneObject* meshObject = engine.CreateObject("SnakeMesh", &root->transform());
    auto* pathMesh = meshObject->AddComponent<engine::PathMesh>();
    // The mesh is rebuilt on request, by the RebuildImmediate calls that follow each stretching of
    // the path.
    pathMesh->autoUpdate = false;
    pathMesh->SetSpline(meshPath);
    auto bodyMaterial = std::make_shared<engine::Material>();
    bodyMaterial->name = "SnakeBody";
    pathMesh->renderer()->SetSharedMaterial(bodyMaterial);
    pathMesh->renderer()->SetEnabled(false);

    auto* generator = root->AddComponent<SnakeGenerator>();
    generator->snakeData = std::move(data);
    generator->meshPath = meshPath->refAs<engine::PathSpline>();
    generator->snakeMesh = pathMesh->refAs<engine::PathMesh>();
    generator->headTemplate = MakeHeadTemplate();
    generator->bodyPart = MakeBoneTemplate();
    // The order matters: Start picks the body by position, so these become the bodies of skins 1,
    // 2 and 3.
    for (BodyStyle style : {BodyStyle::Smooth, BodyStyle::Beaded, BodyStyle::Ridged}) {
        generator->bodyMesh.push_back(MakeBodyMesh(style));
    }
    // The path mesh starts with the first body so that source mesh 0 always exists to replace.
    pathMesh->GetChannel(0).AddMesh(generator->bodyMesh[0]);
    return generator;
}

}  // namespace game

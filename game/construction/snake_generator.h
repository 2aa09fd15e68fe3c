#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/mesh/bone_weight.h"
#include "engine/mesh/material.h"
#include "engine/mesh/mesh.h"
#include "engine/mesh/rig_setup_cache.h"
#include "engine/mesh/skinning.h"
#include "engine/spline/path_mesh.h"
#include "engine/spline/path_spline.h"
#include "game/construction/level_data.h"
#include "game/snakes/snake_properties.h"

namespace game {

class Snake;

// Builds one live snake at a time from its authored record: lengthens the mesh path, bends the
// skin's body mesh along it, rigs it to a chain of bones and hands the result to a new Snake.
// In play the bone weights come baked from `snakeData`; with `savingMeshData` they are worked
// out afresh and stored there.
class SnakeGenerator : public engine::Component {
  public:
    bool savingMeshData = false;
    std::shared_ptr<LevelData> snakeData;
    engine::ObjectTemplate headTemplate;
    engine::Ref<engine::PathMesh> snakeMesh;
    engine::Ref<engine::PathSpline> meshPath;
    engine::ObjectTemplate bodyPart;
    std::vector<std::shared_ptr<const engine::Mesh>> bodyMesh;
    std::vector<std::shared_ptr<engine::Material>> bodyMats;
    std::vector<std::shared_ptr<engine::Material>> headMats;
    SnakeProperties properties;
    int snakeIndex = 0;
    int SelectedSkin = 1;
    // Names the level in content errors; set by the level that uses the generator.
    std::string levelName;

    void Start() override;
    void SetVertexData();
    engine::Sequence GenerateSnake(SnakeProperties record);
    void UnparentAllDescendants(engine::Transform& parent, Snake& snake);
    engine::Sequence RigMesh(std::shared_ptr<const engine::Mesh> mesh);
    engine::Sequence Delay(std::shared_ptr<const engine::Mesh> baseMesh,
                           std::vector<engine::Vec3> bonesPos, engine::Vec3 spreadOffset,
                           int weightBoneLimit, float spreadValue, float spreadPower);

    // Play mode without the waits between the steps: the whole build of one snake in one call.
    // For tools and benchmarks; the level builds through GenerateSnake.
    Snake* BuildImmediate(const SnakeProperties& record);

    // The skin the player has chosen, counted from 1.
    static int CurrentSkin();
    // How many bones the body of `record` gets: one per template point and one per unit of
    // length.
    int BoneCount(const SnakeProperties& record) const {
        return static_cast<int>(cachePoints.size()) + record.length;
    }

    const std::vector<SkinningVertexData>& workingRecords() const { return tempArray; }
    engine::SkinnedMeshRenderer* lastRigged() const { return riggedMesh.get(); }
    // How often the working copy was cut to a body's vertex count since SetVertexData.
    int workingCopyCuts() const { return cuts_; }

  private:
    bool LengthenMeshPath(const SnakeProperties& record);
    std::vector<engine::Vec3> BonePositions() const;
    void RigStored(const engine::Mesh& mesh, const std::vector<engine::Vec3>& positions);
    void Rig(const engine::Mesh& mesh, const std::vector<engine::Vec3>& bonesPos,
             const std::vector<SkinningVertexData>& records);
    void Finish(const SnakeProperties& record);

    engine::Ref<engine::SkinnedMeshRenderer> riggedMesh;
    engine::WaitForSeconds delay0_02{0.02};
    std::vector<engine::SplinePoint> cachePoints;
    std::vector<SkinningVertexData> tempArray;
    // Reused between builds so rigging a body does not allocate a record list each time.
    std::vector<engine::BoneWeightRecord> rigRecords_;
    // Snakes of one length and skin have the same body: they share its rest mesh and weights.
    engine::skinning::RigSetupCache rigSetups_;
    int cuts_ = 0;
};

// The gameplay scene's generator with its mesh path, path mesh, body meshes and templates, as a
// child of `parent` when one is given.
SnakeGenerator* CreateSnakeGenerator(engine::Engine& engine, std::shared_ptr<LevelData> data,
                                     engine::Transform* parent = nullptr);

}  // namespace game

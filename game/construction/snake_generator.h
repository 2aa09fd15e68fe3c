#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/construction/level_data.h"
#include "game/levelplay/snake_properties.h"

namespace game {

// Builds one live snake at a time from its authored record: lengthens the mesh path, bends the
// skin's body mesh along it, rigs it to a chain of bones and hands the result to a new Snake.
class SnakeGenerator : public engine::Component {
  public:
    bool savingMeshData = false;
    std::shared_ptr<LevelData> snakeData;
    SnakeProperties properties;
    int snakeIndex = 0;
    int SelectedSkin = 1;

    void SetVertexData();
    engine::Sequence GenerateSnake(SnakeProperties properties);

    const std::vector<SkinningVertexData>& workingRecords() const { return tempArray; }

  private:
    std::vector<SkinningVertexData> tempArray;
};

// The gameplay scene's generator with its mesh path, path mesh, body meshes and templates, as a
// child of `parent` when one is given.
SnakeGenerator* CreateSnakeGenerator(engine::Engine& engine, std::shared_ptr<LevelData> data,
                                     engine::Transform* parent = nullptr);

}  // namespace game

/*
 * Once a frame LateUpdate gathers everything the framing depends on and returns early if none of
 * it changed. Otherwise it passes the cached board area and the free rows to FitBoardView and
 * writes the result to the camera on its own object. Rows and the public Covered list both draw on
 * EachCovered, so they agree on what counts as covered.
 */
#include "game/menus/board_fit.h"

#include <algorithm>

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"
#include "game/ads/banner_strip.h"
#include "game/levelplay/level_on_board.h"
#include "game/levelplay/snake_tangle_manager.h"
#include "game/menus/camera_manager.h"

namespace game {

template <typename Visit>
void BoardFit::EachCovered(Visit&& visit) const {
    if (const engine::UiSystem* ui = engine().FindSystem<engine::UiSystem>()) {
        for (const auto& ref : interfaceOver) {
            const engine::SceneObject* element = ref.get();
            if (!element || !element->activeInHierarchy()) {
                continue;
            }
            if (const std::optional<engine::UiRect> rect = ui->ScreenRect(*element)) {
                visit(*rect);
            }
        }
    }
    if (const std::optional<engine::UiRect> banner = BannerStrip::Covered(engine())) {
        visit(*banner);
    }
}

std::vector<engine::UiRect> BoardFit::Covered() const {
    std::vector<engine::UiRect> rects;
    EachCovered([&rects](const engine::UiRect& rect) { rects.push_back(rect); });
    return rects;
}

FreeRows BoardFit::Rows() const {
    const float height = static_cast<float>(engine().screen().height);
    FreeRows rows{0.0f, height};
    // Asked every frame: the rectangles are folded in as they come rather than listed.
    EachCovered([&rows, height](const engine::UiRect& rect) {
        // On a screen 2000 pixels high, a bar from 0 to 180 has its centre at 90, so the top row
        // becomes 180; a strip from 1850 to 2000 lowers the bottom to 1850. A centre exactly on
        // the middle counts as the lower half.
        if (rect.center().y < height * 0.5f) {
            rows.top = std::max(rows.top, rect.max.y);
        } else {
            rows.bottom = std::min(rows.bottom, rect.min.y);
        }
    });
    return rows;
}

float BoardFit::MinSize() const {
    const engine::Screen& screen = engine().screen();
    if (const auto* fit = GetComponent<CameraManager>()) {
        return fit->FittedSize(screen);
    }
    return CameraManager{}.FittedSize(screen);
}

void BoardFit::LateUpdate() {
    auto* camera = GetComponent<engine::Camera>();
    const SnakeTangleManager* manager = SnakeTangleManager::Instance.get();
    const LevelOnBoard* level = manager ? manager->levelOnBoard() : nullptr;
    if (!camera || !level) {
        return;
    }
    const engine::Vec3 at = transform().position();
    const Inputs inputs{engine().screen().width,
                        engine().screen().height,
                        Rows(),
                        level,
                        level->choice(),
                        BoardView{camera->orthographicSize, engine::Vec2{at.x, at.z}}};
    if (last_ && *last_ == inputs) {
        return;
    }
    // Only a new level or choice rebuilds the area; a resized screen or moved rows reuse it.
    if (!last_ || last_->level != inputs.level || !(last_->choice == inputs.choice)) {
        const puzzle::Board* model = level->model();
        area_ = model ? AreaToShow(*model) : BoardArea{};
    }
    const BoardView view = FitBoardView(area_, engine().screen(), inputs.rows, MinSize(), kMargin);
    camera->orthographicSize = view.orthographicSize;
    transform().SetPosition(engine::Vec3{view.centre.x, at.y, view.centre.y});
    applied_ = view;
    last_ = inputs;
    // The framing just written replaces the one read above. With the old one kept, the next frame
    // would see a difference and fit again.
    last_->camera = view;
}

}  // namespace game

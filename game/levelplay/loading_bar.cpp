/*
 * Tweens the bar's fill to full while a label counts elapsed time. The tween callbacks hold engine
 * refs, not raw pointers, so each checks that its image or text still exists before writing.
 */
#include "game/levelplay/loading_bar.h"

#include <memory>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

// The cast drops the fraction, so 0.999 still reads "99%" and only a full 1.0 reads "100%".
std::string ProgressLabel(float fraction) {
    return std::to_string(static_cast<int>(fraction * 100.0f)) + "%";
}

engine::Tween FillLoadingBar(engine::Image& fillBar, engine::Text* progressText, double seconds,
                             engine::SceneObject& owner, std::function<void()> onComplete) {
    engine::Ref<engine::Image> bar = fillBar.refAs<engine::Image>();
    // A null progressText becomes an empty ref, and the update then skips the label while the bar
    // still fills.
    engine::Ref<engine::Text> label =
        progressText ? progressText->refAs<engine::Text>() : engine::Ref<engine::Text>();
    // The update reads its own tween's elapsed fraction; the handle only exists once it is made.
    auto handle = std::make_shared<engine::Tween>();
    *handle = engine::Tween::To([bar] { return bar ? bar->fillAmount : 1.0f; },
                                [bar](float v) {
                                    if (engine::Image* image = bar.get()) {
                                        image->fillAmount = v;
                                    }
                                },
                                1.0f, seconds);
    handle->SetLink(owner).OnUpdate([label, handle] {
        if (engine::Text* text = label.get()) {
            text->SetText(ProgressLabel(handle->ElapsedPercentage(true)));
        }
    });
    // An empty function is not registered, so callers may leave the callback out.
    if (onComplete) {
        handle->OnComplete(std::move(onComplete));
    }
    return *handle;
}

}  // namespace game

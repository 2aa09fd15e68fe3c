/*
 * Polls the consent SDK after each frame's updates and switches the form object only when its
 * active state differs, while the two answer methods pass true or false back.
 */
#include "game/ads/consent_form_view.h"

#include "engine/core/engine.h"
#include "sdk/ads/consent_sdk.h"

namespace game {

void ConsentFormView::LateUpdate() {
    const bool shown = engine().System<sdk::ConsentSdk>().formOnScreen();
    if (engine::SceneObject* o = form.get(); o && o->activeSelf() != shown) {
        o->SetActive(shown);
    }
}

void ConsentFormView::Agree() {
    engine().System<sdk::ConsentSdk>().AnswerForm(true);
}

void ConsentFormView::Decline() {
    engine().System<sdk::ConsentSdk>().AnswerForm(false);
}

}  // namespace game
